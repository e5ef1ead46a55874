#pragma once
// The instruction wizards behind the ladder view's wizard commands: one
// dialog runner per command, and the hook that gives them to the view.
#include "wizards/GeneratedNetwork.h"

#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

class CControllerModel;
class LadderEditorHost;
class ProjectDocument;

// Runs a wizard's dialog modally for the current model over the project
// (null without one); its networks after Finish, nothing after Cancel.
using WizardDialogRunner = std::function<std::optional<wizards::WizardNetworks>(
    QWidget* parent, const CControllerModel& model, ProjectDocument* document)>;

// The runner of a command; null when no wizard answers it.
const WizardDialogRunner* FindWizardRunner(uint32_t command);

// Runs the command's wizard for the current model and, after Finish, writes
// its networks at the cursor of the host's program as one undo step.
void RunLadderWizard(uint32_t command, QWidget* parent, LadderEditorHost& host);

// Installs the ladder view's wizard hook (the application at start-up).
void InstallLadderWizards();

} // namespace qv
