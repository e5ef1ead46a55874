#include "editors/fbd/ui/CFBDView.h"
