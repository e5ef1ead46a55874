// The resource library is loaded before the first test: the printing code
// draws and shows the program's own message texts.
#include "PrintTestSupport.h"

namespace qv::test {
namespace {

class PrintTextsEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UsePrintTexts(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintTextsEnvironment);

} // namespace
} // namespace qv::test
