#include "wizards/Wizard.h"
