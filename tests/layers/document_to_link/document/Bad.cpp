#include "link/CPlcLink.h"
