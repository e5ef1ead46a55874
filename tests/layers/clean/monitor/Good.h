#pragma once
// Folders of one rank may include each other.
#include "simulator/SimRunState.h"
