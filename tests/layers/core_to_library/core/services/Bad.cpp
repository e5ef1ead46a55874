// The program's models reaching a library's class.
#include "portwick/CSerial.h"
