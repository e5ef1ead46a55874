// Folders above instructions/ may use the link library's class.
#include "portwick/CSerial.h"
