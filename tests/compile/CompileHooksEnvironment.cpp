// The FBD networks the tests build, read and compile use the element classes
// and the compiles as the program installs them at start-up.
#include "support/CompileHooksEnvironment.h"

namespace qv::test {
namespace {

[[maybe_unused]] ::testing::Environment* const kCompileHooks =
    ::testing::AddGlobalTestEnvironment(new CompileHooksEnvironment);

} // namespace
} // namespace qv::test
