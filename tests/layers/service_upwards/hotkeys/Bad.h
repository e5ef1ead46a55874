#pragma once
// A shared service that reaches up into an editor.
#include "editors/ladder/LadderKeyHandler.h"
