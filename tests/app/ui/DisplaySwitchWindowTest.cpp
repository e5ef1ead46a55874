// The display switch in the real window, in the traditional Chinese
// interface (texts in code page 950): a project from the simplified
// interface (936) shows its names garbled in the project tree until View >
// Traditional/Simplified Chinese Display shows them in traditional
// characters, and the next switch gives the project back as it was.
// Screenshots display-switch_before, _after and _after-two; the print and
// file dialogs beside the program's own window in display-switch_print-dialog
// and display-switch_file-dialog.
#include "MainWindowFixture.h"
#include "app/ProjectTree.h"
#include "app/ui/QtTranslations.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "core/ladder/CLadderProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/DeviceValueTable.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "editors/EditorView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ui/EditorViewRegistry.h"
#include "platform/CodePage.h"
#include "platform/File.h"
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
            written.mainProgramKind = ProgramKind::Ladder;
            ASSERT_TRUE(written.OnNewDocument());
            written.programs[0].name = kConveyor.Simplified(CodePage::Gbk936);
            auto& ladder = static_cast<CLadderProgram&>(*written.programs[0].program);
            ASSERT_EQ(ladder.InsertBlockComment(0, kConveyorStart.Simplified(CodePage::Gbk936)), 1);
            written.GetDeviceComments().SetComment("X001", kEmergencyStop.Simplified(CodePage::Gbk936));
            ProjectRecords records;
            records.valueTables = {DeviceValueTable{
                kTemperatureTable.Simplified(CodePage::Gbk936), ValueTableKind::D, 0, 9, 0, 0, {}}};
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
    const std::string garbled = TreeText(TreeData::FirstProgram);
    EXPECT_NE(garbled, kConveyor.Traditional(CodePage::Big5_950)) << "read in 950 as it always was";
    SaveScreenshot(window, QStringLiteral("display-switch_before"));

    Switch();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), kConveyor.Traditional(CodePage::Big5_950));
    EXPECT_NE(TreeText(TreeData::FirstElementTable).find(kTemperatureTable.Traditional(CodePage::Big5_950)),
              std::string::npos)
        << TreeText(TreeData::FirstElementTable);
    EXPECT_TRUE(HoldsComment(kConveyorStart.Traditional(CodePage::Big5_950)));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X001"),
              kEmergencyStop.Traditional(CodePage::Big5_950));
    EXPECT_TRUE(window.Frame().IsModified());
    SaveScreenshot(window, QStringLiteral("display-switch_after"));

    Switch();
    EXPECT_EQ(TreeText(TreeData::FirstProgram), garbled);
    EXPECT_TRUE(HoldsComment(kConveyorStart.Simplified(CodePage::Gbk936)));
    EXPECT_EQ(window.Frame().GetProjectDoc()->GetDeviceComments().GetComment("X001"),
              kEmergencyStop.Simplified(CodePage::Gbk936));
    SaveScreenshot(window, QStringLiteral("display-switch_after-two"));
}

// A comment pasted into the simplified project before any switch is the
// traditional interface's: the save puts it into the file in GBK with its
// characters, so that the file reads in one code page; read again, the
// switch shows it as it was pasted, beside the project's own texts.
TEST_F(DisplaySwitchWindow, ACommentPastedBeforeTheSwitchReadsAsPasted) {
    OpenSimplifiedProject();
    const std::string pasted = FromUtf8("啟動暫停警報", CodePage::Big5_950);
    window.Frame().GetProjectDoc()->GetDeviceComments().SetComment("X002", pasted);
    window.Frame().MarkProjectModified();
    ASSERT_TRUE(window.Frame().SaveProject());
    ASSERT_TRUE(window.Frame().OpenProject(dir.File("plant.zrc")));
    QApplication::processEvents();
    const CDeviceCommentStore& comments = window.Frame().GetProjectDoc()->GetDeviceComments();
    EXPECT_EQ(ToUtf8(comments.GetComment("X002"), CodePage::Gbk936), "啟動暫停警報") << "GBK in the file";

    Switch();
    EXPECT_EQ(comments.GetComment("X002"), pasted);
    EXPECT_EQ(comments.GetComment("X001"), kEmergencyStop.Traditional(CodePage::Big5_950));
    EXPECT_EQ(TreeText(TreeData::FirstProgram), kConveyor.Traditional(CodePage::Big5_950));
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
    EXPECT_FALSE(HoldsComment(kConveyorStart.Simplified(CodePage::Gbk936)));
    EXPECT_TRUE(HoldsComment(kConveyorStart.Traditional(CodePage::Big5_950)));

    // The next switch converts each text once.
    Switch();
    EXPECT_TRUE(HoldsComment(kConveyorStart.Simplified(CodePage::Gbk936)));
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
            "X001", kEmergencyStopButton.Traditional(CodePage::Big5_950));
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
    EXPECT_FALSE(HoldsComment(kConveyorStart.Simplified(CodePage::Gbk936)));
    EXPECT_TRUE(HoldsComment(kConveyorStart.Traditional(CodePage::Big5_950)));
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
