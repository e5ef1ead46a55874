// The own entry of the shared list: renamed after new, open and save,
// removed at close, and what happens while another instance holds the list.
#include "AutosaveTestSupport.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace qv::test {
namespace {

using Pair = std::pair<int32_t, std::string>;

// Holds the list file's lock as another instance would.
class ListLock {
public:
    explicit ListLock(const std::string& path) : m_fd(::open(path.c_str(), O_RDWR)) {
        EXPECT_GE(m_fd, 0);
        EXPECT_EQ(::flock(m_fd, LOCK_EX | LOCK_NB), 0);
    }
    ~ListLock() { Release(); }
    void Release() {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd;
};

TEST_F(AutosaveTest, ClosingRemovesTheOwnEntryAndRecyclesItsFile) {
    auto a = Start(101);
    auto b = Start(102);
    a->autosave->OnStartupRecovery();
    b->autosave->OnStartupRecovery();
    WriteBytes(StampedFile(101), "autosaved");

    a->autosave->RemoveAutosaveEntry();
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{102, StampedFile(102)}}));
    EXPECT_FALSE(Exists(StampedFile(101)));
    EXPECT_TRUE(InTrash("~0303040541.zrc"));
    EXPECT_TRUE(ui.shown.empty());
}

TEST_F(AutosaveTest, SavingRenamesTheEntryAndRecyclesTheStampedFile) {
    auto a = Start(101);
    a->autosave->OnStartupRecovery();
    WriteBytes(StampedFile(101), "autosaved");

    a->host.projectPath = "/home/user/projects/line 4.zrc";
    a->autosave->UpdateAutosaveEntry();
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{101, SaveFile("~line 4.zrc")}}));
    EXPECT_TRUE(InTrash("~0303040541.zrc"));
    EXPECT_EQ(a->recycled, std::vector<std::string>{StampedFile(101)});
}

TEST_F(AutosaveTest, NoListMeansNoEntryToUpdate) {
    auto a = Start(101);
    a->autosave->UpdateAutosaveEntry();
    a->autosave->RemoveAutosaveEntry();
    EXPECT_FALSE(Exists(ListPath()));
    EXPECT_TRUE(a->recycled.empty());
}

// A list where two entries name one file (as instances that opened the same
// project left it before each got a file of its own): the file stays as long
// as an entry names it.
TEST_F(AutosaveTest, AFileAnotherEntryNamesIsNeverRecycled) {
    WriteList({{101, SaveFile("~a.zrc")}, {102, SaveFile("~a.zrc")}});
    WriteBytes(SaveFile("~a.zrc"), "autosaved");
    auto a = Start(101);
    auto b = Start(102);

    a->autosave->RemoveAutosaveEntry(); // a closes
    EXPECT_TRUE(Exists(SaveFile("~a.zrc")));
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{102, SaveFile("~a.zrc")}}));

    b->autosave->RemoveAutosaveEntry(); // the last one to close takes it along
    EXPECT_FALSE(Exists(SaveFile("~a.zrc")));
    EXPECT_TRUE(InTrash("~a.zrc"));
    EXPECT_TRUE(List().empty());
}

// Another instance holding the list: ten more tries 100 ms apart, then the
// operation is skipped; it goes through once the list is free.
TEST_F(AutosaveTest, ALockedListIsRetriedThenSkipped) {
    enum class Operation { StartUp, Update, Close };
    for (Operation operation : {Operation::StartUp, Operation::Update, Operation::Close}) {
        for (int releaseAfter : {0, 3}) { // 0: never released
            SCOPED_TRACE(::testing::Message() << int(operation) << " released after " << releaseAfter);
            processes.processes.clear();
            WriteList({{201, SaveFile("~running.zrc")}});
            processes.Run(201);
            auto a = Start(101);
            if (operation != Operation::StartUp) {
                WriteList({{201, SaveFile("~running.zrc")}, {101, StampedFile(101)}});
                WriteBytes(StampedFile(101), "autosaved");
                a->host.projectPath = "/p/b.zrc";
            }
            const std::string before = ReadBytes(ListPath());
            ListLock lock(ListPath());
            a->onSleep = [&] {
                if (int(a->sleeps.size()) == releaseAfter) lock.Release();
            };

            switch (operation) {
            case Operation::StartUp:
                EXPECT_TRUE(a->autosave->OnStartupRecovery()) << "the timer runs all the same";
                break;
            case Operation::Update:
                a->autosave->UpdateAutosaveEntry();
                break;
            case Operation::Close:
                a->autosave->RemoveAutosaveEntry();
                break;
            }
            if (releaseAfter == 0) {
                EXPECT_EQ(a->sleeps, std::vector<int32_t>(10, 100));
                EXPECT_EQ(ReadBytes(ListPath()), before);
                EXPECT_TRUE(a->recycled.empty());
            } else {
                EXPECT_EQ(a->sleeps, std::vector<int32_t>(3, 100));
                std::vector<Pair> after{{201, SaveFile("~running.zrc")}};
                if (operation == Operation::StartUp) after.push_back({101, StampedFile(101)});
                if (operation == Operation::Update) after.push_back({101, SaveFile("~b.zrc")});
                EXPECT_EQ(Pairs(List()), after);
                EXPECT_EQ(a->recycled.size(), operation == Operation::StartUp ? 0u : 1u);
            }
        }
    }
}

} // namespace
} // namespace qv::test
