// The open project held while a program read runs on the online worker, as
// the main window holds it: the main thread, in the part of the UI thread,
// dispatches through the frame's command router the commands that change or
// write the project, updates every menu command's state as the idle tick
// does, and runs an autosave step, all while the read is halfway through.
// Each is refused or waits; afterwards the project holds the controller's
// programs whole and the autosave that waited writes them.
#include "app/ProjectHold.h"
#include "app/FakeFrameWindow.h"
#include "app/FrameMenuTable.h"
#include "app/MainFrame.h"
#include "core/services/CVorbixLib.h"
#include "document/ProjectDocument.h"
#include "link/ProgramReadTransfer.h"
#include "link/ProgramTransferSupport.h"
#include "link/ProgramWriteTransfer.h"
#include "link/RoadRunner.h"
#include "link/TestProjects.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/CommandRouter.h"
#include "support/FakeController.h"
#include "support/FrameGate.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/WaitGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// Posted work waits in a queue for the main thread, as the shell's event
// loop holds it for the UI thread.
class QueuedPostUiServices : public ScriptedUiServices {
public:
    void PostToUiThread(std::function<void()> fn) override {
        std::lock_guard lock(m_mutex);
        m_posted.push_back(std::move(fn));
        m_arrived.notify_all();
    }
    // Runs what was posted, waiting up to wait for the first piece.
    void RunPosted(std::chrono::milliseconds wait) {
        std::deque<std::function<void()>> posted;
        {
            std::unique_lock lock(m_mutex);
            m_arrived.wait_for(lock, wait, [this] { return !m_posted.empty(); });
            posted.swap(m_posted);
        }
        for (auto& fn : posted)
            fn();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::function<void()>> m_posted;
};

std::string ProjectFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every command id of the frame's menus, the project's and the tree's.
std::set<uint32_t> FrameMenuCommandIds() {
    std::set<uint32_t> ids;
    std::function<void(const std::vector<MenuEntry>&)> collect = [&](const std::vector<MenuEntry>& entries) {
        for (const MenuEntry& entry : entries) {
            if (entry.id != 0) ids.insert(entry.id);
            collect(entry.children);
        }
    };
    for (int32_t menu : {128, 129, 132, 216, 272})
        collect(FrameMenu(menu));
    return ids;
}

class ProjectHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseProgramTransferEnvironment();
        ReplaceVorbixLib(nullptr);
        frame.RegisterCommands(frameMap);
        frame.RegisterDocumentCommands(documentMap);
        // The display switch, which the window registers: it saves and
        // rewrites the project's texts.
        frameMap.OnCommand(FrameCommand::DisplaySwitch, [this] { ++displaySwitches; });
        frameMap.OnUpdate(FrameCommand::DisplaySwitch, [](CommandUi& ui) { ui.Enable(true); });
        HoldProjectWhileRunning(frame, runner, frameMap, documentMap);
        router.SetTarget(CommandLevel::MainFrame, &frameMap);
        router.SetTarget(CommandLevel::Document, &documentMap);
        // The editor's commands, as a view that has the focus puts them in.
        viewMap.OnCommand(kViewEditCommand, [this] { ++viewEdits; });
        router.SetTarget(CommandLevel::View, &viewMap);
    }
    void TearDown() override {
        if (fake) fake->Stop();
        frame.Online().DropLink();
    }

    void Connect() {
        OnlineState& online = frame.Online();
        ASSERT_TRUE(peer.Open(Transport::Pty));
        fake = std::make_unique<FakeController>(peer.Channel());
        fake->SetFamily(online.ModelFamily());
        fake->SetModelCode(uint16_t(frame.GetModelCode()));
        fake->Start();
        online.station = 1;
        // The fake waits at the gate for the main thread: the reply time-out
        // leaves it the time.
        ASSERT_EQ(
            online.EnsureLink()->InitComm(peer.PortName(), 115200, 8, 0, 1.0f, 2 * kWaitGuardMs, 2048, 2048),
            1);
        online.connected = true;
    }

    // Runs what the worker posted until its command has ended (bounded).
    void FinishRun() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitGuardMs);
        while (runner.Running() && std::chrono::steady_clock::now() < deadline)
            ui.RunPosted(50ms);
        ASSERT_FALSE(runner.Running()) << "the read did not end";
    }

    static constexpr uint32_t kViewEditCommand = 57635; // cut
    QueuedPostUiServices ui;
    TempDir dir;
    FakeFrameWindow window;
    MainFrame frame{window, dir.Path()};
    CommandMap frameMap, documentMap, viewMap;
    int32_t displaySwitches = 0;
    CommandRouter router;
    int viewEdits = 0;
    TransportPeer peer;
    std::unique_ptr<FakeController> fake;
    ScriptedTransferPrompt prompt;
    TransferProgress progress{[](const ProgressUpdate&) {}};
    // Used by the fake's thread until the fake stops, after the test body.
    FrameGate gate;
    int codeReads = 0;
    // Declared last: it goes first, waiting for its worker, which uses the
    // frame's document and link.
    RoadRunner runner;
};

TEST_F(ProjectHoldTest, CommandsAndAutosaveWaitWhileAReadFillsTheOpenProject) {
    // The controller holds three programs the open project does not have.
    ProjectDocument written;
    written.programCapacity = 8000;
    AddTestProgram(written, ProgramKind::IL, "fill", {"LD X000", "OUT Y000", "MOV K10 D0"});
    AddTestProgram(written, ProgramKind::IL, "alarm", {"LD M0", "OUT T0 K100"});
    std::vector<std::string> longProgram;
    for (int32_t i = 0; i < 150; ++i) // several read blocks
        longProgram.push_back(i % 2 == 0 ? "LD X001" : "OUT Y001");
    AddTestProgram(written, ProgramKind::IL, "count", longProgram);
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> texts;
    for (ProgramEntry& entry : written.programs) {
        names.push_back(entry.name);
        texts.push_back(CompiledTexts(entry));
    }

    frame.OnFileNew();
    ProjectDocument* doc = frame.GetProjectDoc();
    ASSERT_NE(doc, nullptr);
    window.insertName = "local";
    window.caret = TreeData::FirstProgram;
    ASSERT_TRUE(router.Execute(FrameCommand::InsertProgram));
    ASSERT_EQ(doc->programs.size(), 2u);
    const std::string path = dir.Path() + "/line.zrc";
    ui.saveFiles = {path};
    ASSERT_TRUE(frame.SaveProject());
    const std::string savedBytes = ProjectFileBytes(path);
    ASSERT_FALSE(savedBytes.empty());
    ui.saveRequests.clear();
    const std::string autosaveFile = frame.Autosave().GetAutosaveFileName();
    std::filesystem::create_directories(std::filesystem::path(autosaveFile).parent_path());

    ASSERT_NO_FATAL_FAILURE(Connect());
    ProgramWriteOptions options;
    options.projectPassword.readAllowed = 1;
    options.flashSaveStep = 1ms;
    ASSERT_EQ(WriteProgramToPlc(written, frame.Online(), options, prompt, progress), 1)
        << TransferErrorText(written);

    // The gate closes at the second block of program code read.
    fake->SetArrival([&](const FakeController::Frame& arrived) {
        if (arrived.Function() == 0x66 && ++codeReads == 2) gate.Reached();
    });
    int32_t readResult = -1;
    OnlineState& online = frame.Online();
    ASSERT_TRUE(runner.Start<int32_t>(
        [doc, &online, this] { return ReadProgramsFromPlc(*doc, online, prompt, progress); },
        [&readResult](int32_t result) { readResult = result; }));
    ASSERT_TRUE(gate.WaitReached()) << "the read did not reach its code";
    ASSERT_TRUE(frame.ProjectHeld());

    // What the idle tick does first: the view's commands leave the router.
    EXPECT_TRUE(UpdateProjectHold(frame, router));
    EXPECT_FALSE(router.Execute(kViewEditCommand));
    EXPECT_EQ(viewEdits, 0);

    // Then it updates every menu command: nothing that changes or writes
    // the project is enabled, and no update function reads the project the
    // worker is filling.
    const std::set<uint32_t> menuIds = FrameMenuCommandIds();
    ASSERT_FALSE(menuIds.empty());
    std::map<uint32_t, CommandState> states;
    for (uint32_t id : menuIds)
        states[id] = router.Query(id);

    namespace Doc = DocumentCommandId;
    using namespace FrameCommand;
    // Each with what its dialog would answer, had it been asked.
    window.insertName = "inserted";
    ui.saveFiles = {dir.Path() + "/other.zrc"};
    ui.openFiles = {path};
    const struct {
        const char* name;
        uint32_t id;
    } refused[] = {
        {"new", FileNew},
        {"open", FileOpen},
        {"close", FileClose},
        {"save", FileSave},
        {"save as", FileSaveAs},
        {"save (application)", AppSave},
        {"recent project", RecentFirst},
        {"import program", ImportProgram},
        {"insert program", InsertProgram},
        {"delete program", DeleteProgram},
        {"rename program", RenameProgram},
        {"ladder to IL", LadderToIL},
        {"IL to ladder", ILToLadder},
        {"compile", Compile},
        {"batch comments", BatchComments},
        {"parameters", Parameters},
        {"new table", NewTable},
        {"delete table", DeleteTable},
        {"compile all", uint32_t(Doc::CompileAll)},
        {"error check", uint32_t(Doc::ErrorCheck)},
        {"purge comments", uint32_t(Doc::PurgeComments)},
        {"find", uint32_t(Doc::Find)},
        {"find (alternate key)", uint32_t(Doc::FindAlternate)},
        {"replace", uint32_t(Doc::Replace)},
        {"find in a list", uint32_t(Doc::ListFind)},
        {"password wizard", uint32_t(Doc::PasswordWizard)},
        {"display switch", DisplaySwitch},
    };
    for (const auto& command : refused) {
        SCOPED_TRACE(command.name);
        // The program to delete or rename is under the tree's caret.
        window.caret = TreeData::FirstProgram + 1;
        EXPECT_FALSE(router.Query(command.id).enabled);
        EXPECT_FALSE(router.Execute(command.id));
        if (states.count(command.id)) {
            EXPECT_FALSE(states[command.id].enabled);
        }
    }
    // Reached without the router (a hot key, the tree's double click), the
    // handlers refuse as well.
    frame.OnFileSave();
    frame.OnFileSaveAs();
    frame.OnInsertProgram();
    frame.OnDeleteProgram();
    frame.OnFileClose();
    EXPECT_TRUE(ui.saveRequests.empty());
    EXPECT_EQ(frame.GetProjectDoc(), doc);
    EXPECT_EQ(displaySwitches, 0);

    // The timer's autosave waits for the project.
    frame.Autosave().AutosaveStep();
    EXPECT_TRUE(frame.Autosave().AutosaveWaiting());
    EXPECT_FALSE(std::filesystem::exists(autosaveFile));
    // While held, the idle tick leaves it waiting.
    EXPECT_TRUE(UpdateProjectHold(frame, router));
    EXPECT_TRUE(frame.Autosave().AutosaveWaiting());

    gate.Open();
    ASSERT_NO_FATAL_FAILURE(FinishRun());
    fake->SetArrival(nullptr);
    EXPECT_EQ(readResult, 1) << TransferErrorText(*doc);

    // Free again: the idle tick makes the autosave that waited.
    EXPECT_FALSE(UpdateProjectHold(frame, router));
    EXPECT_FALSE(frame.Autosave().AutosaveWaiting());
    ASSERT_EQ(frame.GetProjectDoc(), doc);
    std::vector<std::string> readNames;
    for (ProgramEntry& entry : doc->programs)
        readNames.push_back(entry.name);
    EXPECT_EQ(readNames, names);
    for (size_t i = 0; i < doc->programs.size() && i < texts.size(); ++i)
        EXPECT_EQ(CompiledTexts(doc->programs[i]), texts[i]) << names[i];
    EXPECT_EQ(ProjectFileBytes(path), savedBytes) << "the project file was written during the read";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/other.zrc"));
    ProjectDocument autosaved;
    ProjectRecords records;
    ASSERT_EQ(autosaved.ReadProjectFile(autosaveFile, records), 1);
    std::vector<std::string> autosavedNames;
    for (const ProgramEntry& entry : autosaved.programs)
        autosavedNames.push_back(entry.name);
    EXPECT_EQ(autosavedNames, names);

    // And the commands are open again.
    EXPECT_TRUE(router.Query(FrameCommand::FileSave).enabled);
    EXPECT_TRUE(router.Execute(FrameCommand::FileSave));
    EXPECT_NE(ProjectFileBytes(path), savedBytes);
}

} // namespace
} // namespace qv::test
