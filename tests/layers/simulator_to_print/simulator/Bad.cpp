#include "print/PrintState.h"
