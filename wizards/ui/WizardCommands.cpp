#include "wizards/ui/WizardCommands.h"

#include "core/controller/ControllerModel.h"
#include "editors/ladder/ui/LadderWizardHook.h"
#include "wizards/WizardRun.h"
#include "wizards/ui/CMbusWizardDlg.h"
#include "wizards/ui/CRsWizardDlg.h"

#include <iterator>

namespace qv {

namespace {

template <typename Dialog>
std::optional<wizards::WizardNetworks> RunWizardDialog(QWidget* parent, int32_t family) {
    Dialog dialog(family, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.Networks();
}

struct WizardEntry {
    uint32_t command;
    WizardDialogRunner run;
};

// The wizards by command; the commands of the other wizards join here.
const WizardEntry kWizards[] = {
    {32970, RunWizardDialog<CRsWizardDlg>},
    {32971, RunWizardDialog<CMbusWizardDlg>},
};

} // namespace

const WizardDialogRunner* FindWizardRunner(uint32_t command) {
    for (const WizardEntry& entry : kWizards)
        if (entry.command == command) return &entry.run;
    return nullptr;
}

void RunLadderWizard(uint32_t command, QWidget* parent, LadderEditorHost& host) {
    const WizardDialogRunner* runner = FindWizardRunner(command);
    if (!runner) return;
    const std::optional<wizards::WizardNetworks> networks = (*runner)(parent, CurrentModel().ModelMode());
    if (networks) wizards::PlaceWizardRun(host, *networks);
}

void InstallLadderWizards() {
    SetLadderWizardHook(
        {[](uint32_t command) { return FindWizardRunner(command) != nullptr; }, RunLadderWizard});
}

} // namespace qv
