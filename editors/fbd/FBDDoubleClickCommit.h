#pragma once
// A double click's dialog answered with OK, as one edit of the FBD view: an
// undo snapshot first, the write-back, the layout and the project's
// modified mark. Cancel calls none of these, so it changes nothing and
// takes no snapshot.
#include "editors/fbd/FBDDoubleClick.h"
#include "editors/fbd/FBDViewResponse.h"

#include <string>

namespace qv {

class CFBDViewController;
class FBDViewHost;

FBDViewResponse CommitLineCommentEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                      int32_t lineComment, const std::string& text);
FBDViewResponse CommitDeviceEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                 CElement& element, const FBDDeviceEdit& edit);
FBDViewResponse CommitPinCountEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                   CElement& element, int32_t inputCount);
FBDViewResponse CommitBlockEdit(CFBDViewController& view, FBDViewHost& host, int32_t network,
                                CElement& element, const FBDBlockEdit& edit);

} // namespace qv
