#include "core/ladder/LadderTypes.h"
