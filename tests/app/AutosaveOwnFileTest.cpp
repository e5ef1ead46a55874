// Every running instance autosaves into a file no other instance uses, so
// that a crash recovery hands back the crashed instance's own work; an
// instance that opens a project another running instance has open says so.
#include "AutosaveTestSupport.h"

#include <chrono>

namespace qv::test {
namespace {

using Pair = std::pair<int32_t, std::string>;

// Two instances with projects of one file name (or one project, or two
// unsaved projects made in the same second): the first keeps the plain
// name, the second gets a numbered one, a third the next number; a number
// stays while its project keeps its path, also once the plain name is free.
TEST_F(AutosaveTest, EveryInstanceAutosavesIntoAFileOfItsOwn) {
    struct Case {
        const char* what;
        const char* pathA;
        const char* pathB;
        const char* pathC;
        std::string nameA, nameB, nameC;
    } cases[] = {
        {"one file name in two folders", "/proj/b/line.zrc", "/proj/a/line.zrc", "/proj/c/line.zrc",
         SaveFile("~line.zrc"), SaveFile("~line(2).zrc"), SaveFile("~line(3).zrc")},
        {"one project", "/proj/a/line.zrc", "/proj/a/line.zrc", "/proj/a/line.zrc", SaveFile("~line.zrc"),
         SaveFile("~line(2).zrc"), SaveFile("~line(3).zrc")},
        {"a name without extension", "/p/line", "/q/line", "/r/line", SaveFile("~line"), SaveFile("~line(2)"),
         SaveFile("~line(3)")},
        {"unsaved, made in one second", "", "", "", SaveFile("~0303040541.zrc"),
         SaveFile("~0303040541(2).zrc"), SaveFile("~0303040541(3).zrc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data.Path() + "/save");
        processes.processes.clear();
        // Process ids 41, 101 and 161 start at the same second.
        auto a = Start(101);
        auto b = Start(161);
        auto d = Start(41);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        ASSERT_TRUE(b->autosave->OnStartupRecovery());
        ASSERT_TRUE(d->autosave->OnStartupRecovery());
        a->host.projectPath = c.pathA;
        b->host.projectPath = c.pathB;
        d->host.projectPath = c.pathC;
        a->autosave->UpdateAutosaveEntry();
        // The autosave step right after an open asks for the name before
        // the entry is updated: the name is recorded then already.
        EXPECT_EQ(b->autosave->GetAutosaveFileName(), c.nameB);
        d->autosave->UpdateAutosaveEntry();
        EXPECT_EQ(a->autosave->GetAutosaveFileName(), c.nameA);
        EXPECT_EQ(d->autosave->GetAutosaveFileName(), c.nameC);
        EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{101, c.nameA}, {161, c.nameB}, {41, c.nameC}}));

        // a closes; b keeps its file while its project keeps its path.
        WriteBytes(c.nameA, "a");
        WriteBytes(c.nameB, "b");
        a->autosave->RemoveAutosaveEntry();
        EXPECT_FALSE(Exists(c.nameA));
        b->autosave->UpdateAutosaveEntry();
        EXPECT_EQ(b->autosave->GetAutosaveFileName(), c.nameB);
        EXPECT_EQ(ReadBytes(c.nameB), "b");
        EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{161, c.nameB}, {41, c.nameC}}));
    }
}

// A crashed instance's file waits for recovery: no instance starting or
// opening a project of that file name meanwhile takes up its name, whether
// the offer is open, was declined, or the open command it started was
// cancelled; and a copy in the folder that no entry names (left by an
// earlier recovery) is never written over either.
TEST_F(AutosaveTest, ACrashedInstancesFileIsNeverTakenUp) {
    struct Case {
        const char* what;
        int answer;
        bool chooserCancelled;
    } cases[] = {
        {"declined", MsgBox::IdCancel, false},
        {"chooser cancelled", MsgBox::IdYes, true},
        {"still on offer", MsgBox::IdYes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processes.processes.clear();
        std::filesystem::remove_all(data.Path() + "/save");
        WriteList({{201, SaveFile("~line.zrc")}, {202, SaveFile("~line(2).zrc")}});
        WriteBytes(SaveFile("~line.zrc"), "201's work");
        WriteBytes(SaveFile("~line(2).zrc"), "202's work");
        WriteBytes(SaveFile("~line(3).zrc"), "a copy no entry names");
        // 201's copy is the newest, whatever the clock's steps.
        std::filesystem::last_write_time(
            SaveFile("~line(2).zrc"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        auto a = Start(301);
        ui.answers = {c.answer};
        a->autosave->OnStartupRecovery(); // offers 201's file, 202's waits
        if (c.chooserCancelled) {
            a->autosave->TakeRecoveredFile();
            a->autosave->EndOffer();
        }
        a->host.projectPath = "/proj/line.zrc";
        EXPECT_EQ(a->autosave->GetAutosaveFileName(), SaveFile("~line(4).zrc"));
        auto b = Start(302);
        b->host.projectPath = "/proj/line.zrc";
        ui.answers = {MsgBox::IdCancel};
        b->autosave->OnStartupRecovery();
        EXPECT_EQ(b->autosave->GetAutosaveFileName(), SaveFile("~line(5).zrc"));
        EXPECT_EQ(ReadBytes(SaveFile("~line.zrc")), "201's work");
        EXPECT_EQ(ReadBytes(SaveFile("~line(2).zrc")), "202's work");
        EXPECT_EQ(ReadBytes(SaveFile("~line(3).zrc")), "a copy no entry names");
        EXPECT_EQ(List().size(), 4u);
    }
}

// Programs A and B have line.zrc from two folders open and autosave in turn;
// one is killed. The next start offers the file that one wrote, holding its
// work, not the other's.
TEST_F(AutosaveTest, RecoveryOpensTheCopyTheKilledInstanceWrote) {
    for (const bool killA : {false, true}) {
        SCOPED_TRACE(killA ? "A killed" : "B killed");
        std::filesystem::remove_all(data.Path() + "/save");
        processes.processes.clear();
        ui.shown.clear();
        auto a = Start(101);
        auto b = Start(102);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        ASSERT_TRUE(b->autosave->OnStartupRecovery());
        a->host.projectPath = "/proj/b/line.zrc";
        b->host.projectPath = "/proj/a/line.zrc";
        a->host.modified = b->host.modified = true;
        // Each opens its project, changes it and autosaves; then every five
        // minutes.
        for (const char* round : {"1", "2"}) {
            WriteBytes(a->autosave->GetAutosaveFileName(), std::string("A's work ") + round);
            a->autosave->UpdateAutosaveEntry();
            WriteBytes(b->autosave->GetAutosaveFileName(), std::string("B's work ") + round);
            b->autosave->UpdateAutosaveEntry();
        }
        processes.End(killA ? 101 : 102);

        auto c = Start(103);
        ui.answers = {MsgBox::IdYes};
        ASSERT_TRUE(c->autosave->OnStartupRecovery());
        ASSERT_EQ(ui.shown.size(), 1u);
        const std::string recovered = c->autosave->TakeRecoveredFile();
        EXPECT_EQ(ReadBytes(recovered), killA ? "A's work 2" : "B's work 2");
        // The one still running keeps its file and its entry.
        Instance& running = killA ? *b : *a;
        EXPECT_EQ(ReadBytes(running.autosave->GetAutosaveFileName()), killA ? "B's work 2" : "A's work 2");
        EXPECT_NE(running.autosave->GetAutosaveFileName(), recovered);
    }
}

// Another running instance with the same project file open, however its path
// is written; not one with another file of that name, one that crashed or
// one that closed it.
TEST_F(AutosaveTest, AProjectOpenInAnotherRunningInstanceIsTold) {
    std::filesystem::create_directories(data.Path() + "/proj/a");
    std::filesystem::create_directories(data.Path() + "/proj/b");
    const std::string line = data.Path() + "/proj/a/line.zrc";
    WriteBytes(line, "project");
    WriteBytes(data.Path() + "/proj/b/line.zrc", "project");
    auto a = Start(101);
    auto b = Start(102);
    a->autosave->OnStartupRecovery();
    b->autosave->OnStartupRecovery();
    a->host.projectPath = line;
    a->autosave->UpdateAutosaveEntry();

    struct Case {
        const char* what;
        std::string pathB;
        bool told;
    } cases[] = {
        {"the same file", line, true},
        {"the same file by another path", data.Path() + "/proj/b/../a//line.zrc", true},
        {"a file of the same name elsewhere", data.Path() + "/proj/b/line.zrc", false},
        {"no project file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        b->host.projectPath = c.pathB;
        b->autosave->UpdateAutosaveEntry();
        EXPECT_EQ(b->autosave->ProjectOpenElsewhere(), c.told);
    }
    EXPECT_FALSE(a->autosave->ProjectOpenElsewhere()) << "b has another project now";

    b->host.projectPath = line;
    const std::vector<ProcessInfo> running = processes.processes;
    processes.End(101); // a crashed
    EXPECT_FALSE(b->autosave->ProjectOpenElsewhere());
    processes.Run(101); // and the system gave its id to a later process
    EXPECT_FALSE(b->autosave->ProjectOpenElsewhere());
    processes.End(101);
    processes.Run(101, "qorven", 2000); // or to another user's
    EXPECT_FALSE(b->autosave->ProjectOpenElsewhere());
    processes.processes = running;
    EXPECT_TRUE(b->autosave->ProjectOpenElsewhere());
    a->autosave->RemoveAutosaveEntry(); // a closed
    EXPECT_FALSE(b->autosave->ProjectOpenElsewhere());
}

// Two instances open one project before either has registered in the list
// (both started with it on the command line): the one that opens it second
// says so, and neither takes the other for a crashed one.
TEST_F(AutosaveTest, AProjectOpenedBeforeStartUpIsTold) {
    std::filesystem::create_directories(data.Path() + "/proj");
    const std::string line = data.Path() + "/proj/line.zrc";
    WriteBytes(line, "project");
    auto a = Start(101);
    auto b = Start(102);
    a->host.projectPath = line;
    b->host.projectPath = line;
    a->autosave->UpdateAutosaveEntry();
    EXPECT_FALSE(a->autosave->ProjectOpenElsewhere());
    b->autosave->UpdateAutosaveEntry();
    EXPECT_TRUE(b->autosave->ProjectOpenElsewhere());
    a->autosave->OnStartupRecovery();
    b->autosave->OnStartupRecovery();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(a->autosave->ProjectOpenElsewhere());
    EXPECT_EQ(Pairs(List()),
              (std::vector<Pair>{{101, SaveFile("~line.zrc")}, {102, SaveFile("~line(2).zrc")}}));
}

// Ending without anyone to ask (a signal): work not saved stays in the file
// the entry names, for the next start to offer; without it the instance
// leaves nothing, as a close does.
TEST_F(AutosaveTest, EndingUnaskedKeepsOnlyUnsavedWork) {
    auto a = Start(101);
    a->autosave->OnStartupRecovery();
    WriteBytes(StampedFile(101), "autosaved");
    a->autosave->LeaveUnasked(false);
    EXPECT_TRUE(List().empty());
    EXPECT_FALSE(Exists(StampedFile(101)));
    auto b = Start(102);
    b->autosave->OnStartupRecovery();
    EXPECT_TRUE(ui.shown.empty()) << "nothing to recover";
}

} // namespace
} // namespace qv::test
