#pragma once
// The instruction wizards live above the editors: the application installs
// this hook at start-up (tests install their own), and the ladder view hands
// each wizard command to it with the view's editing host. A command whose
// wizard the hook does not offer gets no handler and stays disabled.
#include <cstdint>
#include <functional>

class QWidget;

namespace qv {

class LadderEditorHost;

struct LadderWizardHook {
    // Whether a wizard answers the command.
    std::function<bool(uint32_t command)> offers;
    // Runs the command's wizard as a modal dialog over 'parent' and writes
    // its networks into the host's program.
    std::function<void(uint32_t command, QWidget* parent, LadderEditorHost& host)> run;
};

void SetLadderWizardHook(LadderWizardHook hook);
const LadderWizardHook& LadderWizards();

} // namespace qv
