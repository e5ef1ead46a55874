// The hooks the program installs at start-up (the compiles, and the element
// classes the FBD networks are read with), installed before the first test of
// a test program whose tests build, read and compile FBD and SFC programs
// throughout. A test program links this object to get them.
#include "compile/InstallCompileHooks.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class CompileHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallCompileHooks(); }
};

[[maybe_unused]] ::testing::Environment* const kCompileHooks =
    ::testing::AddGlobalTestEnvironment(new CompileHooksEnvironment);

} // namespace
} // namespace qv::test
