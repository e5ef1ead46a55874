// What the Read and Write commands ask of the main frame beyond its file
// commands: a new project to read into, the editor closed before programs
// are replaced, and the project shown again after a read.
#include "app/MainFrame.h"
#include "app/MainFrameDocumentHost.h"
#include "app/ProjectTree.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"

namespace qv {

ProjectDocument* MainFrame::NewReadDocument() {
    auto doc = std::make_unique<ProjectDocument>(CurrentModel());
    if (!doc->OnNewDocument()) return nullptr;
    m_doc = std::move(doc);
    FollowProjectCodePage();
    m_records = ProjectRecords{};
    ++m_recordsSerial;
    m_records.programDirectory = m_programDir;
    m_records.edsCatalogue = m_edsCatalogue;
    m_records.canNodes.assign(1, MakeMasterNode());
    m_curProgram = -1;
    m_viewKind = ViewKind::None;
    m_projectPath.clear();
    m_window.SetProjectMenu(true);
    return m_doc.get();
}

void MainFrame::CloseProgramView() {
    if (m_viewKind != ViewKind::None) m_window.DestroyEditorFrame(m_viewKind);
    m_curProgram = -1;
    m_viewKind = ViewKind::None;
}

void MainFrame::ShowReadProject() {
    if (!m_doc) return;
    BuildProjectTree();
    if (!m_doc->programs.empty()) {
        if (m_doc->activeProgramIndex < 0 || m_doc->activeProgramIndex >= int32_t(m_doc->programs.size()))
            m_doc->activeProgramIndex = 0;
        m_curProgram = m_doc->activeProgramIndex;
        ShowEditor(ActiveProgramKind());
        // The tree shows the program shown, and comes back to it when it
        // loses the focus.
        m_lastTreeItem = TreeData::FirstProgram + m_curProgram;
        SelectActiveProgramItem();
    }
    m_print.ResetForProject();
}

ProjectCommandHost& MainFrame::DocumentCommandHost() {
    if (!m_documentHost) m_documentHost = std::make_unique<DocumentHost>(*this);
    return *m_documentHost;
}

} // namespace qv
