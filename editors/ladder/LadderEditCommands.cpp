#include "editors/ladder/LadderEditCommands.h"

namespace qv {

void RegisterLadderEditCommands(CommandMap&, LadderEditParts&) {}

} // namespace qv
