// The resource library is loaded before the first test: the dialogs and the
// printed pages show the program's own texts.
#include "PrintUiSupport.h"

namespace qv::test {
namespace {

class PrintUiEnvironment : public ::testing::Environment {
public:
    void SetUp() override { UsePrintTexts(); }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new PrintUiEnvironment);

} // namespace
} // namespace qv::test
