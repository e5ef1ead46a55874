// The running processes from a proc tree built by the test, and from /proc.
#include "platform/ProcessList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace qv::test {
namespace {

// An empty stat leaves the folder without a stat file, as when a process ends between the listing
// and the reading.
void Process(const TempDir& root, const std::string& dir, const std::string& stat) {
    std::filesystem::create_directories(root.File(dir));
    // The temporary stream closes at the end of the statement, so the text is in the file before a
    // snapshot reads it.
    if (!stat.empty()) std::ofstream(root.File(dir + "/stat")) << stat;
}

TEST(ProcessList, RunningProcessesWithTheirNames) {
    TempDir root;
    Process(root, "1", "1 (init) S 0 1 1");
    Process(root, "42", "42 (my prog) R 1 42");
    // The name runs to the last closing bracket of the line, not the first, which gives "a) b)".
    Process(root, "43", "43 (a) b)) S 1 43");
    Process(root, "44", "44 (ended) Z 1 44"); // not yet reaped
    Process(root, "45", "");                  // gone while listed
    Process(root, "46", "46 garbled");
    // This stat line and the next are well formed; only the folder names, which are not whole
    // numbers, keep the two out.
    Process(root, "self", "7 (self) S 1 7");
    Process(root, "4x", "8 (x) S 1 8");
    std::vector<ProcessInfo> list;
    ASSERT_TRUE(ProcProcessList(root.Path()).Snapshot(list));
    // Folders are read in no fixed order, so the checks by index need the list sorted by pid.
    std::sort(list.begin(), list.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].pid, 1);
    EXPECT_EQ(list[0].name, "init");
    EXPECT_EQ(list[1].name, "my prog");
    EXPECT_EQ(list[2].name, "a) b)");

    EXPECT_FALSE(ProcProcessList(root.File("missing")).Snapshot(list));
}

// The start time is the 22nd field of stat, counted after the name however
// many spaces the name holds; 0 when the line ends before it.
TEST(ProcessList, StartTimesAndUsers) {
    // The state S is field 3 and the numbers 1 to 18 are fields 4 to 21, so what is appended next
    // is field 22.
    const std::string fields = " S 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 ";
    TempDir root;
    Process(root, "50", "50 (qorven)" + fields + "98765 19 20");
    Process(root, "51", "51 (a b) c)" + fields + "12345678901234 19");
    // Too short to hold a start time, yet the process is still listed.
    Process(root, "52", "52 (short) S 1 2");
    std::vector<ProcessInfo> list;
    ASSERT_TRUE(ProcProcessList(root.Path()).Snapshot(list));
    std::sort(list.begin(), list.end(),
              [](const ProcessInfo& a, const ProcessInfo& b) { return a.pid < b.pid; });
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].startTime, 98765u);
    EXPECT_EQ(list[1].name, "a b) c");
    EXPECT_EQ(list[1].startTime, 12345678901234u);
    EXPECT_EQ(list[2].startTime, 0u);
    for (const ProcessInfo& p : list)
        EXPECT_EQ(p.uid, ::getuid()) << "the owner of the process folder";
}

TEST(ProcessList, ThisProcessIsListedUnderItsName) {
    std::string name;
    // The kernel shows the same name in comm as between the brackets of stat, so one can check the
    // other.
    std::getline(std::ifstream("/proc/self/comm"), name);
    std::vector<ProcessInfo> list;
    ASSERT_TRUE(ProcProcessList().Snapshot(list));
    const auto self =
        std::find_if(list.begin(), list.end(), [](const ProcessInfo& p) { return p.pid == ::getpid(); });
    ASSERT_NE(self, list.end());
    EXPECT_EQ(self->name, name);
    EXPECT_EQ(self->uid, ::getuid());
    EXPECT_GT(self->startTime, 0u);
}

} // namespace
} // namespace qv::test
