#include "simulator/SimRunController.h"
