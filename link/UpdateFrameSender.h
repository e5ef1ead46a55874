#pragma once
// Sends the on-line update that the compile command planned for a ladder
// program while synchronous update is on: the program's directory record
// (only when the program became longer), then within a write transfer the
// online-edit frame with the changed stretch, closed with the controller's
// new program total. Between frames a cancel request is honoured as long as
// the controller still holds what it held before.
//
// Runs on a worker thread; progress goes out through TransferProgress.
#include "compile/OnlineUpdatePlan.h"

#include <atomic>
#include <cstdint>
#include <string>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferProgress;

inline constexpr int32_t kUpdateWrittenText = 61689; // "写成功"
inline constexpr int32_t kUpdateFailedText = 61587;  // "同步更新出错!"
inline constexpr int32_t kUpdateCaptionText = 61547; // "写程序"

struct UpdateSendResult {
    int32_t ok = 0;
    bool cancelled = false;
    std::string message; // the text to show: 61689 on success, else the failure
};

// Sends the plan. The document's controller step counts follow what the
// controller's directory holds; any failure or cancel ends synchronous update,
// since the project's compiled program (already padded for the update) no
// longer matches the controller's.
UpdateSendResult SendOnlineUpdate(ProjectDocument& document, OnlineState& online,
                                  const OnlineUpdatePlan& plan, TransferProgress& progress,
                                  const std::atomic<bool>* cancel = nullptr);

} // namespace qv
