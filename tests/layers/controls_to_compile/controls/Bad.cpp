// A reusable control that knows a compile.
#include "compile/CBooleanToLadder.h"
