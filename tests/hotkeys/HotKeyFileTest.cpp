/*
 * Checks the hot key file, which is an entry count followed by three words for each entry, all 32
 * bits wide with the low byte first. LoadHotKeys takes over a file only when it gives a full table
 * of valid entries, and otherwise returns the defaults passed to it.
 */
#include "hotkeys/HotKeyFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qv {
namespace {

// The unsigned cast lets negative numbers be split too: -3 becomes FD FF FF FF.
std::string Int32(int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a test reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(HotKeyFile, EachEntryIsStoredCtrlShiftKey) {
    // The file puts Ctrl before Shift, the reverse of the entry in memory: {1, 0, 120} is written
    // as 0, 1, 120.
    const HotKeyTable table{{1, 0, 120}, {0, 1, 'K'}};
    EXPECT_EQ(HotKeyFileBytes(table),
              Int32(2) + Int32(0) + Int32(1) + Int32(120) + Int32(1) + Int32(0) + Int32('K'));
}

TEST(HotKeyFile, ATableWrittenReadsBackTheSame) {
    test::TempDir dir;
    const std::string path = dir.File(kHotKeyFileName);
    HotKeyTable table = DefaultHotKeyTable();
    table[0] = {1, 1, 'K'};
    // A row without a key is valid in a file and must not make the load fall back to the defaults.
    table[4] = kNoHotKey;
    ASSERT_TRUE(WriteHotKeyFile(path, table));
    EXPECT_EQ(ReadHotKeyFile(path), table);
    EXPECT_EQ(LoadHotKeys(path, DefaultHotKeyTable()), table);
}

TEST(HotKeyFile, AFileThatGivesNoFullTableLeavesTheDefaults) {
    test::TempDir dir;
    const std::string path = dir.File(kHotKeyFileName);
    const HotKeyTable defaults = DefaultHotKeyTable();
    HotKeyTable fourteen = defaults;
    // One key differs from the defaults, so that a file taken over can be told from a fallback.
    fourteen[2] = {0, 0, 'Q'};
    const std::string full = HotKeyFileBytes(fourteen);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The full file has 4 + 14 * 12 = 172 bytes, and cutting 5 leaves the last entry incomplete.
    // The two-byte text needs its explicit length because it contains a zero byte.
    const Case cases[] = {
        {"count 0", Int32(0)},
        {"negative count", Int32(-3) + full.substr(4)},
        {"cut inside an entry", full.substr(0, full.size() - 5)},
        {"count beyond the bytes", Int32(0x7FFFFFFF) + full.substr(4)},
        {"fewer entries than tools", HotKeyFileBytes(HotKeyTable(3, {0, 0, 'A'}))},
        {"shorter than a count", std::string("\x0E\x00", 2)},
        {"a Ctrl flag of 2", HotKeyFileBytes([&] {
             HotKeyTable t = fourteen;
             t[5].ctrl = 2;
             return t;
         }())},
        {"a key no dialog gives (Enter)", HotKeyFileBytes([&] {
             HotKeyTable t = fourteen;
             t[13].key = 13;
             return t;
         }())},
        {"a key code beyond F12", HotKeyFileBytes([&] {
             HotKeyTable t = fourteen;
             t[0].key = 0x7FFFFFFF;
             return t;
         }())},
    };
    for (const Case& c : cases) {
        WriteFile(path, c.bytes);
        EXPECT_EQ(LoadHotKeys(path, defaults), defaults) << c.what;
    }
    EXPECT_EQ(LoadHotKeys(dir.File("missing.hkey"), defaults), defaults);
    // Bytes after the announced entries do not matter.
    WriteFile(path, full + "tail");
    EXPECT_EQ(LoadHotKeys(path, defaults), fourteen);
}

TEST(HotKeyFile, AFileThatCannotBeWrittenIsReported) {
    EXPECT_FALSE(WriteHotKeyFile("/nonexistent-folder/hotkeyfile.hkey", DefaultHotKeyTable()));
}

} // namespace
} // namespace qv
