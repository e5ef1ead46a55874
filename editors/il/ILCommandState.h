#pragma once
// The state the IL view's command rules (ILViewCommands) are decided on,
// read from the editor, its program and the desktop clipboard.
#include "editors/il/ILViewCommands.h"

namespace qv {

class ILEditor;

ILViewState ILCommandState(ILEditor& editor);

} // namespace qv
