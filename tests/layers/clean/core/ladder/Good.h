#include "core/program/RowRange.h"
