#include "editors/fbd/CFBDViewController.h"
