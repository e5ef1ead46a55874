// The display switch in the real window, in the traditional Chinese
// interface: a GBK project from the simplified interface shows its texts as
// they were written, in simplified characters, until View >
// Traditional/Simplified Chinese Display shows them in traditional
// characters and moves the project into Big5; the next switch gives the
// project back as it was.
// Screenshots display-switch_before, _after and _after-two; the print and
// file dialogs beside the program's own window in display-switch_print-dialog
// and display-switch_file-dialog.
#include "MainWindowFixture.h"
#include "app/ProjectTree.h"
#include "app/ui/QtTranslations.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/CDeviceCommentStore.h"
#include "document/DeviceValueTable.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/EditorView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/TextCodec.h"
#include "support/ProjectFileMark.h"
#include "support/SampleProjectTexts.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QApplication>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

#include <functional>

namespace qv::test {
namespace {

using namespace sample;

constexpr uint32_t kDisplaySwitchCommand = 33007;
constexpr uint32_t kUndoCommand = 57643;
constexpr uint32_t kBatchCommentsCommand = 32804;
constexpr uint32_t kImportCommentsCommand = 33013;
constexpr uint32_t kClearCommentsCommand = 33015;

// The interface language is set before the window is made.
struct TraditionalInterface {
    InterfaceLanguageScope language{GlossiaTraditionalChinese};
};

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class DisplaySwitchWindow : public TraditionalInterface, public MainWindowTest<NewProjectFrame<1>> {
protected:
    // The real ladder editor, whose undo history and painting are looked at.
    void SetUp() override {
        RegisterLadderEditor();
        MainWindowTest::SetUp();
    }
    void TearDown() override { RegisterEditorView(ViewKind::Ladder, {}); }
    // The text of the project tree's item with that item data.
    std::string TreeText(int32_t data) {
        const QTreeWidgetItem* item = window.ProjectTree()->FindItemByData(data);
        return item ? window.ProjectTree()->GetItemText(item) : std::string();
    }
    // Writes and opens a ladder project of the simplified interface: its
    // program name, a block comment, X001's comment and a value table.
    void OpenSimplifiedProject() {
        const std::string path = dir.File("plant.zrc");
        {
            // Written by the simplified interface, whose file names GBK.
            SetSystemCodePage(CodePage::Gbk936);
            ProjectDocument written;
            ASSERT_EQ(written.textCodePage, CodePage::Gbk936);
            written.mainProgramKind = ProgramKind::Ladder;
            ASSERT_TRUE(written.OnNewDocument());
            written.programs[0].name = std::string(kConveyor.simplified);
            auto& ladder = static_cast<CLadderProgram&>(*written.programs[0].program);
            ASSERT_EQ(ladder.InsertBlockComment(0, std::string(kConveyorStart.simplified)), 1);
            written.GetDeviceComments().SetComment("X001", std::string(kEmergencyStop.simplified));
            ProjectRecords records;
            records.valueTables = {DeviceValueTable{
                std::string(kTemperatureTable.simplified), ValueTableKind::D, 0, 9, 0, 0, {}}};
            records.valueTables[0].values.assign(10, 0);
            const int32_t wrote = written.WriteProjectFile(path, records);
            SetSystemCodePage(CodePage::Big5_950);
            ASSERT_EQ(wrote, 1);
        }
        ASSERT_TRUE(window.Frame().OpenProject(path));
        QApplication::processEvents();
    }
    CLadderProgram& Ladder() {
        return static_cast<CLadderProgram&>(*window.Frame().GetProjectDoc()->programs[0].program);
    }
    // Whether a row of the ladder program holds the comment text.
    bool HoldsComment(const std::string& text) {
        for (const auto& row : Ladder().rows)
            if (row->blockCommentText.find(text) != std::string::npos) return true;
        return false;
    }
    void Switch() {
        ui.answers = {MsgBox::IdNo};
        ASSERT_TRUE(window.RunCommand(kDisplaySwitchCommand));
        QApplication::processEvents();
    }
};

TEST_F(DisplaySwitchWindow, ASimplifiedProjectReadsInTraditionalCharactersAndComesBack) {
    OpenSimplifiedProject();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), kConveyor.simplified) << "never garbled";
    EXPECT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Gbk936);
    SaveScreenshot(window, QStringLiteral("display-switch_before"));

    Switch();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), std::string(kConveyor.traditional));
    EXPECT_NE(TreeText(TreeData::FirstElementTable).find(std::string(kTemperatureTable.traditional)),
              std::string::npos)
        << TreeText(TreeData::FirstElementTable);
    EXPECT_TRUE(HoldsComment(std::string(kConveyorStart.traditional)));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X001"),
              std::string(kEmergencyStop.traditional));
    EXPECT_TRUE(window.Frame().IsModified());
    EXPECT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Big5_950);
    SaveScreenshot(window, QStringLiteral("display-switch_after"));

    Switch();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), kConveyor.simplified);
    EXPECT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Gbk936);
    EXPECT_TRUE(HoldsComment(std::string(kConveyorStart.simplified)));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X001"),
              std::string(kEmergencyStop.simplified));
    SaveScreenshot(window, QStringLiteral("display-switch_after-two"));
}

// A comment pasted in traditional characters into the simplified project
// before any switch: the save puts it into the file in GBK with its
// characters, asking nothing (GBK holds them); read again, the switch shows
// it as it was pasted, beside the project's own texts.
TEST_F(DisplaySwitchWindow, ACommentPastedBeforeTheSwitchReadsAsPasted) {
    OpenSimplifiedProject();
    const std::string pasted = "啟動暫停警報";
    window.Frame().GetProjectDoc()->GetDeviceComments().SetComment("X002", pasted);
    window.Frame().MarkProjectModified();
    ui.shown.clear();
    ASSERT_TRUE(window.Frame().SaveProject());
    EXPECT_TRUE(ui.shown.empty());
    ASSERT_TRUE(window.Frame().OpenProject(dir.File("plant.zrc")));
    QApplication::processEvents();
    const CDeviceCommentStore& comments = window.Frame().GetProjectDoc()->GetDeviceComments();
    EXPECT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Gbk936);
    EXPECT_EQ(comments.GetComment("X002"), pasted);

    Switch();
    EXPECT_EQ(comments.GetComment("X002"), pasted);
    EXPECT_EQ(comments.GetComment("X001"), std::string(kEmergencyStop.traditional));
    EXPECT_EQ(TreeText(TreeData::FirstProgram), std::string(kConveyor.traditional));
}

// File > Open of a file of another writer whose one comment does not tell
// its code page asks once, the comment shown in both readings (this
// interface's first); Cancel opens nothing and the open project stays, an
// answer opens the file read in that code page.
TEST_F(DisplaySwitchWindow, AFileThatDoesNotTellItsCodePageAsksAtTheOpen) {
    OpenSimplifiedProject();
    ProjectDocument* open = window.Frame().GetProjectDoc();
    const std::string path = dir.File("short.zrc");
    {
        ProjectDocument written;
        written.textCodePage = CodePage::Big5_950;
        ASSERT_TRUE(written.AddProgram(0, "main", ProgramKind::Ladder));
        written.GetDeviceComments().SetComment("X000", kMotorSpeed.traditional);
        ProjectRecords records;
        records.printSettings.szHeader = records.printSettings.szFooter = {"Plant", "", ""};
        ASSERT_EQ(written.WriteProjectFile(path, records), 1);
        ForgetTextCodePageMark(path);
    }
    const std::string big5 = FromUtf8(kMotorSpeed.traditional, CodePage::Big5_950);
    const std::string question = Format(ResourceString(64477).c_str(), "Big5", kMotorSpeed.traditional, "GBK",
                                        DecodeText(big5, CodePage::Gbk936).c_str(), "Big5", "GBK");
    ui.shown.clear();
    ui.openFiles = {path};
    ui.answers = {MsgBox::IdCancel};
    window.RunCommand(FrameCommand::FileOpen);
    QApplication::processEvents();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(window.Frame().GetProjectDoc(), open) << "Cancel opens nothing";
    EXPECT_EQ(TreeText(TreeData::FirstProgram), kConveyor.simplified);

    ui.shown.clear();
    ui.openFiles = {path};
    ui.answers = {MsgBox::IdYes};
    ASSERT_TRUE(window.RunCommand(FrameCommand::FileOpen));
    QApplication::processEvents();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question}) << "asked once";
    ASSERT_NE(window.Frame().GetProjectDoc(), open);
    EXPECT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Big5_950);
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X000"),
              kMotorSpeed.traditional);
    EXPECT_EQ(SystemCodePage(), CodePage::Big5_950);
}

// After the switch the project is Big5's: a comment typed in simplified
// characters it lacks makes File > Save ask. No writes them in their
// traditional form, which the window then shows; Yes saves the whole
// project in GBK, the comment as it was typed.
TEST_F(DisplaySwitchWindow, TheSaveAsksAboutATypedTextTheProjectsCodePageLacks) {
    for (const int answer : {MsgBox::IdNo, MsgBox::IdYes}) {
        SCOPED_TRACE(answer);
        OpenSimplifiedProject();
        Switch();
        ASSERT_EQ(window.Frame().GetProjectDoc()->textCodePage, CodePage::Big5_950);
        window.Frame().GetProjectDoc()->GetDeviceComments().SetComment("X002", "马达运转");
        window.Frame().MarkProjectModified();
        ui.shown.clear();
        ui.answers = {answer};
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileSave));
        QApplication::processEvents();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_NE(ui.shown[0].find("马达运转"), std::string::npos) << ui.shown[0];
        EXPECT_FALSE(window.Frame().IsModified());
        const bool folded = answer == MsgBox::IdNo;
        EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X002"),
                  folded ? "馬達運轉" : "马达运转");
        ProjectDocument saved;
        ProjectRecords records;
        ASSERT_EQ(saved.ReadProjectFile(dir.File("plant.zrc"), records), 1);
        EXPECT_EQ(saved.textCodePage, folded ? CodePage::Big5_950 : CodePage::Gbk936);
        EXPECT_EQ(saved.GetDeviceComments().GetComment("X002"), folded ? "馬達運轉" : "马达运转");
        EXPECT_EQ(saved.GetDeviceComments().GetComment("X001"), kEmergencyStop.traditional);
    }
}

// The undo history held the comment rows as they were before the switch.
TEST_F(DisplaySwitchWindow, UndoAfterTheSwitchNeverBringsBackATextAsItWas) {
    OpenSimplifiedProject();
    auto* view = window.findChild<CLadderView*>();
    ASSERT_TRUE(view);
    view->ClearUndoHistory();
    view->TakeUndoSnapshot();
    ASSERT_EQ(Ladder().InsertBlockComment(0, "later"), 1);
    view->TakeUndoSnapshot();

    Switch();
    window.RunCommand(kUndoCommand);
    QApplication::processEvents();
    EXPECT_FALSE(HoldsComment(std::string(kConveyorStart.simplified)));
    EXPECT_TRUE(HoldsComment(std::string(kConveyorStart.traditional)));

    // The next switch converts each text once.
    Switch();
    EXPECT_TRUE(HoldsComment(std::string(kConveyorStart.simplified)));
}

// The ladder reads device comments as it paints: a change in the batch
// comments dialog has it paint again once the dialog closes.
TEST_F(DisplaySwitchWindow, TheLadderRepaintsItsCommentsAfterTheBatchCommentsDialog) {
    OpenSimplifiedProject();
    auto* view = window.findChild<CLadderView*>();
    ASSERT_TRUE(view);
    PaintCounter counter;
    view->viewport()->installEventFilter(&counter);
    QApplication::processEvents();
    bool closed = false;
    QTimer::singleShot(0, [&] {
        window.Frame().GetProjectDoc()->GetDeviceComments().SetComment(
            "X001", std::string(kEmergencyStopButton.traditional));
        if (QWidget* dialog = QApplication::activeModalWidget()) closed = dialog->close();
        counter.paints = 0;
    });
    window.RunCommand(kBatchCommentsCommand);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints > 0; }, 5000));
    view->viewport()->removeEventFilter(&counter);
}

// A view that counts the times it was told the comments changed.
class CommentCountingView : public QWidget, public EditorView {
public:
    explicit CommentCountingView(QWidget* parent) : QWidget(parent) {}
    int32_t Kind() const override { return ViewKind::IL; }
    void ShowDeviceCommentsAnew() override { ++shown; }
    int shown = 0;
};

// Children of the frame can stand side by side (tiled or cascaded): the one
// that is not active shows the changed comments too.
TEST_F(DisplaySwitchWindow, EveryEditorWindowShowsTheChangedComments) {
    CommentCountingView* counting = nullptr;
    RegisterEditorView(ViewKind::IL, [&](EditorHost&, QWidget* parent) -> QWidget* {
        counting = new CommentCountingView(parent);
        return counting;
    });
    OpenSimplifiedProject();
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::IL));
    ASSERT_TRUE(counting);
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::Ladder)) << "the ladder window active again";
    auto* ladder = window.findChild<CLadderView*>();
    ASSERT_TRUE(ladder);
    const int before = counting->shown;
    QTimer::singleShot(0, [] {
        if (QWidget* dialog = QApplication::activeModalWidget()) dialog->close();
    });
    window.RunCommand(kBatchCommentsCommand);
    EXPECT_GT(counting->shown, before);
    // So do an import of a comment file and a clear of the comments, each an
    // edit of the project.
    const std::string path = dir.File("comments.csv");
    ASSERT_TRUE(WriteFileAtomically(path, "X1,'stop\r\n"));
    struct Change {
        uint32_t command;
        std::function<void()> answer;
    };
    const Change changes[] = {
        {kImportCommentsCommand, [&] { ui.openFiles = {path}; }},
        {kClearCommentsCommand, [&] { ui.answers = {MsgBox::IdYes}; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.command);
        window.Frame().SetModified(false);
        const int shownBefore = counting->shown;
        change.answer();
        ASSERT_TRUE(window.RunCommand(change.command));
        EXPECT_GT(counting->shown, shownBefore);
        EXPECT_TRUE(window.Frame().IsModified());
    }
    RegisterEditorView(ViewKind::IL, {});
}

// The ladder window's history held the comment rows as they were; another
// window was active when the switch ran.
TEST_F(DisplaySwitchWindow, UndoInAWindowThatWasNotActiveNeverBringsBackATextAsItWas) {
    RegisterEditorView(ViewKind::IL, [](EditorHost&, QWidget* parent) -> QWidget* {
        return new CommentCountingView(parent);
    });
    OpenSimplifiedProject();
    auto* ladder = window.findChild<CLadderView*>();
    ASSERT_TRUE(ladder);
    ladder->ClearUndoHistory();
    ladder->TakeUndoSnapshot();
    ASSERT_EQ(Ladder().InsertBlockComment(0, "later"), 1);
    ladder->TakeUndoSnapshot();
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::IL));
    ASSERT_NE(window.ActiveView(), static_cast<EditorView*>(ladder));

    Switch();
    ASSERT_TRUE(window.CreateEditorFrame(ViewKind::Ladder)) << "the ladder window active again";
    window.RunCommand(kUndoCommand);
    QApplication::processEvents();
    EXPECT_FALSE(HoldsComment(std::string(kConveyorStart.simplified)));
    EXPECT_TRUE(HoldsComment(std::string(kConveyorStart.traditional)));
    RegisterEditorView(ViewKind::IL, {});
}

TEST_F(DisplaySwitchWindow, ThePrintAndFileDialogsBesideTheProgramsWindow) {
    const QtTranslations translations(GlossiaTraditionalChinese);
    OpenSimplifiedProject();
    Switch();
    QPrinter printer;
    QPrintDialog print(&printer, &window);
    print.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&print));
    SaveScreenshot(print, QStringLiteral("display-switch_print-dialog"));
    print.close();
    QFileDialog files(&window, QString(), QString::fromStdString(dir.Path()));
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&files));
    SaveScreenshot(files, QStringLiteral("display-switch_file-dialog"));
    files.close();
    SaveScreenshot(window, QStringLiteral("display-switch_window"));
}

} // namespace
} // namespace qv::test
