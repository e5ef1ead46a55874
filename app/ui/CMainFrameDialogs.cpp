// The main window's project dialogs: those of the document's commands, the
// error list, the device comments, the device value tables and the
// simulation settings.
#include "app/ui/CMainFrame.h"
#include "app/ui/OnlineCommandFeatures.h"
#include "compile/MemoryProgramRows.h"
#include "compile/ui/CErrorListDlg.h"
#include "compile/ui/CMemoryProgramDlg.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "document/ui/CDataTableDlg.h"
#include "document/ui/CDeviceCommentDlg.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "document/ui/CFindAllDlg.h"
#include "document/ui/CFindDlg.h"
#include "document/ui/CNewTableDlg.h"
#include "document/ui/CPLabelAliasDlg.h"
#include "document/ui/CProjectInfoDlg.h"
#include "document/ui/CTableNameDlg.h"
#include "link/ui/CPasswordLevelDlg.h"
#include "link/ui/CPasswordModifyDlg.h"
#include "link/ui/CPasswordWizardDlg.h"
#include "link/ui/CProjectPasswordDlg.h"
#include "platform/UiServices.h"
#include "simulator/ui/CSimSettingsDlg.h"

namespace qv {

namespace {
constexpr int32_t kNotConnectedText = 61486;
}

// Does nothing when no document is open. Each dialog built here as a temporary blocks in exec()
// until closed, so the references and lambdas handed to it stay valid for its whole life. The
// find-all window is the exception: it is kept in m_findAll and outlives the call, so it must not
// be given anything local to this method.
void CMainFrame::RunDocumentDialog(DocumentDialog dialog) {
    ProjectDocument* doc = m_frame->GetProjectDoc();
    if (!doc) return;
    MainFrame* frame = m_frame.get();
    auto markModified = [frame] { frame->MarkProjectModified(); };
    switch (dialog) {
    case DocumentDialog::MemoryProgram: {
        // Holds pointers to the programs' own step lists, not copies, in the order of
        // doc->programs. The programs must stay unchanged until BuildMemoryProgramRows has read
        // them.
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
        // The active view is looked up when the callback runs and may be null. The rebuild needs
        // both an IL program and an IL view, since an IL program can be active while another kind
        // of view is shown.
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
        // The target is a function that asks for the active view, so the dialog follows the view
        // that is active when it asks rather than the one active at opening.
        CDeviceReplaceDlg(ReplaceTargetSource([this] { return ActiveView(); }), markModified, this).exec();
        break;
    case DocumentDialog::PasswordWizard: {
        // Setting or deleting the controller's own password needs a link.
        OnlineState& online = frame->Online();
        // Reports only a missing link. A command that fails while connected shows no message from
        // here.
        auto needsLink = [&online] {
            if (!online.IsConnected()) Ui().MessageBox(ResourceString(kNotConnectedText));
        };
        // The controller's branch runs the password commands (set 32962,
        // delete 32964), which are enabled only while connected.
        auto command = [this, needsLink](uint32_t id) {
            // Captures id and needsLink by value because the returned function runs after
            // command() has ended. For example, command(32962) only builds the function; calling
            // it later runs RunCommand(32962), and if that returns false while there is no link,
            // the message appears.
            return [this, needsLink, id] {
                if (!RunCommand(id)) needsLink();
            };
        };
        CPasswordWizardDlg(*doc, frame->Records().projectPassword, frame->PasswordCommands(), command(32962),
                           command(32964), this)
            .exec();
        break;
    }
    case DocumentDialog::Find:
        CFindDlg(ReplaceTargetSource([this] { return ActiveView(); }), this).exec();
        break;
    case DocumentDialog::FindAll:
        // Creates the window on first use only, so reopening it keeps the search text and results.
        // OpenFindAll calls ResetFindAll with its preset first, which makes this test false on
        // that path.
        if (!m_findAll) ResetFindAll(nullptr);
        // show() alone would leave an already visible window behind others, so it is also raised
        // and given the focus.
        m_findAll->show();
        m_findAll->raise();
        m_findAll->activateWindow();
        break;
    case DocumentDialog::FirmwareUpdate:
        OpenFirmwareUpdate(Online());
        break;
    default:
        break;
    }
}

void CMainFrame::RunErrorListDialog(const std::vector<std::string>& texts,
                                    const std::function<void(int32_t)>& gotoPosition) {
    CErrorListDlg(texts, gotoPosition, this).exec();
}

// The callback marks the project modified while the dialog runs. The views are refreshed after it
// closes whatever the result, so changes already made to the store show even if the dialog was not
// accepted.
void CMainFrame::RunDeviceCommentDialog(CDeviceCommentStore& store, const std::vector<std::string>& used,
                                        const std::vector<std::string>& usedOther) {
    MainFrame* frame = m_frame.get();
    CDeviceCommentDlg(
        CurrentModel(), &store, used, usedOther, [frame] { frame->MarkProjectModified(); }, this)
        .exec();
    // The comments may have changed.
    frame->ShowChangedDeviceComments();
}

// A null text keeps the current search text, while a non-null one replaces it, even when empty.
// The results are cleared in both cases.
void CMainFrame::ResetFindAll(const std::string* text) {
    if (!m_findAll) {
        MainFrame* frame = m_frame.get();
        m_findAll = new CFindAllDlg(
            [frame]() -> std::vector<ProgramEntry>* {
                // Looked up on each call because this window can stay open while the document
                // changes; a stored pointer could go stale. Null means no document.
                ProjectDocument* doc = frame->GetProjectDoc();
                return doc ? &doc->programs : nullptr;
            },
            [frame](const FindHit& hit) { frame->ShowFindHit(hit); }, this);
    }
    if (text) m_findAll->SetSearchText(*text);
    m_findAll->ResetResults();
}

bool CMainFrame::RunValueTableDialog(DeviceValueTable& table) {
    // OK marks the project modified through the frame.
    return CDataTableDlg(table, CurrentModel(), {}, this).exec() == QDialog::Accepted;
}

bool CMainFrame::RunNewTableDialog(std::vector<DeviceValueTable>& tables) {
    return CNewTableDlg(tables, CurrentModel(), this).exec() == QDialog::Accepted;
}

// The name is both input and output: it fills the dialog before exec() and is overwritten only on
// acceptance, so after a cancel the caller still has its old name.
bool CMainFrame::RunTableNameDialog(const std::vector<std::string>& names, std::string& name) {
    CTableNameDlg dialog(names, this);
    dialog.SetName(name);
    if (dialog.exec() != QDialog::Accepted) return false;
    name = dialog.Name();
    return true;
}

bool CMainFrame::RunSimSettingsDialog(std::vector<SimulationInputRule>& rules) {
    const CControllerModel& model = CurrentModel();
    return CSimSettingsDlg(rules, model.ModelMode(), model.Ranges(), this).exec() == QDialog::Accepted;
}

// The link state and model family are read at the moment of opening. The references go straight to
// Ask, so anything it writes reaches the caller, and nothing here restores them when it returns
// false.
bool CMainFrame::RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) {
    const OnlineState& online = m_frame->Online();
    return CPasswordLevelDlg::Ask(this, online.IsConnected(), online.ModelFamily(), password, levelIndex,
                                  prohibitRead);
}

bool CMainFrame::RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword,
                                          int32_t& levelIndex, bool& prohibitRead) {
    const OnlineState& online = m_frame->Online();
    return CProjectPasswordDlg::Ask(this, online.IsConnected(), online.ModelFamily(), oldPassword,
                                    newPassword, levelIndex, prohibitRead);
}

bool CMainFrame::RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) {
    const OnlineState& online = m_frame->Online();
    return CPasswordModifyDlg::Ask(this, online.IsConnected(), online.ModelFamily(), oldPassword,
                                   newPassword);
}

} // namespace qv
