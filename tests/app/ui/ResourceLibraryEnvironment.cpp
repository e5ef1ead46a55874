// The program makes the resource library its resource module before any text
// is asked for; so does this environment, once for the test program.
#include "platform/ResourceModule.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class ResourceLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(LoadResourceModule(kResourceLibraryName, &error)) << error;
    }
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new ResourceLibraryEnvironment);

} // namespace
} // namespace qv
