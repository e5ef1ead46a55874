/*
 * Carries out what a controller command wants from the main window by passing the UI work as
 * lambdas to CallOnUiThread. Several lambdas capture locals by reference and their results are
 * read right after the call, so the code depends on the call returning only when the lambda has
 * run. SetSimulatedRun differs: it fetches a job on the UI thread and runs it on the calling
 * thread.
 */
#include "app/ui/ControllerCommandAdapter.h"
#include "app/MainFrame.h"
#include "app/SimulationRun.h"

#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommands.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "link/RoadSteps.h"
#include "link/ui/CIdSetting4Dlg.h"
#include "link/ui/CIdSettingDlg.h"
#include "platform/UiServices.h"
#include "platform/UiThreadCall.h"

#include <QtGui/QCursor>
#include <QtWidgets/QApplication>

namespace qv {

ControllerCommandAdapter::ControllerCommandAdapter(OnlineCommands& commands) : m_commands(commands) {}

ControllerCommandAdapter::~ControllerCommandAdapter() {
    // An override cursor belongs to the whole application and would outlive this object.
    if (m_waitCursor) SetWaitCursor(false);
}

void ControllerCommandAdapter::ShowMessage(int32_t messageId) {
    // The qualified name picks the free function; the bare one would be this member, calling
    // itself again.
    CallOnUiThread([messageId] { qv::ShowMessage(messageId); });
}

int ControllerCommandAdapter::Ask(int32_t textId, int32_t captionId, unsigned flags) {
    int answer = MsgBox::IdCancel;
    CallOnUiThread(
        [&] { answer = Ui().MessageBox(ResourceString(textId), ResourceString(captionId), flags); });
    return answer;
}

void ControllerCommandAdapter::SetRunStatePane(int32_t textId) {
    CallOnUiThread([&] { m_commands.Window().SetStatusPaneText(kRunStatePane, ResourceString(textId)); });
}

bool ControllerCommandAdapter::SetSimulatedRun(bool running) {
    // The run lives on the UI thread, which hands out the job (Run prepares
    // the run again from the programs the simulation started with); the job
    // waits for the image here, on the worker, while a scan holds it.
    std::function<SimWriteResult()> job;
    CallOnUiThread([&] { job = m_commands.Frame().Simulation().RunJob(running); });
    // With no job, only the flag below changes. After a timeout the flag keeps its old value, and
    // the caller learns of it from false.
    if (job && job() == SimWriteResult::TimedOut) {
        ShowMessage(kSimImageBusyText);
        return false;
    }
    m_commands.Online().simulatedRun = running;
    return true;
}

void ControllerCommandAdapter::SetWaitCursor(bool on) {
    // Qt stacks override cursors, so two calls with true and one with false would leave the wait
    // cursor showing. Repeated calls are therefore dropped.
    if (on == m_waitCursor) return;
    m_waitCursor = on;
    CallOnUiThread([on] {
        if (on)
            QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        else
            QApplication::restoreOverrideCursor();
    });
}

bool ControllerCommandAdapter::EditStationNumber(uint8_t& station) {
    bool accepted = false;
    CallOnUiThread([&] {
        OnlineState& online = m_commands.Online();
        CIdSettingDlg dialog(online.identifications, online.IsConnected(), online.ModelFamily(), station,
                             m_commands.DialogParent());
        // This leaves the lambda only: accepted stays false and station keeps the caller's number.
        if (dialog.exec() != QDialog::Accepted) return;
        station = uint8_t(dialog.Value());
        accepted = true;
    });
    return accepted;
}

void ControllerCommandAdapter::EditPortIdentifications() {
    CallOnUiThread([&] {
        OnlineState& online = m_commands.Online();
        CIdSetting4Dlg dialog(online.identifications, online.IsConnected(), online.ModelFamily(),
                              m_commands.DialogParent());
        dialog.exec();
    });
}

} // namespace qv
