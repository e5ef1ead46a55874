/*
 * Checks how a project file's dates are turned into month/day/year text. The fixture switches the
 * process to UTC before each test and puts the earlier zone back afterwards, since the zone is
 * state shared by the whole process.
 */
#include "document/ProjectDates.h"
#include "support/TempDir.h"

#include "ModelTestSupport.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace qv {
namespace {

// Dates are local time; the tests fix the zone to UTC.
class ProjectDates : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) m_previous = tz, m_hadZone = true;
        setenv("TZ", "UTC", 1);
        // The C library takes up a changed TZ reliably only after this call.
        tzset();
    }
    void TearDown() override {
        // An unset TZ differs from an empty one, so the flag decides between restoring the value
        // and removing the variable.
        if (m_hadZone)
            setenv("TZ", m_previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_previous;
    bool m_hadZone = false;
};

// The midnight and 23:59:59 cases sit at the edges of a day, where a zone other than UTC could
// show a neighbouring date.
TEST_F(ProjectDates, MonthDayYearWithoutLeadingZeros) {
    struct Case {
        std::time_t time;
        const char* text;
    } cases[] = {
        {1709640000, "3/5/2024"},   // 5 March 2024, 12:00
        {1731801600, "11/17/2024"}, // 17 November 2024, 00:00
        {1735689599, "12/31/2024"}, // 31 December 2024, 23:59:59
        {0, "1/1/1970"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjectDateText(c.time), c.text) << c.time;
}

TEST_F(ProjectDates, DatesOfAFile) {
    test::TempDir dir;
    const std::string path = dir.File("project.zrc");
    test::WriteBytes(path, "x");
    // The first entry is the access time and the second the modification time. The creation date
    // cannot be set this way, so it is only checked for being present.
    const timespec times[2] = {{1731801600, 0}, {1731801600, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    const ProjectFileDates dates = ReadProjectFileDates(path);
    EXPECT_EQ(dates.modified, "11/17/2024");
    EXPECT_FALSE(dates.created.empty());
}

TEST_F(ProjectDates, NoPathOrNoFileGivesNoDates) {
    test::TempDir dir;
    for (const std::string& path : {std::string(), dir.File("moved.zrc")}) {
        const ProjectFileDates dates = ReadProjectFileDates(path);
        EXPECT_EQ(dates.created, "") << path;
        EXPECT_EQ(dates.modified, "") << path;
    }
}

} // namespace
} // namespace qv
