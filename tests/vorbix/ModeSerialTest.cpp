/*
 * Pins down the library's mode number through its exported calls: the value a new instance starts
 * with, how the three flag setters move it, and that a directly written value is kept as given.
 * The mode outlives a single test, so the cases either set it through a ModeScope or write 5 back
 * at the end. The flag getters are checked as views of that one number, not as separate state.
 */
#include "VorbixCalls.h"
#include "support/TempDir.h"

#include <dlfcn.h>
#include <filesystem>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(ModeSerial, IsMV300InAFreshlyLoadedLibrary) {
    // A copy under another name loads as a second instance with its own mode.
    Dl_info info{};
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&GetModeSerial), &info), 0);
    TempDir dir;
    const std::string copy = dir.File("libvorbix-fresh.so");
    std::filesystem::copy_file(info.dli_fname, copy);
    // Moves the mode of the instance already loaded away from 5, so a mode shared with the copy
    // would read 2 there.
    ChangeModeSerial(2);
    void* lib = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    using Query = int32_t (*)();
    auto mode = reinterpret_cast<Query>(dlsym(lib, "GetModeSerial"));
    auto qh = reinterpret_cast<Query>(dlsym(lib, "GetQHFlag"));
    auto vb8 = reinterpret_cast<Query>(dlsym(lib, "GetVB8Flag"));
    auto f7319 = reinterpret_cast<Query>(dlsym(lib, "Get7319Flag"));
    ASSERT_TRUE(mode && qh && vb8 && f7319);
    EXPECT_EQ(mode(), 5);
    EXPECT_EQ(qh(), 0);
    EXPECT_EQ(vb8(), 0);
    EXPECT_EQ(f7319(), 0);
    dlclose(lib);
    EXPECT_EQ(GetModeSerial(), 2); // the instances do not share the mode
    ChangeModeSerial(5);
}

struct FlagCase {
    const char* name;
    int32_t before;
    int32_t (*setter)(int32_t);
    int32_t flag;
    int32_t after;
};

TEST(ModeSerial, FlagSettersSelectOrLeaveTheirMode) {
    // Any nonzero flag turns a mode on: 7 selects mode 3 and 5 selects mode 1. A zero flag falls
    // back to 0 when that setter's own mode is current, and otherwise leaves the mode alone, as
    // with 3 staying 3 for ChangeQHFlag.
    const FlagCase cases[] = {
        {"QH on", 3, ChangeQHFlag, 1, 2},
        {"QH off while VB8", 3, ChangeQHFlag, 0, 3},
        {"QH off while QH", 2, ChangeQHFlag, 0, 0},
        {"VB8 on", 0, ChangeVB8Flag, 7, 3},
        {"VB8 off while VB8", 3, ChangeVB8Flag, 0, 0},
        {"VB8 off while MV300", 5, ChangeVB8Flag, 0, 5},
        {"7319 with flag 5", 4, Set7319Flag, 5, 1},
        {"7319 off while 7319", 1, Set7319Flag, 0, 0},
        {"7319 off while QH", 2, Set7319Flag, 0, 2},
    };
    for (const FlagCase& c : cases) {
        ModeScope scope(c.before);
        EXPECT_EQ(c.setter(c.flag), 1) << c.name;
        EXPECT_EQ(GetModeSerial(), c.after) << c.name;
        EXPECT_EQ(GetQHFlag(), c.after == 2 ? 1 : 0) << c.name;
        EXPECT_EQ(GetVB8Flag(), c.after == 3 ? 1 : 0) << c.name;
        EXPECT_EQ(Get7319Flag(), c.after == 1 ? 1 : 0) << c.name;
    }
}

TEST(ModeSerial, AnyValueIsStoredUnchecked) {
    EXPECT_EQ(ChangeModeSerial(9), 1);
    EXPECT_EQ(GetModeSerial(), 9);
    EXPECT_EQ(ChangeModeSerial(-1), 1);
    EXPECT_EQ(GetModeSerial(), -1);
    ChangeModeSerial(5);
}

TEST(ModeSerial, StepCountEqualsTheEncoderResult) {
    ModeScope scope(0);
    for (const char* s : {"MOV,K10,D0", "DMOV,K100000,D0", "LD,X0,", "XYZ,D0", "", "ASC ABC D0"}) {
        char code[200];
        EXPECT_EQ(GetInstSetNum(s), ParseBooleanStatement(s, code)) << s;
    }
    EXPECT_EQ(GetInstSetNum("MOV,K10,D0"), 5);
}

} // namespace
} // namespace qv::test
