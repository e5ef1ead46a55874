// File and folder names in the main window in each interface language: the
// title, the status bar's file pane, the recent-project list and the
// messages of a failed save, export or open show a name as the file system
// holds it, also when the interface's code page lacks some of its
// characters, and the File menu shows the recent list another program wrote.
// Screenshots file_names_<language>.
#include "MainWindowFixture.h"
#include "app/FrameMenuTable.h"
#include "app/RecentProjects.h"
#include "platform/File.h"
#include "platform/Settings.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtUiServices.h"
#include "platform/qt/UserInput.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace qv::test {
namespace {

// The main window made in an interface language, as the program starts in
// it, over the fixture's data folder.
class FileNamesWindow : public MainWindowTest<NewProjectFrame<1>, ScriptedUiServices> {
protected:
    std::unique_ptr<NewProjectFrame<1>> WindowIn() {
        auto made = std::make_unique<NewProjectFrame<1>>(dir.Path());
        made->resize(1000, 700);
        made->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
        return made;
    }
    // A new project, the one before closed without saving.
    void NewProject(CMainFrame& frame) {
        ui.answers = {MsgBox::IdNo};
        ASSERT_TRUE(frame.RunCommand(FrameCommand::FileNew));
        ui.answers.clear();
    }
};

QString FileNameOf(const std::string& path) {
    return QString::fromUtf8(path.substr(path.rfind('/') + 1));
}

// Fills the "%s" of a text in order.
QString Filled(QString text, const QStringList& values) {
    for (const QString& value : values)
        text.replace(text.indexOf(QStringLiteral("%s")), 2, value);
    return text;
}

TEST_F(FileNamesWindow, NamesReadAsTheFileSystemHoldsThemInEveryLanguage) {
    window.hide();
    ASSERT_EQ(::mkdir(dir.File("测试").c_str(), 0755), 0);
    // Kana that code page 950 lacks, half-width kana that 936 lacks too.
    const std::string paths[] = {dir.File("测试/输送线.zrc"), dir.File("輸送線.zrc"),
                                 dir.File("コンベア.zrc"), dir.File("ｺﾝﾍﾞｱ.zrc")};
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        const auto frame = WindowIn();
        for (const std::string& path : paths) {
            SCOPED_TRACE(std::string(language.name) + " " + path);
            const QString title = FileNameOf(path) + QStringLiteral(" - ") + ProductName();
            NewProject(*frame);
            ui.saveFiles = {path};
            ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSave));
            ASSERT_TRUE(ui.shown.empty()) << ui.shown.front();
            EXPECT_EQ(frame->windowTitle(), title) << "saved";
            EXPECT_EQ(frame->StatusPaneText(0), FileNameOf(path));
            frame->RefreshRecentMenu();
            const QString entry = frame->Actions().Action(kRecentFileCommand)->text();
            EXPECT_EQ(entry, QStringLiteral("&1 ") +
                                 QString::fromUtf8(AbbreviatePath(path, RecentProjects::kMaxShown)));
            EXPECT_TRUE(entry.endsWith(FileNameOf(path))) << entry.toStdString();

            NewProject(*frame);
            ui.openFiles = {path};
            ASSERT_TRUE(frame->RunCommand(FrameCommand::FileOpen));
            QApplication::processEvents();
            EXPECT_EQ(frame->windowTitle(), title) << "opened";
            EXPECT_EQ(frame->StatusPaneText(0), FileNameOf(path)) << "opened";
        }
        ui.openFiles = {paths[0]};
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileOpen));
        QApplication::processEvents();
        SaveScreenshot(*frame, QStringLiteral("file_names_") + QString::fromLatin1(language.name));
    }
}

// Save As into a folder that cannot be made there (a plain file has its
// name): the message names the chosen file once and says why in the
// interface language, with the warning icon; the title keeps the old name.
TEST_F(FileNamesWindow, AFailedSaveNamesTheChosenFileAndWhy) {
    window.hide();
    ASSERT_TRUE(WriteFileAtomically(dir.File("测试"), "a file, no folder"));
    const std::string saved = dir.File("输送线.zrc");
    const std::string chosen = dir.File("测试/コンベア.zrc");
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        SCOPED_TRACE(language.name);
        const auto frame = WindowIn();
        NewProject(*frame);
        // A project never saved keeps its untitled name.
        const QString untitled = frame->windowTitle();
        EXPECT_EQ(untitled, ResourceText(61586) + QStringLiteral(" - ") + ProductName());
        ui.saveFiles = {chosen};
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSaveAs));
        EXPECT_EQ(frame->windowTitle(), untitled);
        EXPECT_EQ(frame->StatusPaneText(0), ResourceText(61586));
        EXPECT_TRUE(frame->Frame().ProjectPath().empty());

        ui.saveFiles = {saved, chosen};
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSave));
        ui.shown.clear();
        ui.flags.clear();
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSaveAs));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ToQString(ui.shown.front()),
                  Filled(ResourceText(64401),
                         {Filled(ResourceText(64415), {QString::fromUtf8(chosen)}), ResourceText(64413)}));
        EXPECT_EQ(ui.flags.front(), unsigned(MsgBox::Ok | MsgBox::IconWarning));
        EXPECT_EQ(frame->windowTitle(), FileNameOf(saved) + QStringLiteral(" - ") + ProductName());
    }
}

// The messages of a failed export and of a project that does not open, as
// the message box shows them: the file quoted, the reason in the interface
// language, the warning icon. Screenshots file_message_<what>_<language>.
TEST_F(FileNamesWindow, ExportsAndOpensThatFailSayWhichFileAndWhy) {
    window.hide();
    ASSERT_TRUE(WriteFileAtomically(dir.File("测试"), "a file, no folder"));
    ASSERT_TRUE(WriteFileAtomically(dir.File("損壞.zrc"), "not a project"));
    const std::string unwritable = dir.File("测试/コンベア.csv");
    const std::string damaged = dir.File("損壞.zrc");
    const std::string moved = dir.File("测试/输送线.zrc");
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        SCOPED_TRACE(language.name);
        const auto frame = WindowIn();
        const QString quote = ResourceText(64415);
        struct Case {
            const char* what;
            std::function<void()> run;
            QString expected;
        };
        const Case cases[] = {
            {"export",
             [&] {
                 NewProject(*frame);
                 ui.saveFiles = {unwritable};
                 ASSERT_TRUE(frame->RunCommand(kCommentExportCommand));
             },
             Filled(ResourceText(64401),
                    {Filled(quote, {QString::fromUtf8(unwritable)}), ResourceText(64413)})},
            {"damaged", [&] { EXPECT_FALSE(frame->Frame().OpenProject(damaged)); },
             Filled(ResourceText(64480), {Filled(quote, {QString::fromUtf8(damaged)}), ResourceText(64416)})},
            {"recent",
             [&] {
                 frame->Frame().Recent().Add(moved);
                 ASSERT_TRUE(frame->RunCommand(kRecentFileCommand));
             },
             Filled(ResourceText(64481), {Filled(quote, {QString::fromUtf8(moved)}), ResourceText(64413)})},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            frame->Frame().CloseProject();
            ui.shown.clear();
            ui.flags.clear();
            c.run();
            ASSERT_EQ(ui.shown.size(), 1u);
            EXPECT_EQ(ToQString(ui.shown.front()), c.expected);
            EXPECT_EQ(ui.flags.front(), unsigned(MsgBox::Ok | MsgBox::IconWarning));
            // As the program shows it.
            QtUiServices shown;
            QString boxText;
            WhenModal<QMessageBox>([&](QMessageBox* box) {
                boxText = box->text();
                SaveScreenshot(*box, QStringLiteral("file_message_%1_%2")
                                         .arg(QLatin1String(c.what), QLatin1String(language.name)));
                box->accept();
            });
            shown.MessageBox(ui.shown.front(), {}, ui.flags.front());
            EXPECT_EQ(boxText, c.expected);
        }
        EXPECT_TRUE(frame->Frame().Recent().Paths().empty()) << "the moved project left the list";
    }
}

// Two programs with one settings file: the File menu of one shows, when it
// opens, the recent list as the file holds it, with what the other added,
// each entry enabled.
TEST_F(FileNamesWindow, TheFileMenuShowsTheRecentListOfTheFile) {
    Settings mine(dir.File("config/qorven.ini")), theirs(dir.File("config/qorven.ini"));
    window.Frame().Recent().Load(mine);
    window.Frame().Recent().Add(dir.File("mine.zrc"));
    RecentProjects other;
    other.Load(theirs);
    other.Add(dir.File("输送线.zrc"));
    QMenu* file = window.menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    file->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(WaitFor([&] { return file->isVisible(); }));
    const QList<QAction*> actions = file->actions();
    const struct {
        uint32_t command;
        std::string path;
    } entries[] = {{kRecentFileCommand, dir.File("输送线.zrc")},
                   {kRecentFileCommand + 1, dir.File("mine.zrc")}};
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.path);
        QAction* action = window.Actions().Action(entry.command);
        EXPECT_TRUE(actions.contains(action));
        EXPECT_TRUE(action->isEnabled());
        EXPECT_TRUE(action->text().endsWith(FileNameOf(entry.path))) << action->text().toStdString();
    }
    SaveScreenshot(*file, QStringLiteral("file_menu_recent_of_another_program"));
    file->close();
}

} // namespace
} // namespace qv::test
