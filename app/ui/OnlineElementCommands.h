#pragma once
// The element settings command opens the set-value dialog once the
// controller's password check has passed (at once while the simulator
// runs). The dialog is made elsewhere: it is handed in here as an opener;
// until one is set, the command ends after the check.
#include <functional>

namespace qv {

class OnlineCommands;

// Opens the set-value dialog (modal, on the UI thread); empty: none yet.
void SetElementSetValueOpener(std::function<void(OnlineCommands&)> opener);

} // namespace qv
