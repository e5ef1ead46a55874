// The main window as the editor views' host: the frame's state and commands
// the views reach, and the window's own parts they use (zoom box, find-all
// window, instruction help, the project menu's texts).
#include "app/ui/CMainFrame.h"

#include "app/FrameMenuTable.h"
#include "app/ui/CInstrHelpSheet.h"
#include "document/ProjectCommandHost.h"
#include "platform/qt/QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace qv {

namespace {

const MenuEntry* FindProjectMenuEntry(const std::vector<MenuEntry>& entries, uint32_t id) {
    for (const MenuEntry& entry : entries) {
        if (entry.id == id && entry.children.empty()) return &entry;
        if (const MenuEntry* found = FindProjectMenuEntry(entry.children, id)) return found;
    }
    return nullptr;
}

// The main menu that holds the edit and view items.
constexpr int32_t kHostProjectMenu = 129;

} // namespace

ProjectDocument* CMainFrame::GetProjectDoc() {
    return m_frame->GetProjectDoc();
}

const ProjectRecords& CMainFrame::Records() {
    return m_frame->Records();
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

OnlineState& CMainFrame::GetOnlineState() {
    return m_frame->Online();
}

PrintHost& CMainFrame::Printing() {
    return *m_frame;
}

void CMainFrame::LookupProgramPosition(int32_t& firstStep, int32_t& lastStep) const {
    m_frame->LookupProgramPosition(firstStep, lastStep);
}

void CMainFrame::SetLadderZoomItem(int32_t item) {
    if (!m_ladderZoom) return;
    const QSignalBlocker block(m_ladderZoom);
    m_ladderZoom->setCurrentIndex(item >= 0 && item < m_ladderZoom->count() ? item : -1);
}

std::optional<std::string> CMainFrame::ProjectMenuText(uint32_t command) {
    if (const MenuEntry* entry = FindProjectMenuEntry(FrameMenu(kHostProjectMenu), command))
        return entry->text;
    return std::nullopt;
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
