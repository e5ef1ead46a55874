// The main window's project dialogs: those of the document's commands, the
// error list, the device comments and the device value tables.
#include "app/ui/CMainFrame.h"
#include "compile/MemoryProgramRows.h"
#include "compile/ui/CErrorListDlg.h"
#include "compile/ui/CMemoryProgramDlg.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "document/ui/CPLabelAliasDlg.h"
#include "document/ui/CProjectInfoDlg.h"

namespace qv {

void CMainFrame::RunDocumentDialog(DocumentDialog dialog) {
    ProjectDocument* doc = m_frame->GetProjectDoc();
    if (!doc) return;
    MainFrame* frame = m_frame.get();
    auto markModified = [frame] { frame->MarkProjectModified(); };
    switch (dialog) {
    case DocumentDialog::MemoryProgram: {
        std::vector<const std::vector<TextEntry>*> stepLists;
        for (const ProgramEntry& entry : doc->programs)
            stepLists.push_back(&entry.program->m_steps);
        CMemoryProgramDlg(BuildMemoryProgramRows(stepLists), this).exec();
        break;
    }
    case DocumentDialog::ProjectInfo:
        CProjectInfoDlg(*doc, frame->ProjectPath(), markModified, this).exec();
        break;
    case DocumentDialog::PLabelAlias:
        CPLabelAliasDlg(
            *doc,
            [this, frame] {
                // The IL view shows the aliases in its list.
                EditorView* view = ActiveView();
                if (frame->ActiveProgramKind() == ProgramKind::IL && view && view->Kind() == ViewKind::IL)
                    view->RebuildList();
            },
            this)
            .exec();
        break;
    case DocumentDialog::DeviceReplace:
        CDeviceReplaceDlg(ActiveView(), markModified, this).exec();
        break;
    default:
        // The find dialogs and the firmware update come with their own windows.
        break;
    }
}

void CMainFrame::RunErrorListDialog(const std::vector<std::string>& texts,
                                    const std::function<void(int32_t)>& gotoPosition) {
    CErrorListDlg(texts, gotoPosition, this).exec();
}

void CMainFrame::RunDeviceCommentDialog(CDeviceCommentStore&, const std::vector<std::string>&,
                                        const std::vector<std::string>&) {}

bool CMainFrame::RunValueTableDialog(DeviceValueTable&) {
    return false;
}

bool CMainFrame::RunNewTableDialog(std::vector<DeviceValueTable>&) {
    return false;
}

bool CMainFrame::RunTableNameDialog(const std::vector<std::string>&, std::string&) {
    return false;
}

} // namespace qv
