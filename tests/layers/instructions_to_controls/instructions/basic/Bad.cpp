#include "controls/ListContent.h"
