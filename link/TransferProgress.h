#pragma once
// Progress of a transfer as values: its range, position and caption (a
// string-table number), and the status pane texts it sets. A transfer runs
// on a worker thread, so each change is posted to the UI thread through
// UiServices and never touches a window from the worker.
//
// It also carries the user's request to cancel: the UI thread sets it (the
// progress window's Cancel button), the transfer looks at it between two
// frames and stops there with the failure text of the step it is in.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace qv {

struct ProgressUpdate {
    // -1: unchanged. The range runs from 0 to rangeUpper.
    int32_t rangeUpper = -1;
    int32_t position = -1;
    // 0: unchanged.
    int32_t textId = 0;
    // -1: no status pane text.
    int32_t statusPane = -1;
    std::string statusText;
    // The transfers are over: the progress window closes (before the
    // messages that follow).
    bool finished = false;

    bool operator==(const ProgressUpdate&) const = default;
};

class TransferProgress {
public:
    using Sink = std::function<void(const ProgressUpdate&)>;

    // Reports nothing.
    TransferProgress() = default;
    // Runs sink on the UI thread with every change.
    explicit TransferProgress(Sink sink) : m_sink(std::move(sink)) {}

    // Range 0..upper, the caption, position 0.
    void Start(int32_t upper, int32_t textId);
    void SetPosition(int32_t position);
    void SetStatusPane(int32_t pane, std::string text);
    void Finish();

    // Any thread. Copies of this progress share one request.
    void RequestCancel() { m_cancel->store(true); }
    bool CancelRequested() const { return m_cancel->load(); }
    // The request, for a window that outlives neither the transfer nor it.
    std::shared_ptr<std::atomic<bool>> CancelRequest() const { return m_cancel; }

private:
    void Post(ProgressUpdate update) const;

    Sink m_sink;
    std::shared_ptr<std::atomic<bool>> m_cancel = std::make_shared<std::atomic<bool>>(false);
};

} // namespace qv
