// Start-up recovery: registering in the shared list and offering the file of
// an instance that crashed, one per start.
#include "AutosaveTestSupport.h"

#include "platform/FileIdentity.h"

#include <chrono>

namespace qv::test {
namespace {

using Pair = std::pair<int32_t, std::string>;

TEST_F(AutosaveTest, AFirstStartMakesTheFolderAndAListOfOneEntry) {
    ASSERT_FALSE(std::filesystem::exists(data.Path() + "/save"));
    auto a = Start(101);
    EXPECT_TRUE(a->autosave->OnStartupRecovery());
    AutosaveEntry own{101, StampedFile(101)};
    own.mark = processes.MarkOf(101);
    own.workKnown = true; // no changes not saved, no project file
    own.copyWritten = false;
    own.recordCheck = ProjectRecordCheck(""); // no project to record
    EXPECT_EQ(ReadBytes(ListPath()), FormatAutosaveList({own}));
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
// killed one's file, naming its project. Yes hands the file to the open
// command and keeps the entry, marked as this instance's offer, until the
// file is taken; No sends the file to the trash with its entry; Cancel
// keeps both for the next start.
TEST_F(AutosaveTest, AKilledInstanceIsOfferedUntilRecoveredOrDiscarded) {
    struct Case {
        const char* what;
        int answer;
        bool entryStays;
        bool offeredAgain;
    } cases[] = {
        {"Yes", MsgBox::IdYes, true, false},
        {"No: discard", MsgBox::IdNo, false, false},
        {"Cancel: keep", MsgBox::IdCancel, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data.Path() + "/save");
        std::filesystem::remove_all(trash.Path() + "/files");
        ui.shown.clear();
        auto a = Start(101);
        auto b = Start(102);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        ASSERT_TRUE(b->autosave->OnStartupRecovery());
        b->host.projectPath = data.Path() + "/proj/line.zrc";
        b->host.modified = true;
        b->autosave->UpdateAutosaveEntry();
        EXPECT_TRUE(ui.shown.empty()) << "both run";
        WriteBytes(SaveFile("~line.zrc"), "autosaved");
        processes.End(102);

        auto c3 = Start(103);
        ui.answers = {c.answer};
        const std::string asked =
            Question(CanonicalPath(data.Path() + "/proj/line.zrc"), SaveFile("~line.zrc"));
        EXPECT_TRUE(c3->autosave->OnStartupRecovery());
        EXPECT_EQ(ui.shown, std::vector<std::string>{asked});
        EXPECT_EQ(ui.flags.back() & 0xF, unsigned(MsgBox::YesNoCancel));
        std::vector<Pair> expected{{101, StampedFile(101)}};
        if (c.entryStays) expected.push_back({102, SaveFile("~line.zrc")});
        expected.push_back({103, StampedFile(103)});
        EXPECT_EQ(Pairs(List()), expected);
        EXPECT_EQ(Exists(SaveFile("~line.zrc")), c.entryStays);
        EXPECT_EQ(InTrash("~line.zrc"), !c.entryStays);
        if (c.answer == MsgBox::IdYes) {
            EXPECT_EQ(c3->host.posted, std::vector<int32_t>{kOpenProjectCommand});
            EXPECT_TRUE(c3->autosave->IsRecovered());
            // The open command's chooser starts on the file, once.
            EXPECT_EQ(c3->autosave->TakeRecoveredFile(), SaveFile("~line.zrc"));
            EXPECT_EQ(c3->autosave->TakeRecoveredFile(), "");
            EXPECT_FALSE(c3->autosave->IsRecovered());
        } else {
            EXPECT_TRUE(c3->host.posted.empty());
            EXPECT_FALSE(c3->autosave->IsRecovered());
            EXPECT_EQ(c3->autosave->TakeRecoveredFile(), "");
        }
        // The instance goes on with its own file, not the crashed one's.
        EXPECT_EQ(c3->autosave->GetAutosaveFileName(), StampedFile(103));

        // A start while c3 holds the offer open (its chooser shows) does not
        // offer the file too; a start after a Cancel does.
        auto d = Start(104);
        ui.answers = {MsgBox::IdCancel};
        d->autosave->OnStartupRecovery();
        EXPECT_EQ(ui.shown.size(), c.offeredAgain ? 2u : 1u);
        processes.processes.clear();
    }
}

// The instance asking ends before it is answered (killed, or its chooser
// never returns): its offer dies with it, and the next start asks again.
TEST_F(AutosaveTest, AnOfferWhoseInstanceEndedIsMadeAgain) {
    WriteList({{201, SaveFile("~line.zrc")}});
    WriteBytes(SaveFile("~line.zrc"), "201's work");
    auto a = Start(301);
    ui.answers = {MsgBox::IdYes};
    a->autosave->OnStartupRecovery();
    ASSERT_EQ(ui.shown.size(), 1u);
    processes.End(301); // killed while its chooser shows

    auto b = Start(302);
    ui.answers = {MsgBox::IdCancel};
    b->autosave->OnStartupRecovery();
    EXPECT_EQ(ui.shown, std::vector<std::string>(2, Question("", SaveFile("~line.zrc"))));
    EXPECT_EQ(ReadBytes(SaveFile("~line.zrc")), "201's work");
}

// While one instance asks, another starts: it offers the next crashed
// entry, or nothing, never the file being offered.
TEST_F(AutosaveTest, AFileOnOfferIsNotOfferedBySecondInstance) {
    for (const bool second : {false, true}) {
        SCOPED_TRACE(second ? "a second crashed entry" : "one crashed entry");
        processes.processes.clear();
        ui.shown.clear();
        std::vector<AutosaveEntry> crashed{{201, SaveFile("~first.zrc")}};
        if (second) crashed.push_back({202, SaveFile("~second.zrc")});
        WriteList(crashed);
        WriteBytes(SaveFile("~first.zrc"), "1");
        WriteBytes(SaveFile("~second.zrc"), "2");
        // The newest copy is offered first, whatever the clock's steps.
        std::filesystem::last_write_time(
            SaveFile("~second.zrc"), std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
        auto a = Start(301);
        auto b = Start(302);
        ui.whileShown = [&] {
            ui.answers = {MsgBox::IdCancel, MsgBox::IdCancel};
            b->autosave->OnStartupRecovery();
        };
        a->autosave->OnStartupRecovery();
        // a's question, then b's, asked while a's is open.
        std::vector<std::string> asked{Question("", SaveFile("~first.zrc"))};
        if (second) asked.push_back(Question("", SaveFile("~second.zrc")));
        EXPECT_EQ(ui.shown, asked);
        EXPECT_EQ(List().size(), crashed.size() + 2) << "every crashed entry stays after Cancel";
    }
}

TEST_F(AutosaveTest, TwoCrashedEntriesAreOfferedAtTwoStarts) {
    WriteList({{201, SaveFile("~first.zrc")}, {202, SaveFile("~second.zrc")}});
    WriteBytes(SaveFile("~first.zrc"), "1");
    WriteBytes(SaveFile("~second.zrc"), "2");
    // The newest copy is offered first, whatever the clock's steps.
    std::filesystem::last_write_time(SaveFile("~second.zrc"),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    ui.answers = {MsgBox::IdYes, MsgBox::IdYes};

    auto a = Start(301);
    a->autosave->OnStartupRecovery();
    EXPECT_EQ(a->autosave->TakeRecoveredFile(), SaveFile("~first.zrc"));

    auto b = Start(302);
    b->autosave->OnStartupRecovery();
    EXPECT_EQ(b->autosave->TakeRecoveredFile(), SaveFile("~second.zrc"));

    auto c = Start(303);
    c->autosave->OnStartupRecovery();
    EXPECT_EQ(ui.shown.size(), 2u);
    EXPECT_FALSE(c->autosave->IsRecovered());
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{201, SaveFile("~first.zrc")},
                                                {202, SaveFile("~second.zrc")},
                                                {301, StampedFile(301)},
                                                {302, StampedFile(302)},
                                                {303, StampedFile(303)}}))
        << "both files wait for the open commands";
}

// Entries whose process does not run the program are crashed; their file is
// offered only when it can be opened, and an entry without one is dropped.
// An entry that records its process's user and start time is alive only
// while that very process runs: not a later process of the program that the
// system gave the same id, nor another user's.
TEST_F(AutosaveTest, WhichEntriesCountAsCrashed) {
    const ProcessMark recorded{FakeProcessList::kUser, 42};
    struct Case {
        const char* what;
        const char* runningName; // of process 201; null: not running
        ProcessMark entryMark;   // as the entry records it
        ProcessMark running;     // of process 201 (a zero start: a new one)
        bool fileExists;
        bool offered;
    } cases[] = {
        {"instance running", "qorven", {}, {}, true, false},
        {"process gone", nullptr, {}, {}, true, true},
        {"process gone, its file never written", nullptr, {}, {}, false, false},
        {"id taken by another program", "bash", {}, {}, true, true},
        {"the program under another name", "qorven-old", {}, {}, true, true},
        {"the program's name in capitals", "QORVEN", {}, {}, true, true},
        {"the very process running", "qorven", recorded, recorded, true, false},
        {"a later run of the program on its id",
         "qorven",
         recorded,
         {FakeProcessList::kUser, 43},
         true,
         true},
        {"another user's run of the program on its id", "qorven", recorded, {2000, 42}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processes.processes.clear();
        ui.shown.clear();
        std::filesystem::remove_all(data.Path() + "/save");
        AutosaveEntry entry{201, SaveFile("~old.zrc")};
        entry.mark = c.entryMark;
        WriteList({entry});
        if (c.fileExists) WriteBytes(SaveFile("~old.zrc"), "autosaved");
        if (c.runningName) processes.Run(201, c.runningName);
        if (c.running.Known())
            processes.processes.back() = {201, c.runningName, c.running.uid, c.running.startTime};
        ui.answers = {MsgBox::IdYes};

        auto a = Start(301);
        a->autosave->OnStartupRecovery();
        EXPECT_EQ(ui.shown.size(), c.offered ? 1u : 0u);
        EXPECT_EQ(a->autosave->IsRecovered(), c.offered);
        EXPECT_EQ(a->host.posted.size(), c.offered ? 1u : 0u);
        std::vector<Pair> expected;
        if (c.fileExists) expected.push_back({201, SaveFile("~old.zrc")});
        expected.push_back({301, StampedFile(301)});
        EXPECT_EQ(Pairs(List()), expected);
        EXPECT_EQ(a->autosave->GetAutosaveFileName(), StampedFile(301));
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
    EXPECT_EQ(ui.shown, std::vector<std::string>{Question("", SaveFile("~old.zrc"))});
}

// A crashed instance whose process id the new instance now has: its entry is
// not the new instance's own.
TEST_F(AutosaveTest, AnEntryLeftWithTheOwnProcessIdIsOffered) {
    WriteList({{301, SaveFile("~old.zrc")}});
    WriteBytes(SaveFile("~old.zrc"), "autosaved");
    ui.answers = {MsgBox::IdYes};
    auto a = Start(301);
    a->autosave->OnStartupRecovery();
    EXPECT_EQ(a->autosave->TakeRecoveredFile(), SaveFile("~old.zrc"));
    EXPECT_EQ(Pairs(List()), (std::vector<Pair>{{301, SaveFile("~old.zrc")}, {301, StampedFile(301)}}));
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

// A crashed instance's entry records whether its copy holds changes not
// saved, and whether its project had such changes. The copy is offered when
// it holds them (or when an older program made the entry and did not say);
// a copy without them goes to the trash unasked with its entry while the
// project file is as the instance last read or saved it, and is offered
// when that file changed since. When the copy is gone, or was written before
// changes the project had, the start says they are lost, naming the project
// (or, when its file could not be recorded, saying so) and the copy.
TEST_F(AutosaveTest, WhatACrashedInstanceLeftIsOfferedOrSaid) {
    std::filesystem::create_directories(data.Path() + "/proj");
    const std::string project = CanonicalPath(data.Path() + "/proj/line.zrc");
    WriteBytes(project, "project");
    struct Case {
        const char* what;
        bool workKnown;
        bool unsaved;
        bool copyExists;
        bool offered;
        bool saidLost;
        bool recorded = true; // the instance recorded its project file
        // The project had changes not saved that the copy lacks.
        bool changes = false;
        // The project file changed after the instance last read or saved it.
        bool projectChanged = false;
    } cases[] = {
        {"changes not saved", true, true, true, true, false},
        {"no changes since the project was read or saved", true, false, true, false, false},
        {"changes not saved, copy gone", true, true, false, false, true},
        {"changes not saved, copy gone, project file not recorded", true, true, false, false, true, false},
        {"no changes, copy gone", true, false, false, false, false},
        {"an older program's entry", false, false, true, true, false},
        {"an older program's entry, copy gone", false, false, false, false, false},
        {"changes the copy lacks", true, false, true, false, true, true, true},
        {"changes the copy lacks, project file changed since", true, false, true, true, true, true, true,
         true},
        {"no changes, project file changed since", true, false, true, true, false, true, false, true},
        {"changes, no copy", true, false, false, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processes.processes.clear();
        ui.shown.clear();
        std::filesystem::remove_all(data.Path() + "/save");
        std::filesystem::remove_all(trash.Path() + "/files");
        std::filesystem::remove_all(trash.Path() + "/info");
        AutosaveEntry entry{201, SaveFile("~line.zrc")};
        entry.workKnown = c.workKnown;
        entry.unsavedWork = c.unsaved;
        entry.unsavedChanges = c.changes;
        WriteBytes(project, "project");
        if (c.workKnown) entry.projectStamp = StampOfFile(project);
        if (c.projectChanged) WriteBytes(project, "saved by another program");
        WriteList({entry});
        if (c.recorded) WriteBytes(RecordFile(201), project);
        if (c.copyExists) WriteBytes(SaveFile("~line.zrc"), "201's work");
        const std::string asked = Question(project, SaveFile("~line.zrc"), c.projectChanged);
        ui.answers = {MsgBox::IdCancel};

        auto a = Start(301);
        ASSERT_TRUE(a->autosave->OnStartupRecovery());
        std::vector<std::string> shown;
        const std::string projectText =
            c.recorded ? QuotedPath(project) : ResourceString(kUnrecordedProjectText);
        if (c.saidLost)
            shown.push_back(FormatMessageArgs(c.copyExists ? kCopyLacksChangesText : kCopyMissingText,
                                              {projectText, QuotedPath(SaveFile("~line.zrc"))}));
        if (c.offered) shown.push_back(asked);
        EXPECT_EQ(ui.shown, shown);
        std::vector<Pair> expected;
        if (c.offered) expected.push_back({201, SaveFile("~line.zrc")});
        expected.push_back({301, StampedFile(301)});
        EXPECT_EQ(Pairs(List()), expected);
        EXPECT_EQ(InTrash("~line.zrc"), c.copyExists && !c.offered) << "a copy without work";
        EXPECT_EQ(Exists(RecordFile(201)), c.offered);
    }
}

// Several copies of one project, left by instances that crashed: the newest
// is offered first, each with its time, the next at the next start.
TEST_F(AutosaveTest, TheNewestCopyOfAProjectIsOfferedFirst) {
    std::filesystem::create_directories(data.Path() + "/proj");
    const std::string project = CanonicalPath(data.Path() + "/proj/line.zrc");
    WriteBytes(project, "project");
    std::vector<AutosaveEntry> entries{
        {201, SaveFile("~line.zrc")}, {202, SaveFile("~line(2).zrc")}, {203, SaveFile("~line(3).zrc")}};
    const int hoursAgo[] = {3, 1, 2};
    std::filesystem::create_directories(data.Path() + "/save");
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i].workKnown = entries[i].unsavedWork = true;
        entries[i].projectStamp = StampOfFile(project);
        WriteBytes(entries[i].path, "work");
        std::filesystem::last_write_time(entries[i].path, std::filesystem::file_time_type::clock::now() -
                                                              std::chrono::hours(hoursAgo[i]));
        WriteBytes(RecordFile(entries[i].pid), project);
    }
    WriteList(entries);
    const std::vector<std::string> asked{Question(project, SaveFile("~line(2).zrc")),
                                         Question(project, SaveFile("~line(3).zrc")),
                                         Question(project, SaveFile("~line.zrc"))};
    EXPECT_NE(asked[0], asked[1]) << "each says its time";
    ui.answers = {MsgBox::IdNo, MsgBox::IdNo, MsgBox::IdNo};
    for (int32_t pid : {301, 302, 303})
        ASSERT_TRUE(Start(pid)->autosave->OnStartupRecovery());
    EXPECT_EQ(ui.shown, asked);
}

} // namespace
} // namespace qv::test
