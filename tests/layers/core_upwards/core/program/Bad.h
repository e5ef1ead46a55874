#include "core/ladder/CLadderProgram.h"
