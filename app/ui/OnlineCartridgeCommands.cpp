// The memory cartridge commands of the controller menu: PLC to cartridge
// (32737) and cartridge to PLC (32734). The copy runs on the online worker;
// its questions, messages and the progress window are carried out on the UI
// thread.
#include "app/MainFrame.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "app/ui/OnlineCommands.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "link/CartridgeRtcAvailability.h"
#include "link/CartridgeTransfer.h"
#include "link/ui/CCartridgeDlg.h"
#include "link/ui/CPasswordInputDlg.h"
#include "platform/CommandRouter.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

#include <chrono>
#include <memory>
#include <thread>

namespace qv {

namespace {

constexpr uint32_t kCmdPlcToCartridge = 32737;
constexpr uint32_t kCmdCartridgeToPlc = 32734;

// The copy calls these methods from the worker thread. Those that ask or show something go through
// CallOnUiThread and hand the answer back through locals captured by reference, so they rely on
// that call returning only after its lambda has run.
class CartridgeCommandHost : public CartridgeHost {
public:
    explicit CartridgeCommandHost(OnlineCommands& online) : m_online(online) {}

    void ShowMessage(int32_t messageId) override {
        CallOnUiThread([messageId] { qv::ShowMessage(messageId); });
    }
    bool AskPassword(std::string& password) override {
        bool ok = false;
        CallOnUiThread([&] { ok = CPasswordInputDlg::Ask(m_online.DialogParent(), password); });
        return ok;
    }
    // Reads the project on the UI thread, where it is edited; without an open project the answer
    // stays 0.
    int32_t PasswordUnlocked() override {
        int32_t unlocked = 0;
        CallOnUiThread([&] {
            if (const ProjectDocument* doc = m_online.Frame().GetProjectDoc())
                unlocked = doc->passwordUnlocked;
        });
        return unlocked;
    }
    // Choice and number are overwritten even when the dialog is cancelled, so the caller may use
    // them only after a true result.
    bool ChooseCartridgeNumber(int32_t& choice, int32_t& number) override {
        bool ok = false;
        CallOnUiThread([&] {
            CCartridgeDlg dialog(m_online.DialogParent());
            ok = dialog.exec() == QDialog::Accepted;
            choice = dialog.Choice();
            number = dialog.Number();
        });
        return ok;
    }
    // The frame's progress window, its top-left corner a third into the
    // main window and a fifth of its height above its bottom.
    void ShowProgress(int32_t upper, int32_t textId) override {
        CMainFrame* window = &m_online.Window();
        CallOnUiThread([window, upper, textId] {
            CProgressDlg* progress = window->ProgressDialog();
            if (!progress) return;
            const QRect frame = window->geometry();
            // QRect::bottom() is top + height - 1: a window at left 100, top 0, 900 wide and 500
            // high puts the corner at x = 100 + 300 = 400 and y = 499 - 100 = 399.
            progress->move(frame.left() + frame.width() / 3, frame.bottom() - frame.height() / 5);
            progress->show();
            progress->raise();
            progress->activateWindow();
            ProgressUpdate update;
            update.rangeUpper = upper;
            update.position = 0;
            update.textId = textId;
            progress->Apply(update);
        });
    }
    void SetProgress(int32_t position) override {
        CMainFrame* window = &m_online.Window();
        // Posted rather than called, so the copy does not wait for a repaint at each step. The
        // lambda runs after this method has returned and therefore captures by value.
        Ui().PostToUiThread([window, position] {
            ProgressUpdate update;
            // Only the position is set here; the range and text id keep the defaults of
            // ProgressUpdate, unlike in ShowProgress.
            update.position = position;
            if (CProgressDlg* progress = window->ProgressDialog()) progress->Apply(update);
        });
    }
    void HideProgress() override {
        CMainFrame* window = &m_online.Window();
        CallOnUiThread([window] {
            if (CProgressDlg* progress = window->ProgressDialog()) progress->hide();
        });
    }
    // Sleeps on the calling worker thread, so the window keeps handling events during the pause.
    void Pause(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

private:
    OnlineCommands& m_online;
};

void RunCartridgeCommand(OnlineCommands& online, bool toCartridge) {
    if (online.Busy()) return;
    // Shared with the job because this function returns while the copy may still be running; a
    // host on the stack would be gone by then.
    auto host = std::make_shared<CartridgeCommandHost>(online);
    OnlineState* state = &online.Online();
    online.Runner().Start<bool>(
        [host, state, toCartridge] {
            if (toCartridge)
                PlcToCartridge(*state, *host);
            else
                CartridgeToPlc(*state, *host);
            // Start needs a result type, but this value says nothing about how the copy went: it
            // is true on either path and the completion ignores it.
            return true;
        },
        [](bool) {});
}

} // namespace

void RegisterCartridgeCommands(OnlineCommands& online, CommandMap& map) {
    map.OnCommand(kCmdPlcToCartridge, [&online] { RunCartridgeCommand(online, true); });
    map.OnCommand(kCmdCartridgeToPlc, [&online] { RunCartridgeCommand(online, false); });
    for (uint32_t id : {kCmdPlcToCartridge, kCmdCartridgeToPlc})
        map.OnUpdate(id, [&online](CommandUi& ui) {
            // The same condition serves both directions. RunCartridgeCommand tests Busy() again,
            // as a command may arrive after the last update of the menu state.
            ui.Enable(!online.Busy() && CartridgeRtcAvailable(online.Online()));
        });
}

} // namespace qv
