#pragma once
// The stand-in for the system reaching up into the program.
#include "core/program/RowRange.h"
