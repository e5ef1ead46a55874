// The autosave file's name and the timer's write of the open project.
#include "AutosaveTestSupport.h"

#include "document/ProjectDocument.h"
#include "platform/FileErrorText.h"
#include "support/FakeVorbix.h"

#include <cerrno>
#include <functional>

namespace qv::test {
namespace {

TEST_F(AutosaveTest, TheAutosaveNameFollowsTheProjectPath) {
    struct Case {
        const char* projectPath;
        std::string name;
    } cases[] = {
        {"/home/user/line.zrc", SaveFile("~line.zrc")},
        {"/line", SaveFile("~line")},
        {"relative/line.zrc", SaveFile("~line.zrc")},
        {"line.zrc", ""}, // no folder, no name
    };
    auto a = Start(101);
    for (const Case& c : cases) {
        a->host.projectPath = c.projectPath;
        EXPECT_EQ(a->autosave->GetAutosaveFileName(), c.name) << c.projectPath;
    }
}

TEST_F(AutosaveTest, AnUnsavedProjectKeepsItsTimeStampedName) {
    Instance a(101, data.Path(), processes, trash.Path());
    a.now.tm_mon = 0; // January
    a.now.tm_mday = 9;
    a.now.tm_hour = 23;
    a.now.tm_min = 0;
    a.now.tm_sec = 59;
    EXPECT_EQ(a.autosave->GetAutosaveFileName(), SaveFile("~0109230059.zrc"));
    a.now.tm_sec = 1;
    EXPECT_EQ(a.autosave->GetAutosaveFileName(), SaveFile("~0109230059.zrc")) << "made once";
    a.autosave->ClearAutosaveName(); // a new project
    EXPECT_EQ(a.autosave->GetAutosaveFileName(), SaveFile("~0109230001.zrc"));
}

class AutosaveStep : public AutosaveTest {
protected:
    void SetUp() override {
        instance = Start(101);
        ASSERT_EQ(doc.OnNewDocument(), 1);
        instance->host.doc = &doc;
    }

    ScopedFakeVorbix vorbix;
    ProjectDocument doc;
    std::unique_ptr<Instance> instance;
};

TEST_F(AutosaveStep, WritesTheWholeProjectToTheAutosaveFile) {
    instance->autosave->OnStartupRecovery();
    instance->autosave->AutosaveStep();
    ProjectDocument back;
    ProjectRecords records;
    ASSERT_EQ(back.ReadProjectFile(StampedFile(101), records), 1);
    EXPECT_EQ(back.programs.size(), doc.programs.size());
    EXPECT_EQ(doc.silentSave, 0);

    // Modified or not, every step writes again.
    std::filesystem::remove(StampedFile(101));
    instance->autosave->AutosaveStep();
    EXPECT_TRUE(Exists(StampedFile(101)));
}

TEST_F(AutosaveStep, NothingIsWrittenWhilePrintingOrWithoutAProject) {
    instance->autosave->OnStartupRecovery();
    instance->host.printing = true;
    instance->autosave->AutosaveStep();
    EXPECT_FALSE(Exists(StampedFile(101)));
    EXPECT_EQ(doc.silentSave, 0);

    instance->host.printing = false;
    instance->host.doc = nullptr;
    instance->autosave->AutosaveStep();
    EXPECT_FALSE(Exists(StampedFile(101)));
}

// A save folder that went is made again; a copy that cannot be written is
// said once, with the file and the reason, and again only after a write
// has succeeded. The writer's own message stays silent.
TEST_F(AutosaveStep, AFailedWriteIsSaidOnceWithItsReason) {
    // No start-up ran: the save folder does not exist.
    instance->autosave->AutosaveStep();
    EXPECT_TRUE(Exists(StampedFile(101)));
    EXPECT_TRUE(ui.shown.empty());
    const std::string said =
        FormatMessageArgs(kAutosaveNotWrittenText, {QuotedPath(StampedFile(101)), FileErrorReason(EISDIR)});
    // A folder where the copy goes: no file can take its place.
    auto block = [&] {
        std::filesystem::remove(StampedFile(101));
        std::filesystem::create_directory(StampedFile(101));
    };
    struct Step {
        const char* what;
        std::function<void()> before;
        std::vector<std::string> shown;
    } steps[] = {
        {"the copy cannot be written", block, {said}},
        {"nor at the next step", [] {}, {}},
        {"written again", [&] { std::filesystem::remove(StampedFile(101)); }, {}},
        {"and then not", block, {said}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ui.shown.clear();
        step.before();
        instance->autosave->AutosaveStep();
        EXPECT_EQ(ui.shown, step.shown);
        EXPECT_EQ(doc.silentSave, 0);
    }
}

// The copy of a project whose name has 254 bytes (the copy's has 255) goes
// to the trash at a save, under a name the trash can record, with nothing
// left in the autosave folder.
TEST_F(AutosaveStep, TheCopyOfALongProjectNameGoesToTheTrash) {
    instance->autosave->OnStartupRecovery();
    const std::string name = std::string(250, 'n') + ".zrc";
    instance->host.projectPath = data.Path() + "/" + name;
    instance->host.modified = true;
    instance->autosave->AutosaveStep();
    const std::string copy = SaveFile("~" + name);
    ASSERT_TRUE(Exists(copy));
    instance->host.modified = false;
    instance->autosave->ProjectSaved();
    EXPECT_FALSE(Exists(copy));
    EXPECT_TRUE(ui.shown.empty());
    std::vector<std::string> trashed;
    for (const auto& file : std::filesystem::directory_iterator(trash.Path() + "/files"))
        trashed.push_back(file.path().filename().string());
    ASSERT_EQ(trashed.size(), 1u);
    EXPECT_FALSE(ReadBytes(trash.Path() + "/files/" + trashed[0]).empty());
}

// A copy the trash does not take goes for good once the project is saved,
// rather than staying in the folder without an entry, never offered nor
// removed; one that cannot be deleted either is said, with the reason.
TEST_F(AutosaveStep, ACopyTheTrashDoesNotTakeIsDeletedOrSaid) {
    instance->autosave->OnStartupRecovery();
    instance->host.projectPath = data.Path() + "/line.zrc";
    const std::string copy = SaveFile("~line.zrc");
    // A file where the trash keeps its items: nothing goes into it.
    std::filesystem::create_directories(trash.Path());
    WriteBytes(trash.Path() + "/files", "not a folder");
    struct Case {
        const char* what;
        std::function<void()> copyIs;
        std::vector<std::string> shown;
    } cases[] = {
        {"a file",
         [&] {
             instance->host.modified = true;
             instance->autosave->AutosaveStep();
         },
         {}},
        {"a folder holding a file",
         [&] {
             std::filesystem::create_directory(copy);
             WriteBytes(copy + "/inside", "x");
         },
         {FormatMessageArgs(kCopyNotRemovedText, {QuotedPath(copy), FileErrorReason(EISDIR)})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.copyIs();
        ASSERT_TRUE(std::filesystem::exists(copy));
        ui.shown.clear();
        instance->host.modified = false;
        instance->autosave->ProjectSaved();
        EXPECT_EQ(ui.shown, c.shown);
        EXPECT_EQ(std::filesystem::exists(copy), !c.shown.empty());
    }
}

} // namespace
} // namespace qv::test
