// The resource library is loaded before the first test: the main window
// takes its texts (status panes, tabs, menus' messages) when it is made.
#include "support/ResourceLibrary.h"

namespace qv::test {
namespace {

class ResourceLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UseResourceLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ResourceLibraryEnvironment);

} // namespace
} // namespace qv::test
