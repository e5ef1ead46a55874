// The main window as the editor views' host: the frame's state and commands
// the views reach, and the window's own parts they use (zoom box, find-all
// window, instruction help).
#include "app/ui/CMainFrame.h"

#include "app/MainFrame.h"
#include "app/SimulationRun.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/OnlineCommands.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectCommandHost.h"
#include "monitor/MonitorBitForce.h"
#include "monitor/ui/LinkWorkerQueue.h"
#include "platform/UiServices.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qv {

ProjectDocument* CMainFrame::GetProjectDoc() {
    return m_frame->GetProjectDoc();
}

const ProjectRecords& CMainFrame::Records() {
    return m_frame->Records();
}

ProjectRecords* CMainFrame::EditableRecords() {
    return &m_frame->Records();
}

int32_t CMainFrame::CurrentProgram() const {
    return m_frame->CurrentProgram();
}

void CMainFrame::ActivateProgram(int32_t index) {
    m_frame->ActivateProgram(index);
}

void CMainFrame::SelectActiveProgramItem() {
    m_frame->SelectActiveProgramItem();
}

void CMainFrame::MarkProjectModified() {
    m_frame->MarkProjectModified();
}

bool CMainFrame::ProgramEditable() const {
    return m_frame->ProgramEditable();
}

void CMainFrame::SetProgramEditable(bool editable) {
    m_frame->SetProgramEditable(editable);
}

void CMainFrame::OnCompile() {
    m_frame->OnCompile();
}

const std::string& CMainFrame::ProgramDir() const {
    return m_frame->ProgramDir();
}

bool CMainFrame::IsHexDisplay() const {
    return m_frame->IsHexDisplay();
}

bool CMainFrame::IsMonitoring() const {
    return m_frame->IsMonitoring();
}

bool CMainFrame::IsSimulating() const {
    return m_frame->IsSimulating();
}

bool CMainFrame::ForceSimulatedBit(const std::string& device) {
    if (!m_frame->IsSimulating()) return false;
    // Only a device with a coil is a bit to force, as on the controller;
    // any other is left alone without a message.
    int32_t coil = 0;
    if (!ForcedCoilAddress(device, MonitorModelOf(CurrentModel()), coil)) return false;
    std::function<ForceResult()> job = m_frame->Simulation().ForceBitJob(device);
    if (!job) return false;
    // The image is waited for on the link worker, as the set-value dialog's
    // writes are: a scan may hold it for seconds and the window stays live.
    StartOnLinkWorker<ForceResult>(m_online->Runner(), this, std::move(job), [](ForceResult result) {
        if (result == ForceResult::TimedOut) Ui().MessageBox(ResourceString(kSimImageBusyText));
    });
    return true;
}

OnlineState& CMainFrame::GetOnlineState() {
    return m_frame->Online();
}

PrintHost& CMainFrame::Printing() {
    return *m_frame;
}

void CMainFrame::LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const {
    m_frame->LookupProgramPosition(firstStep, lastStep);
}

namespace {

// Shows an item of a zoom box without running its change handler.
void ShowZoomItem(QComboBox* combo, int32_t item) {
    if (!combo) return;
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(item >= 0 && item < combo->count() ? item : -1);
}

} // namespace

void CMainFrame::SetLadderZoomItem(int32_t item) {
    ShowZoomItem(m_ladderZoom, item);
}

void CMainFrame::SetSfcZoomItem(int32_t item) {
    ShowZoomItem(m_sfcZoom, item);
}

void CMainFrame::ShowFindHit(const FindHit& hit) {
    m_frame->ShowFindHit(hit);
}

void CMainFrame::OpenFindAll(const std::string& preset) {
    ResetFindAll(&preset);
    RunDocumentDialog(DocumentDialog::FindAll);
}

void CMainFrame::OpenInstructionHelp(const std::string& caption) {
    // A sheet of its own each time; it deletes itself when closed.
    CInstrHelpSheet* sheet = OpenInstrHelpSheet({});
    sheet->setWindowTitle(ToQString(caption));
}

} // namespace qv
