// The texts the tests show and compare come from the resource library, as
// the program loads it, before the first test.
#include "support/ResourceLibrary.h"

namespace qv::test {
namespace {

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ResourceLibraryEnvironment);

} // namespace
} // namespace qv::test
