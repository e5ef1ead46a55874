// File and folder names in the main window in each interface language: the
// title, the status bar's file pane, the recent-project list and the message
// of a failed save show a name as the file system holds it, also when the
// interface's code page lacks some of its characters. Screenshots
// file_names_<language>.
#include "MainWindowFixture.h"
#include "app/FrameMenuTable.h"
#include "app/RecentProjects.h"
#include "platform/File.h"
#include "platform/qt/QtCommandActions.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QAction>
#include <QApplication>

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
        ui.saveFiles = {saved, chosen};
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSave));
        ui.shown.clear();
        ui.flags.clear();
        ASSERT_TRUE(frame->RunCommand(FrameCommand::FileSaveAs));
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ToQString(ui.shown.front()),
                  Filled(ResourceText(64401), {QString::fromUtf8(chosen), ResourceText(64413)}));
        EXPECT_EQ(ui.flags.front(), unsigned(MsgBox::Ok | MsgBox::IconWarning));
        EXPECT_EQ(frame->windowTitle(), FileNameOf(saved) + QStringLiteral(" - ") + ProductName());
    }
}

} // namespace
} // namespace qv::test
