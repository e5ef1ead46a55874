// Program code that builds on a test helper.
#include "tests/support/TempDir.h"
