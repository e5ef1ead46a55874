#include "compile/InstallCompileHooks.h"

namespace qv {

void InstallCompileHooks() {}

} // namespace qv
