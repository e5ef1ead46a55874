/*
 * Checks that resource texts and instruction tips come from the resource module until a provider
 * function is installed, and that an empty provider brings the module's texts back.
 */
#include "core/services/ResourceStrings.h"

#include "core/services/CResTextService.h"
#include "core/catalogue/InstrCatalogue.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// core_tests loads the resource library for every test (see ResTextServiceTest).
TEST(ResourceStrings, ComeFromTheResourceModuleUnlessAProviderIsInstalled) {
    EXPECT_FALSE(ResourceString(62887).empty());
    EXPECT_FALSE(ResourceString(61674).empty());
    EXPECT_EQ(InstructionTipText(96), CResTextService::Instance()->FindInstructionTip(96));
    EXPECT_EQ(InstructionTipText(96).substr(0, 4), "MOV ");

    SetResourceStringProvider([](int32_t id) { return "text " + std::to_string(id); });
    EXPECT_EQ(ResourceString(62887), "text 62887");
    // An empty function removes the provider; left installed, it would go on answering for later
    // tests in this process.
    SetResourceStringProvider({});
    EXPECT_NE(ResourceString(62887), "text 62887");
}

} // namespace
} // namespace qv
