// A model that creates element classes itself instead of through the installed factory.
#include "instructions/CreateElementOfType.h"
