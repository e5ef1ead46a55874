// The texts these tests compare come from the resource library, as the
// program loads it; it is loaded before the first test, so that the text
// service made on first use finds it.
#include "support/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class ResourceLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { test::UseResourceLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ResourceLibraryEnvironment);

} // namespace
} // namespace qv
