// Start-up recovery: registering in the shared list and offering the file of
// an instance that crashed, one per start.
#include "AutosaveTestSupport.h"

#include "platform/CodePage.h"

namespace qv::test {
namespace {

using Pair = std::pair<int32_t, std::string>;

std::vector<std::string> Question() {
    return {FromUtf8("上一次程序未正常结束,是否打开系统自动存储程序?")};
}

TEST_F(AutosaveTest, AFirstStartMakesTheFolderAndAListOfOneEntry) {
    ASSERT_FALSE(std::filesystem::exists(data.Path() + "/save"));
    auto a = Start(101);
    EXPECT_TRUE(a->autosave->OnStartupRecovery());
    EXPECT_EQ(ReadBytes(ListPath()), FormatAutosaveList({{101, StampedFile(101)}}));
    EXPECT_EQ(ReadBytes(ListPath()).size(), 1008u);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(a->sleeps.empty());
    EXPECT_FALSE(a->autosave->IsRecovered());
}

TEST_F(AutosaveTest, NothingHappensWhenTheProcessesCannotBeListed) {
    processes.fails = true;
    auto a = Start(101);
    EXPECT_FALSE(a->autosave->OnStartupRecovery()) << "no autosave timer";
    EXPECT_FALSE(std::filesystem::exists(data.Path() + "/save"));
}

// Two instances run, the second is killed; the next start asks once for the
// killed one's file and drops its entry, whatever the answer.
TEST_F(AutosaveTest, AKilledInstanceIsOfferedOnceWhateverTheAnswer) {
    for (int answer : {MsgBox::IdOk, MsgBox::IdCancel}) {
        SCOPED_TRACE(answer);
        std::filesystem::remove_all(data.Path() + "/save");
        ui.shown.clear();
        auto a = Start(101);
        auto b = Start(102);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        ASSERT_TRUE(b->autosave->OnStartupRecovery());
        EXPECT_TRUE(ui.shown.empty()) << "both run";
        WriteBytes(StampedFile(102), "autosaved");
        processes.End(102);

        auto c = Start(103);
        ui.answers = {answer};
        EXPECT_TRUE(c->autosave->OnStartupRecovery());
        EXPECT_EQ(ui.shown, Question());
        EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{101, StampedFile(101)}, {103, StampedFile(103)}}));
        if (answer == MsgBox::IdOk) {
            EXPECT_EQ(c->host.posted, std::vector<int32_t>{kOpenProjectCommand});
            EXPECT_TRUE(c->autosave->IsRecovered());
            // The open command's chooser starts on the file, once.
            EXPECT_EQ(c->autosave->TakeRecoveredFile(), StampedFile(102));
            EXPECT_EQ(c->autosave->TakeRecoveredFile(), "");
            EXPECT_FALSE(c->autosave->IsRecovered());
        } else {
            EXPECT_TRUE(c->host.posted.empty());
            EXPECT_FALSE(c->autosave->IsRecovered());
            EXPECT_EQ(c->autosave->TakeRecoveredFile(), "");
            // The instance goes on with its own file, not the crashed one's.
            EXPECT_EQ(c->autosave->GetAutosaveFileName(), StampedFile(103));
        }
        EXPECT_TRUE(Exists(StampedFile(102))) << "the offered file is kept";

        auto d = Start(104);
        d->autosave->OnStartupRecovery();
        EXPECT_EQ(ui.shown.size(), 1u) << "asked only once";
        processes.processes.clear();
    }
}

TEST_F(AutosaveTest, TwoCrashedEntriesAreOfferedAtTwoStarts) {
    WriteList({{201, SaveFile("~first.zrc")}, {202, SaveFile("~second.zrc")}});
    WriteBytes(SaveFile("~first.zrc"), "1");
    WriteBytes(SaveFile("~second.zrc"), "2");
    ui.answers = {MsgBox::IdOk, MsgBox::IdOk};

    auto a = Start(301);
    a->autosave->OnStartupRecovery();
    EXPECT_EQ(a->autosave->TakeRecoveredFile(), SaveFile("~first.zrc"));
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{202, SaveFile("~second.zrc")}, {301, StampedFile(301)}}));

    auto b = Start(302);
    b->autosave->OnStartupRecovery();
    EXPECT_EQ(b->autosave->TakeRecoveredFile(), SaveFile("~second.zrc"));
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{301, StampedFile(301)}, {302, StampedFile(302)}}));

    auto c = Start(303);
    c->autosave->OnStartupRecovery();
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_FALSE(c->autosave->IsRecovered());
}

// Entries whose process does not run the program are dropped; their file is
// offered only when it can be opened.
TEST_F(AutosaveTest, WhichEntriesCountAsCrashed) {
    struct Case {
        const char* what;
        const char* runningName; // of process 201; null: not running
        bool fileExists;
        bool offered;
    } cases[] = {
        {"instance running", "qorven", true, false},
        {"process gone", nullptr, true, true},
        {"process gone, its file never written", nullptr, false, false},
        {"id taken by another program", "bash", true, true},
        {"the program under another name", "qorven-old", true, true},
        {"the program's name in capitals", "QORVEN", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processes.processes.clear();
        ui.shown.clear();
        std::filesystem::remove_all(data.Path() + "/save");
        WriteList({{201, SaveFile("~old.zrc")}});
        if (c.fileExists) WriteBytes(SaveFile("~old.zrc"), "autosaved");
        if (c.runningName) processes.Run(201, c.runningName);
        ui.answers = {MsgBox::IdOk};

        auto a = Start(301);
        a->autosave->OnStartupRecovery();
        EXPECT_EQ(ui.shown.size(), c.offered ? 1u : 0u);
        EXPECT_EQ(a->autosave->IsRecovered(), c.offered);
        EXPECT_EQ(a->host.posted.size(), c.offered ? 1u : 0u);
        std::vector<Pair> expected;
        if (c.runningName && std::string(c.runningName) == "qorven")
            expected.push_back({201, SaveFile("~old.zrc")});
        expected.push_back({301, StampedFile(301)});
        EXPECT_EQ(Pairs(List()), expected);
        if (!c.offered) {
            EXPECT_EQ(a->autosave->GetAutosaveFileName(), StampedFile(301));
        }
    }
}

// Instances of other users (whose lists are elsewhere) or instances that
// could not register run without entries here; they hide no crashed entry.
TEST_F(AutosaveTest, InstancesWithoutEntriesHideNoCrashedEntry) {
    WriteList({{201, SaveFile("~old.zrc")}});
    WriteBytes(SaveFile("~old.zrc"), "autosaved");
    processes.Run(900);
    processes.Run(901);
    auto a = Start(301);
    a->autosave->OnStartupRecovery();
    EXPECT_EQ(ui.shown, Question());
}

// A crashed instance whose process id the new instance now has: its entry is
// not the new instance's own.
TEST_F(AutosaveTest, AnEntryLeftWithTheOwnProcessIdIsOffered) {
    WriteList({{301, SaveFile("~old.zrc")}});
    WriteBytes(SaveFile("~old.zrc"), "autosaved");
    ui.answers = {MsgBox::IdOk};
    auto a = Start(301);
    a->autosave->OnStartupRecovery();
    EXPECT_EQ(a->autosave->TakeRecoveredFile(), SaveFile("~old.zrc"));
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{301, StampedFile(301)}}));
}

// This instance counts as running even when its executable has another name.
TEST_F(AutosaveTest, TheOwnEntryIsNeverTakenForACrash) {
    WriteList({{201, SaveFile("~other.zrc")}});
    processes.Run(201);
    processes.Run(301, "renamed");
    Instance a(301, data.Path(), processes, trash.Path());
    a.autosave->OnStartupRecovery();
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(List().size(), 2u);
}

TEST_F(AutosaveTest, DamagedListsAtStartUp) {
    const std::string live = FormatAutosaveList({{201, SaveFile("~live.zrc")}});
    std::string hugeCount = live;
    hugeCount[3] = 0x7F; // 0x7F000001 entries promised, one present
    std::string unterminated = FormatAutosaveList({{202, ""}});
    std::fill(unterminated.begin() + 8, unterminated.end(), 'A');
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<Pair> after;
    } cases[] = {
        {"empty", "", {{301, StampedFile(301)}}},
        {"shorter than the count", "\x01\x00", {{301, StampedFile(301)}}},
        {"count beyond the file", hugeCount, {{201, SaveFile("~live.zrc")}, {301, StampedFile(301)}}},
        {"negative count", std::string("\xFF\xFF\xFF\xFF", 4) + live.substr(4), {{301, StampedFile(301)}}},
        {"name without its end", unterminated, {{301, StampedFile(301)}}},
    };
    processes.Run(201);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteList({});
        WriteBytes(ListPath(), c.bytes);
        auto a = Start(301);
        EXPECT_TRUE(a->autosave->OnStartupRecovery());
        EXPECT_EQ(Pairs(List()), c.after);
        EXPECT_TRUE(ui.shown.empty()) << "a damaged name is never offered";
        processes.End(301);
    }
}

} // namespace
} // namespace qv::test
