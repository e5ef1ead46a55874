// The shell's dialogs and the main window in each interface language, as
// the program shows them when started in it: every caption and control text
// from the resource library, none cut off or overlapping, and no Chinese
// left in the English windows. Screenshots <window>_<language>.
#include "MainWindowFixture.h"
#include "PrintUiSupport.h"
#include "app/ui/CAboutBox.h"
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CHotKeyDlg.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/CInstrSearchproperty.h"
#include "app/ui/CInstrSelproperty.h"
#include "app/ui/CInstrTableDlg.h"
#include "app/ui/CMessageDlg.h"
#include "app/ui/CPrintDataPage.h"
#include "app/ui/CPrintHeaderFooterPage.h"
#include "app/ui/CPrintPreviewChoiceDlg.h"
#include "app/ui/CPrintSetupDlg.h"
#include "app/ui/CProgressDlg.h"
#include "app/ui/EditorViews.h"
#include "app/ui/SheetTabControl.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "editors/ladder/ui/CLadderView.h"
#include "platform/CodePage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/UserInput.h"
#include "print/PrintDataSelection.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"
#include "support/ui/TitleRoom.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

#include <functional>
#include <memory>

namespace qv::test {
namespace {

// One character in U+3400 to U+9FFF or U+F900 to U+FAFF is enough, so a mostly English text with a
// single ideograph counts. Chinese punctuation alone does not: the full stop U+3002 lies below the
// first range and the full-width bracket U+FF08 above the second.
bool HoldsChinese(const QString& text) {
    // Compiled on the first call and shared by all later ones, as the check runs for every text of
    // every window.
    static const QRegularExpression kCjk(QStringLiteral("[\\x{3400}-\\x{9fff}\\x{f900}-\\x{faff}]"));
    return text.contains(kCjk);
}

// Every text a person reads in the window: caption, buttons, labels, group
// frames, tabs and combo box entries.
QStringList ShownTexts(const QWidget& window) {
    // findChildren does not return the window itself, so its caption goes in here.
    QStringList texts{window.windowTitle()};
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        // Call this after the window is shown: a child is visible only when its parents are.
        // Controls on a tab page that is not in front are left out too.
        if (!widget->isVisible()) continue;
        if (auto* button = qobject_cast<const QAbstractButton*>(widget)) texts << button->text();
        if (auto* label = qobject_cast<const QLabel*>(widget)) texts << label->text();
        if (auto* group = qobject_cast<const QGroupBox*>(widget)) texts << group->title();
        // The bar gives the titles of all its tabs, also those whose pages are hidden.
        if (auto* tabs = qobject_cast<const QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
        // The entries come from the combo box itself, so its list need not be open.
        if (auto* combo = qobject_cast<const QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
    }
    return texts;
}

// One window of the table: made in the current language, then shown.
struct ShellWindow {
    // Becomes part of the test's name and of the screenshot's, so it must be unique in the table
    // and hold only letters, digits and underscores.
    const char* name;
    int32_t dialog; // the caption's dialog number; 0: the caption is a string
    // Resource string number of the caption, read only when dialog is 0.
    int32_t captionText;
    // A function and not a finished widget: the table is filled before main, when no QApplication
    // exists yet, and the window has to be built anew under each language. The caller owns the
    // result.
    std::function<std::unique_ptr<QWidget>()> make;
};

// Built on the first call and then shared by reference for the rest of the run, so a change made
// to its settings is still there for the next window.
FakePrintHost& PrintHostWithProject() {
    static FakePrintHost host = [] {
        FakePrintHost made;
        FillSmallProject(made);
        made.settings.aPrograms = {{0, -1, -1}, {1, -1, -1}};
        made.settings.bDeviceList = 1;
        made.settings.bParameters = 1;
        return made;
    }();
    return host;
}

// The page is chosen before the window is shown, so the text and overlap checks and the screenshot
// meet that page.
std::unique_ptr<QWidget> PrintSetupOnPage(int page) {
    auto dialog = std::make_unique<CPrintSetupDlg>(PrintHostWithProject(), [] {});
    dialog->Tabs()->setCurrentIndex(page);
    return dialog;
}

std::unique_ptr<QWidget> HelpSheetOnPage(int page) {
    std::unique_ptr<CInstrHelpSheet> sheet(new CInstrHelpSheet("MOV"));
    // The returned pointer owns the sheet, so close() must not delete it as well.
    sheet->setAttribute(Qt::WA_DeleteOnClose, false);
    sheet->TabControl()->SetCurrentIndex(page);
    return sheet;
}

// Windows with tabs have a row for each page, because one pass sees the controls of the front page
// only. A row fills either dialog or captionText and leaves the other 0.
const ShellWindow kShellWindows[] = {
    {"print_setup_data", CPrintSetupDlg::kIdd, 0, [] { return PrintSetupOnPage(0); }},
    {"print_setup_margins", CPrintSetupDlg::kIdd, 0, [] { return PrintSetupOnPage(1); }},
    {"print_setup_header_footer", CPrintSetupDlg::kIdd, 0, [] { return PrintSetupOnPage(2); }},
    {"print_preview_choice", CPrintPreviewChoiceDlg::kIdd, 0,
     [] { return std::make_unique<CPrintPreviewChoiceDlg>(PrintHostWithProject().settings); }},
    {"hot_keys", CHotKeyDlg::kIdd, 0,
     [] {
         return std::make_unique<CHotKeyDlg>(DefaultHotKeyTable(), DefaultHotKeyTable(),
                                             ReservedHotKeyTable());
     }},
    {"instruction_help_search", 0, 61626, [] { return HelpSheetOnPage(0); }},
    {"instruction_help_groups", 0, 61626, [] { return HelpSheetOnPage(1); }},
    {"instruction_table", CInstrTableDlg::kIdd, 0, [] { return std::make_unique<CInstrTableDlg>(); }},
    {"message_window", CMessageDlg::kIdd, 0, [] { return std::make_unique<CMessageDlg>(); }},
    {"progress", CProgressDlg::kIdd, 0, [] { return std::make_unique<CProgressDlg>(); }},
    {"cancel_progress", CCancelProgressDlg::kIdd, 0, [] { return std::make_unique<CCancelProgressDlg>(); }},
    {"about", CAboutBox::kIdd, 0, [] { return std::make_unique<CAboutBox>(); }},
};

class ShellWindowLanguages : public ::testing::TestWithParam<ShellWindow> {};

// Each row of the table is a test of its own, with the languages looped inside it. A failed ASSERT
// skips the remaining languages of that window, while a failed EXPECT lets them run.
TEST_P(ShellWindowLanguages, TextsFromTheLibraryFitInEachLanguage) {
    const ShellWindow& shown = GetParam();
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        // Declared before the window, so the language is in force while the window is built and
        // until after it is destroyed.
        InterfaceLanguageScope scope(language.language);
        std::unique_ptr<QWidget> window = shown.make();
        ASSERT_TRUE(ShowActive(*window));
        QApplication::processEvents();
        // For "about" this is text 0 of the dialog CAboutBox::kIdd; for "instruction_help_search",
        // whose dialog is 0, it is string 61626.
        const QString caption = shown.dialog ? DialogText(shown.dialog, 0) : ResourceText(shown.captionText);
        // Without this, a missing resource text and an empty title would compare equal and pass.
        EXPECT_FALSE(caption.isEmpty());
        EXPECT_EQ(window->windowTitle(), caption);
        ExpectTextsFitWithoutOverlap(*window);
        if (language.language == GlossiaEnglish) {
            for (const QString& text : ShownTexts(*window))
                EXPECT_FALSE(HoldsChinese(text)) << text.toStdString();
        }
        SaveScreenshot(*window,
                       QStringLiteral("%1_%2").arg(QLatin1String(shown.name), QLatin1String(language.name)));
        window->close();
    }
}

// The row's name replaces the default index, so a test reads
// Shell/ShellWindowLanguages.TextsFromTheLibraryFitInEachLanguage/about.
INSTANTIATE_TEST_SUITE_P(Shell, ShellWindowLanguages, ::testing::ValuesIn(kShellWindows),
                         [](const ::testing::TestParamInfo<ShellWindow>& info) {
                             return std::string(info.param.name);
                         });

// The print setup's data page names the project's groups in the display
// language, as the project tree and the write dialog do.
TEST(PrintSetupLanguages, TheDataPageNamesItsGroupsInTheDisplayLanguage) {
    const struct {
        int32_t language;
        std::vector<const char*> groups; // UTF-8: the root, programs, comments, parameters
    } cases[] = {
        {GlossiaSimplifiedChinese, {"工程", "程序", "注释", "参数设置"}},
        {GlossiaEnglish, {"Project", "Programs", "Comments", "Parameters"}},
        {GlossiaTraditionalChinese, {"專案", "程式", "註解", "參數設定"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InterfaceLanguageScope scope(c.language);
        CPrintSetupDlg dialog(PrintHostWithProject(), [] {});
        ASSERT_TRUE(ShowActive(dialog));
        const CCJTreeCtrl* tree = dialog.DataPage()->Tree();
        std::vector<std::string> groups;
        // The order here must match the order of the texts in cases, as the two lists are compared
        // position by position.
        for (int32_t data : {PrintDataItem::Project, PrintDataItem::Programs, PrintDataItem::Comments,
                             PrintDataItem::Parameters})
            groups.push_back(tree->GetItemText(tree->FindItemByData(data)));
        EXPECT_EQ(groups, std::vector<std::string>(c.groups.begin(), c.groups.end()));
        dialog.close();
    }
}

// A window manager's title bar shows the About box's whole caption: the box
// is at least as wide as the caption needs there, in every language.
TEST(AboutBoxLanguages, TheBoxLeavesRoomForItsWholeCaption) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        CAboutBox box;
        ASSERT_TRUE(ShowActive(box));
        QApplication::processEvents();
        EXPECT_EQ(box.windowTitle(), DialogText(CAboutBox::kIdd, 0));
        // Strictly greater, since a title bar needs more than the text: for a caption 200 pixels
        // wide, a CaptionWidth of 200 fails and 201 passes.
        EXPECT_GT(box.CaptionWidth(), box.fontMetrics().horizontalAdvance(box.windowTitle()));
        EXPECT_GE(box.width(), box.CaptionWidth());
        EXPECT_GE(box.width(), TitleRoom(box));
        box.close();
    }
}

// The ladder editor in the frame for the length of a test; the frame shows
// its stand-in view for ladder programs again afterwards.
class LadderEditorRegistered {
public:
    // Registration is undone in the destructor, so it also happens when an ASSERT leaves the test
    // early.
    LadderEditorRegistered() { RegisterLadderEditor(); }
    ~LadderEditorRegistered() { RegisterEditorView(ViewKind::Ladder, {}); }
};

TEST(MainWindowLanguages, ALadderProgramInEachLanguage) {
    UseResourceLibrary();
    InstallCompileHooks();
    // Stands outside the loop and before any window, so each frame finds the editor registered and
    // is destroyed before it is taken away.
    LadderEditorRegistered ladder;
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguageScope scope(language.language);
        ScriptedUiServices ui;
        TempDir dir;
        NewProjectFrame<1> window(dir.Path());
        window.resize(1000, 700);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        QApplication::processEvents();

        EXPECT_EQ(window.MainToolBar()->windowTitle(), ResourceText(64000));
        EXPECT_EQ(window.LadderToolBar()->windowTitle(), ResourceText(64001));
        EXPECT_EQ(window.SfcToolBar()->windowTitle(), ResourceText(64002));
        // Only the titles of the top-level menus are gathered, not the commands inside them.
        QStringList texts;
        for (QAction* menu : window.menuBar()->actions())
            texts << menu->text();
        for (QToolBar* bar : {window.MainToolBar(), window.LadderToolBar(), window.SfcToolBar()}) {
            texts << bar->windowTitle();
            for (QAction* action : bar->actions())
                texts << action->iconText() << action->toolTip();
        }
        // Keeps the loop below from passing on a nearly empty list. Each action adds two texts and
        // each bar one: 5 menus, 3 bars and 6 actions give 20 and fail, a seventh action gives 22
        // and passes.
        EXPECT_GT(texts.size(), 20);
        if (language.language == GlossiaEnglish) {
            for (const QString& text : texts)
                EXPECT_FALSE(HoldsChinese(text)) << text.toStdString();
        }
        SaveScreenshot(window, QStringLiteral("main_window_%1").arg(QLatin1String(language.name)));
        window.close();
    }
}

} // namespace
} // namespace qv::test
