/*
 * Maps the ladder view's wizard commands to functions that run their dialogs, and puts the result
 * into the program. InstallLadderWizards hands the view a test for known commands and
 * RunLadderWizard; both look the command up through FindWizardRunner, so the table alone decides
 * which commands are answered. A runner returns networks after an accepted dialog and nullopt
 * otherwise; writing them is left to RunLadderWizard.
 */
#include "wizards/ui/WizardCommands.h"

#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"
#include "editors/ladder/LadderEditorHost.h"
#include "editors/ladder/ui/LadderWizardHook.h"
#include "wizards/WizardRun.h"
#include "wizards/ui/CHscWizardDlg.h"
#include "wizards/ui/CLinkWizardDlg.h"
#include "wizards/ui/CMbusWizardDlg.h"
#include "wizards/ui/CPidWizardDlg.h"
#include "wizards/ui/CRsWizardDlg.h"

#include <iterator>

namespace qv {

namespace {

// Serves the dialogs that build their networks themselves and need only the model mode and a
// parent. The unnamed document parameter is there to fit WizardDialogRunner.
template <typename Dialog>
std::optional<wizards::WizardNetworks> RunWizardDialog(QWidget* parent, const CControllerModel& model,
                                                       ProjectDocument*) {
    Dialog dialog(model.ModelMode(), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Copied out here, since the dialog and the networks it holds end with this function.
    return dialog.Networks();
}

// The form is a template argument, so each instance is a plain function that fits the table
// without a capture.
template <wizards::DataLinkForm form>
std::optional<wizards::WizardNetworks> RunDataLinkWizard(QWidget* parent, const CControllerModel& model,
                                                         ProjectDocument*) {
    wizards::CDtlkWizardDlg dialog(form, model, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return wizards::BuildDataLinkNetworks(dialog.Settings(), model.ModelMode());
}

std::optional<wizards::WizardNetworks> RunRmioWizard(QWidget* parent, const CControllerModel& model,
                                                     ProjectDocument*) {
    wizards::CRmioWizardDlg dialog(model.ModelMode(), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return wizards::BuildRmioNetworks(dialog.Settings(), model.ModelMode());
}

std::optional<wizards::WizardNetworks> RunHscWizard(QWidget* parent, const CControllerModel& model,
                                                    ProjectDocument*) {
    wizards::CHscWizardDlg dialog(model.ModelMode(), model.Ranges(), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return wizards::BuildHscNetworks(dialog.Settings());
}

// The one runner that uses the document; it may be null and is passed on as it is.
std::optional<wizards::WizardNetworks> RunPidWizard(QWidget* parent, const CControllerModel& model,
                                                    ProjectDocument* document) {
    wizards::CPidWizardDlg dialog(document, model.Ranges(), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return wizards::BuildPidNetworks(dialog.Settings());
}

struct WizardEntry {
    uint32_t command;
    WizardDialogRunner run;
};

// The wizards by command; the commands of the other wizards join here.
const WizardEntry kWizards[] = {
    {32970, RunWizardDialog<CRsWizardDlg>},
    {32971, RunWizardDialog<CMbusWizardDlg>},
    {32972, RunDataLinkWizard<wizards::DataLinkForm::Dtlk>},
    {33017, RunDataLinkWizard<wizards::DataLinkForm::Dtlk2>},
    {32973, RunRmioWizard},
    {32974, RunHscWizard},
    {32992, RunPidWizard},
};

} // namespace

// The pointer leads into the static table, so it stays valid after the call and must not be
// deleted.
const WizardDialogRunner* FindWizardRunner(uint32_t command) {
    for (const WizardEntry& entry : kWizards)
        if (entry.command == command) return &entry.run;
    return nullptr;
}

void RunLadderWizard(uint32_t command, QWidget* parent, LadderEditorHost& host) {
    const WizardDialogRunner* runner = FindWizardRunner(command);
    if (!runner) return;
    const std::optional<wizards::WizardNetworks> networks =
        (*runner)(parent, CurrentModel(), host.Document());
    // A cancelled wizard leaves the program untouched.
    if (networks) wizards::PlaceWizardRun(host, *networks);
}

void InstallLadderWizards() {
    SetLadderWizardHook(
        {[](uint32_t command) { return FindWizardRunner(command) != nullptr; }, RunLadderWizard});
}

} // namespace qv
