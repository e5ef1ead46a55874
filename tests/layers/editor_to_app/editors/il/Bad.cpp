// An editor that reaches the shell instead of its host interface.
#include "app/MainFrame.h"
