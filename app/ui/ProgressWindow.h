#pragma once
// The frame's modeless progress windows: a text and a progress bar that a
// transfer sets while it runs. Made once, hidden, by the frame; the caller
// shows the window, feeds it the transfer's progress and hides it at the end.
#include "link/TransferProgress.h"
#include "platform/qt/QtDialog.h"

#include <string>

class QProgressBar;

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

protected:
    // cancelButton: the window has a Cancel button.
    ProgressWindow(QWidget* parent, bool cancelButton);
    void DoDataExchange(DataExchange& dx) override;

    std::string m_strText;
    QProgressBar* m_progress = nullptr;
};

} // namespace qv
