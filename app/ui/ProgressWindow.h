#pragma once
// The frame's modeless progress windows: a text and a progress bar that a
// transfer sets while it runs. Made once, hidden, by the frame; the caller
// shows the window, feeds it the transfer's progress and hides it at the end.
#include "link/TransferProgress.h"
#include "platform/qt/QtDialog.h"

#include <atomic>
#include <memory>
#include <string>

class QProgressBar;
class QPushButton;

namespace qv {

class ProgressWindow : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kTextId = 1281;
    static constexpr int kProgressId = 1282;

    QProgressBar* Progress() const { return m_progress; }
    // The text shown above the bar.
    void SetText(const std::string& text);
    const std::string& Text() const { return m_strText; }

    // A change posted by a transfer: the range, the position and the text
    // (a string number); the status pane text is the frame's.
    void Apply(const ProgressUpdate& update);

    // The cancel request of the transfer the window follows: Cancel (and
    // Escape) set it and the window stays up until the transfer ends. Null
    // when no transfer can be cancelled.
    void SetCancelRequest(std::shared_ptr<std::atomic<bool>> request);
    QPushButton* CancelButton() const { return m_cancel; }

protected:
    // cancelButton: the window has a Cancel button. cancelOnRequest: the
    // button shows only while a cancel request is set.
    ProgressWindow(QWidget* parent, bool cancelButton, bool cancelOnRequest = false);
    void DoDataExchange(DataExchange& dx) override;
    void OnCancel() override;

    std::string m_strText;
    QProgressBar* m_progress = nullptr;

private:
    QPushButton* m_cancel = nullptr;
    bool m_cancelOnRequest = false;
    std::shared_ptr<std::atomic<bool>> m_cancelRequest;
};

} // namespace qv
