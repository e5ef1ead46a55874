#pragma once
// Where the device replace dialog sends its requests: the active editor view,
// which searches and edits its own program. The dialog itself changes no
// program; the main frame implements this over whichever view is active.
#include "document/FindRequest.h"
#include "document/ReplaceSeries.h"

#include <cstdint>
#include <functional>

namespace qv {

// The second value of a replace request: the keep-comments flag plus the
// extent of the replacement (a plain replace adds nothing).
namespace ReplaceParam {
enum : int32_t { KeepComments = 1, All = 256, InProgram = 512 };
}

class ReplaceTarget {
public:
    virtual ~ReplaceTarget() = default;

    // A search for the request's text from the view's position.
    virtual void SendFind(const FindRequest& request) = 0;
    // Replaces the old device by the new one; param as ReplaceParam.
    virtual void SendReplace(const ReplaceRequest& request, int32_t param) = 0;
};

// The dialogs ask for the active view at each request: a hit in a program of
// another kind replaces the view that took the previous one.
using ReplaceTargetSource = std::function<ReplaceTarget*()>;

} // namespace qv
