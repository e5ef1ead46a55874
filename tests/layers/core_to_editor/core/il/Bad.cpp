#include "editors/fbd/CFBDProgram.h"
