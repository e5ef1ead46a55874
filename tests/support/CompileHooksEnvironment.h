#pragma once
// The hooks the program installs at start-up (the compiles and the element
// classes the FBD networks are read with), for test programs whose tests
// build, read and compile programs throughout.
#include "compile/InstallCompileHooks.h"

#include <gtest/gtest.h>

namespace qv::test {

// Installs the hooks before a test program's first test. A program
// registers it once, in a file of its own.
class CompileHooksEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallCompileHooks(); }
};

} // namespace qv::test
