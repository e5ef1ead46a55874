// Names for files of the data folder's temp/: the clock's tenths, their last
// seven digits, and a new reading while a file has the name.
#include "platform/UniqueTempName.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace qv::test {
namespace {

// A clock that gives its readings in order, then the last one for ever.
struct ScriptedTenths {
    std::vector<int64_t> readings;
    size_t next = 0;
    int64_t operator()() { return readings[std::min(next++, readings.size() - 1)]; }
};

class UniqueTempName : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mkdir(dir.File("temp").c_str(), 0700), 0); }
    void MakeFile(const std::string& name) { std::ofstream(dir.File("temp/" + name)) << "x"; }
    std::string Next(ScriptedTenths& clock) {
        return MakeUniqueTempName(dir.Path(), [&clock] { return clock(); });
    }
    TempDir dir;
};

TEST_F(UniqueTempName, TwoCallsInOneTenthGiveOneNameUntilTheFileIsMade) {
    ScriptedTenths clock{{5012, 5012, 5012, 5013}};
    EXPECT_EQ(Next(clock), "5012");
    EXPECT_EQ(Next(clock), "5012");
    MakeFile("5012");
    // The name is taken: the clock is read again until it moves on.
    EXPECT_EQ(Next(clock), "5013");
    EXPECT_EQ(clock.next, 4u);
}

TEST_F(UniqueTempName, LongCountsKeepTheirLastSevenDigits) {
    ScriptedTenths clock{{123456789012}};
    EXPECT_EQ(Next(clock), "6789012");
}

TEST_F(UniqueTempName, EveryEntryOfTheFolderIsCompared) {
    // Whatever order the folder lists its entries in, none is passed over.
    for (const char* name : {"7", "8", "9"})
        MakeFile(name);
    ScriptedTenths clock{{7, 8, 9, 10}};
    EXPECT_EQ(Next(clock), "10");
}

TEST(UniqueTempNameFolder, AFolderThatCannotBeListedTakesTheFirstName) {
    int64_t readings = 0;
    EXPECT_EQ(MakeUniqueTempName("/nonexistent-qorven-folder", [&readings] { return 42 + readings++; }),
              "42");
    EXPECT_GT(SteadyClockTenths(), 0);
}

} // namespace
} // namespace qv::test
