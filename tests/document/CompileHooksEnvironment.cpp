// The projects the tests save, open and compile hold FBD and SFC programs:
// they are read and compiled with the element classes and the compiles as
// the program installs them at start-up.
#include "support/CompileHooksEnvironment.h"

namespace qv::test {
namespace {

[[maybe_unused]] ::testing::Environment* const kCompileHooks =
    ::testing::AddGlobalTestEnvironment(new CompileHooksEnvironment);

} // namespace
} // namespace qv::test
