// The resource library is loaded before the first test of the program: the
// text service binds to the library loaded when it is first asked, and a
// document asks as soon as it is made, so a test that needs model names must
// not depend on running before every test that makes a document.
#include "ModelTestSupport.h"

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
