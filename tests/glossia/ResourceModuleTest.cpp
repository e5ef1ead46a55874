/*
 * Checks loading the resource library and looking up texts and functions through the current
 * module. That module is shared state that outlives a test, so a test that clears it must put it
 * back.
 */
#include "platform/ResourceModule.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ResourceModule, LoadsTheLibraryNextToTheProgram) {
    std::string error;
    ASSERT_TRUE(LoadResourceModule(kResourceLibraryName, &error)) << error;
    ASSERT_NE(CurrentResourceModule(), nullptr);
    EXPECT_NE(ResourceSymbol("FindKindStr"), nullptr);
    EXPECT_EQ(ResourceSymbol("NoSuchFunction"), nullptr);
    EXPECT_EQ(LoadString(61486), "未连接!");
    EXPECT_EQ(LoadString(1), "");
}

TEST(ResourceModule, AMissingLibraryLeavesTheCurrentModule) {
    // Loading first gives a real handle, so the comparison below can show that the failed load
    // left it alone.
    ASSERT_TRUE(LoadResourceModule());
    LibraryHandle before = CurrentResourceModule();
    std::string error;
    EXPECT_FALSE(LoadResourceModule("libnosuchresources.so", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(CurrentResourceModule(), before);
}

TEST(ResourceModule, NoModuleGivesEmptyTexts) {
    // The handle is kept so that the same module can be restored without loading it again.
    LibraryHandle saved = CurrentResourceModule();
    SetCurrentResourceModule(nullptr);
    EXPECT_EQ(LoadString(61486), "");
    EXPECT_EQ(ResourceSymbol("FindKindStr"), nullptr);
    SetCurrentResourceModule(saved);
}

} // namespace
} // namespace qv
