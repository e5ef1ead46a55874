// The list file's bytes, damaged lists, and rewriting in place.
#include "AutosaveTestSupport.h"

#include "app/AutosaveListFile.h"

namespace qv::test {
namespace {

using Pair = std::pair<int32_t, std::string>;

TEST(AutosaveList, EntriesAreStoredAsCountThenIdAndZeroPaddedPath) {
    const std::string bytes = FormatAutosaveList({{0x01020304, "/d/save/~a.zrc"}, {-2, ""}});
    ASSERT_EQ(bytes.size(), 4u + 2 * 1004u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x02\x00\x00\x00\x04\x03\x02\x01", 8));
    EXPECT_EQ(bytes.substr(8, 14), "/d/save/~a.zrc");
    EXPECT_EQ(bytes.substr(22, 986), std::string(986, '\0'));
    EXPECT_EQ(bytes.substr(1008, 4), "\xFE\xFF\xFF\xFF");
    EXPECT_EQ(bytes.substr(1012), std::string(1000, '\0'));
}

// A path fits with its zero byte in 1,000 bytes; a longer one is stored as
// no name at all rather than as a part that could name another file.
TEST(AutosaveList, APathTooLongIsStoredAsNoName) {
    const std::string fits(999, 'x');
    const std::string tooLong(1000, 'x');
    const std::string huge(5000, 'x');
    const auto back = ParseAutosaveList(FormatAutosaveList({{1, fits}, {2, tooLong}, {3, huge}}));
    EXPECT_EQ(Pairs(back), (std::vector<Pair>{{1, fits}, {2, ""}, {3, ""}}));
}

// An entry's marks (its process's user and start time, and the instance
// offering its file) sit at the end of the name field, where a reader that
// takes the name up to its zero byte never looks; an entry without them, as
// older lists hold, reads with none. They go back out as they came in; a
// path too long to leave room for them keeps the path and drops the marks.
TEST(AutosaveList, MarksAfterTheNameReadBackAsWritten) {
    AutosaveEntry marked{7, "/d/save/~a.zrc"};
    marked.mark = {1000, 0x0102030405060708ull};
    marked.offeredBy = 9;
    marked.offeredByMark = {1001, 77};
    AutosaveEntry longPath{8, std::string(kAutosaveMarkedPathBytes + 1, 'x')};
    longPath.mark = {1000, 5};
    AutosaveEntry fitting{10, std::string(kAutosaveMarkedPathBytes, 'y')};
    fitting.mark = {1000, 6};
    const std::string bytes = FormatAutosaveList({marked, {3, "/old"}, longPath, fitting});
    ASSERT_EQ(bytes.size(), 4u + 4 * 1004u);
    EXPECT_EQ(bytes.substr(8, 15), std::string("/d/save/~a.zrc\0", 15)) << "the name as before";

    const std::vector<AutosaveEntry> back = ParseAutosaveList(bytes);
    ASSERT_EQ(back.size(), 4u);
    EXPECT_EQ(back[0].path, marked.path);
    EXPECT_EQ(back[0].mark, marked.mark);
    EXPECT_EQ(back[0].offeredBy, 9);
    EXPECT_EQ(back[0].offeredByMark, marked.offeredByMark);
    EXPECT_FALSE(back[1].mark.Known());
    EXPECT_EQ(back[1].offeredBy, 0);
    EXPECT_EQ(back[2].path, longPath.path);
    EXPECT_FALSE(back[2].mark.Known());
    EXPECT_EQ(back[3].path, fitting.path);
    EXPECT_EQ(back[3].mark, fitting.mark);
    EXPECT_EQ(FormatAutosaveList(back), bytes);
    EXPECT_EQ(bytes.substr(1012, 1000), FormatAutosaveList({{3, "/old"}}).substr(8))
        << "an entry without marks is stored as older lists store it";
}

// What an entry's copy holds (changes not saved, the project file's time
// and size, whether a copy was written, the check of the project record)
// sits before the marks, behind a tag of its own, so that older
// readers see the name and marks as before. A path too long to leave room
// for it keeps the path and marks and drops it; an entry without it, as
// older lists hold, reads as not known.
TEST(AutosaveList, WhatTheCopyHoldsReadsBackAsWritten) {
    AutosaveEntry both{7, "/d/save/~a.zrc"};
    both.mark = {1000, 5};
    both.workKnown = true;
    both.unsavedWork = true;
    both.projectStamp = {0x123456789A, 999999999, 0x1000000001};
    both.copyWritten = false;
    both.recordCheck = 0x89ABCDEF;
    AutosaveEntry workOnly{8, "/d/save/~b.zrc"};
    workOnly.workKnown = true;
    workOnly.projectStamp = {1, 2, 0};
    AutosaveEntry longPath{9, std::string(kAutosaveWorkPathBytes + 1, 'x')};
    longPath.mark = {1000, 6};
    longPath.workKnown = longPath.unsavedWork = true;
    AutosaveEntry fitting{10, std::string(kAutosaveWorkPathBytes, 'y')};
    fitting.workKnown = fitting.unsavedWork = true;
    const std::string bytes = FormatAutosaveList({both, workOnly, longPath, fitting, {11, "/old"}});
    EXPECT_EQ(bytes.substr(8, 15), std::string("/d/save/~a.zrc\0", 15)) << "the name as before";

    const std::vector<AutosaveEntry> back = ParseAutosaveList(bytes);
    ASSERT_EQ(back.size(), 5u);
    EXPECT_EQ(back[0].mark, both.mark);
    EXPECT_TRUE(back[0].workKnown);
    EXPECT_TRUE(back[0].unsavedWork);
    EXPECT_EQ(back[0].projectStamp, both.projectStamp);
    EXPECT_FALSE(back[0].copyWritten);
    EXPECT_EQ(back[0].recordCheck, both.recordCheck);
    EXPECT_TRUE(back[1].copyWritten) << "an entry that does not say counts as written";
    EXPECT_EQ(back[1].recordCheck, std::nullopt);
    EXPECT_TRUE(back[1].workKnown);
    EXPECT_FALSE(back[1].unsavedWork);
    EXPECT_EQ(back[1].projectStamp, workOnly.projectStamp);
    EXPECT_FALSE(back[1].mark.Known());
    EXPECT_EQ(back[2].path, longPath.path);
    EXPECT_EQ(back[2].mark, longPath.mark);
    EXPECT_FALSE(back[2].workKnown);
    EXPECT_EQ(back[3].path, fitting.path);
    EXPECT_TRUE(back[3].unsavedWork);
    EXPECT_FALSE(back[4].workKnown);
    EXPECT_FALSE(back[4].projectStamp.Known());
    EXPECT_EQ(FormatAutosaveList(back), FormatAutosaveList({both, workOnly, back[2], fitting, {11, "/old"}}));
}

TEST(AutosaveList, DamagedBytes) {
    const std::string one = FormatAutosaveList({{7, "/a"}});
    std::string unterminated = one;
    std::fill(unterminated.begin() + 8, unterminated.end(), 'A');
    auto withCount = [](std::string bytes, int32_t count) {
        for (int i = 0; i < 4; ++i)
            bytes[size_t(i)] = char(uint8_t(uint32_t(count) >> (8 * i)));
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Pair> entries;
    } cases[] = {
        {"empty", "", {}},
        {"shorter than the count", "\x01\x00\x00", {}},
        {"count only", withCount("", 0) + std::string(4, '\0'), {}},
        {"entry cut short", one.substr(0, 1007), {}},
        {"huge count", withCount(one, 0x7FFFFFFF), {{7, "/a"}}},
        {"negative count", withCount(one, -1), {}},
        {"bytes after the last entry", one + std::string(1500, 'z'), {{7, "/a"}}},
        {"count below the entries present", withCount(one + one.substr(4), 1), {{7, "/a"}}},
        {"name without its zero byte", unterminated, {{7, ""}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Pairs(ParseAutosaveList(c.bytes)), c.entries) << c.what;
}

class AutosaveListFileTest : public ::testing::Test {
protected:
    std::string Path() const { return dir.File("save.sav"); }
    TempDir dir;
};

// A count far beyond the file reads the entries the file holds, and nothing
// the size of the count is ever made.
TEST_F(AutosaveListFileTest, ReadsNoMoreThanTheFileHolds) {
    std::string bytes = FormatAutosaveList({{7, "/a"}, {8, "/b"}});
    bytes[0] = bytes[1] = bytes[2] = '\xFF';
    bytes[3] = '\x7F';
    WriteBytes(Path(), bytes);
    AutosaveListFile file;
    ASSERT_EQ(file.Open(Path()), ListOpenResult::Opened);
    std::vector<AutosaveEntry> entries;
    ASSERT_TRUE(file.Read(entries));
    EXPECT_EQ(Pairs(entries), (std::vector<Pair>{{7, "/a"}, {8, "/b"}}));
}

TEST_F(AutosaveListFileTest, RewritingNeverShortensTheFile) {
    const std::string three = FormatAutosaveList({{1, "/a"}, {2, "/b"}, {3, "/c"}});
    WriteBytes(Path(), three);
    AutosaveListFile file;
    ASSERT_EQ(file.Open(Path()), ListOpenResult::Opened);
    ASSERT_TRUE(file.Rewrite({{9, "/z"}}));
    file.Close();
    const std::string after = ReadBytes(Path());
    const std::string one = FormatAutosaveList({{9, "/z"}});
    EXPECT_EQ(after.size(), three.size());
    EXPECT_EQ(after.substr(0, one.size()), one);
    EXPECT_EQ(after.substr(one.size()), three.substr(one.size()));
    EXPECT_EQ(Pairs(ParseAutosaveList(after)), (std::vector<Pair>{{9, "/z"}}));
}

TEST_F(AutosaveListFileTest, OpenTellsWhyItFailed) {
    AutosaveListFile file;
    EXPECT_EQ(file.Open(dir.File("missing/save.sav")), ListOpenResult::FolderMissing);
    EXPECT_EQ(file.Open(Path()), ListOpenResult::FileMissing);
    EXPECT_EQ(AutosaveListFile::Create(Path(), {{5, "/e"}}), ListCreateResult::Created);
    EXPECT_EQ(AutosaveListFile::Create(Path(), {{6, "/f"}}), ListCreateResult::Exists);
    EXPECT_EQ(ReadBytes(Path()), FormatAutosaveList({{5, "/e"}})) << "never replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << "no temporary left";

    ASSERT_EQ(file.Open(Path()), ListOpenResult::Opened);
    AutosaveListFile other;
    EXPECT_EQ(other.Open(Path()), ListOpenResult::Locked);
    file.Close();
    EXPECT_EQ(other.Open(Path()), ListOpenResult::Opened);
}

} // namespace
} // namespace qv::test
