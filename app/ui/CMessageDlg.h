#pragma once
// The frame's modeless message window: the last message of the Modbus
// master's polling reads (and of anything else the frame shows there), for
// the user to read and close, wide enough for its whole title. Made once,
// hidden, by the frame.
#include "link/MessageWindow.h"
#include "platform/qt/QtDialog.h"
#include "platform/qt/WholeTitle.h"

#include <string>

namespace qv {

class CMessageDlg : public WholeTitleWindow<QtDialog>, public MessageWindow {
    Q_OBJECT
public:
    static constexpr int kIdd = 154;
    static constexpr int kMessageEditId = 1081;

    explicit CMessageDlg(QWidget* parent = nullptr);

    // Shows the window with the text (system code page) in its edit
    // (CMainFrame::ShowStatusMessage).
    void ShowStatusMessage(const std::string& text);
    void ShowMessageWindow(const std::string& text) override { ShowStatusMessage(text); }

    std::string m_strMessage;

protected:
    void DoDataExchange(DataExchange& dx) override;
};

} // namespace qv
