// The find dialog and the find-in-all-programs window: the request modes the
// find dialog sends for each kind and direction (from the beginning only on
// the first press, until re-armed), and the window's search, its result rows,
// the press that shows a hit, Enter that searches and Close that hides.
#include "DialogTestSupport.h"
#include "controls/ui/CPaintListCtrl.h"
#include "core/catalogue/InstrCatalogue.h"
#include "document/ProjectTestSupport.h"
#include "document/ReplaceTarget.h"
#include "document/ui/CFindAllDlg.h"
#include "document/ui/CFindDlg.h"
#include "platform/qt/QtText.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Retype;
using test::ShowActive;

class FindDialogsRecordingView : public ReplaceTarget {
public:
    void SendFind(const FindRequest& request) override { finds.push_back({request.mode, request.text}); }
    void SendReplace(const ReplaceRequest&, int32_t) override {}
    std::vector<std::pair<int32_t, std::string>> finds;
};

void Click(QWidget& dialog, int id) {
    QTest::mouseClick(FindControl<QAbstractButton>(dialog, id), Qt::LeftButton);
}

class FindDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }
    test::ScriptedUiServices ui;
    FindDialogsRecordingView view;
};

TEST_F(FindDialog, SendsTheModeOfTheKindAndDirection) {
    CFindDlg dialog(&view);
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查找"));
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, CFindDlg::kIdDown)->isChecked());
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, CFindDlg::kIdDevice)->isChecked());
    auto* edit = FindControl<QLineEdit>(dialog, CFindDlg::kIdText);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    Retype(edit, QStringLiteral("x0"));
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_148_find")).isEmpty());

    struct Step {
        int kind;      // radio to click, 0 for none
        int direction; // radio to click, 0 for none
        int button;    // button to press
        int32_t mode;  // expected, -1 for no request
    };
    // The first press after opening or after the re-arm button starts from
    // the beginning; every later one goes on downwards.
    const Step steps[] = {
        {0, CFindDlg::kIdFromStart, CFindDlg::kIdFindNext, 2},
        {0, 0, CFindDlg::kIdFindNext, 1},
        {0, CFindDlg::kIdUp, CFindDlg::kIdFindNext, 0},
        {CFindDlg::kIdInstruction, CFindDlg::kIdFromStart, CFindDlg::kIdFindNext, 11},
        {0, 0, CFindDlg::kIdRestart, -1},
        {0, 0, CFindDlg::kIdFindNext, 12},
        {0, 0, CFindDlg::kIdFindNext, 11},
        {CFindDlg::kIdDevice, CFindDlg::kIdDown, CFindDlg::kIdFindNext, 1},
        {CFindDlg::kIdInstruction, CFindDlg::kIdUp, CFindDlg::kIdFindNext, 10},
    };
    for (const Step& step : steps) {
        view.finds.clear();
        if (step.kind) Click(dialog, step.kind);
        if (step.direction) Click(dialog, step.direction);
        Click(dialog, step.button);
        if (step.mode < 0) {
            EXPECT_TRUE(view.finds.empty());
            continue;
        }
        ASSERT_EQ(view.finds.size(), 1u) << step.mode;
        EXPECT_EQ(view.finds[0].first, step.mode);
        EXPECT_EQ(view.finds[0].second, "x0");
    }
    EXPECT_TRUE(dialog.isVisible());

    // Enter in the text is Find next too, and the dialog stays open.
    view.finds.clear();
    QTest::keyClick(edit, Qt::Key_Return);
    ASSERT_EQ(view.finds.size(), 1u);
    EXPECT_EQ(view.finds[0].first, 10);
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FindDialog, WithoutAViewFindNextDoesNothing) {
    CFindDlg dialog(nullptr);
    ASSERT_TRUE(ShowActive(dialog));
    Retype(FindControl<QLineEdit>(dialog, CFindDlg::kIdText), QStringLiteral("D0"));
    Click(dialog, CFindDlg::kIdFindNext);
    EXPECT_TRUE(dialog.isVisible());
}

// Statements with operands and a catalogued mnemonic are valid.
bool AcceptsStatement(const std::string& text) {
    const size_t blank = text.find(' ');
    return blank != std::string::npos && FindMnemonic(text.substr(0, blank)) >= 0;
}

class FindAllWindow : public FindDialog {
protected:
    FindAllWindow() {
        programs.push_back(
            {ProgramKind::IL, test::MakeIL(test::SampleLines()), ToCodePage(QStringLiteral("主程序")), 0});
        programs.push_back(
            {ProgramKind::Ladder, test::MakeLadder({"LD X001", "MOV D0 D1", "END"}), "ladder", 1});
    }
    std::unique_ptr<CFindAllDlg> Open() {
        auto dialog = std::make_unique<CFindAllDlg>([this] { return &programs; },
                                                    [this](const FindHit& hit) { shown.push_back(hit); },
                                                    nullptr, AcceptsStatement);
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    static CPaintListCtrl& List(QWidget& dialog) {
        return *FindControl<CPaintListCtrl>(dialog, CFindAllDlg::kIdResults);
    }
    static std::vector<std::string> RowTexts(QWidget& dialog) {
        std::vector<std::string> rows;
        CPaintListCtrl& list = List(dialog);
        for (int32_t r = 0; r < list.Content().ItemCount(); ++r)
            rows.push_back(list.GetItemText(r, 1) + "|" + list.GetItemText(r, 2) + "|" +
                           list.GetItemText(r, 3));
        return rows;
    }

    test::ScopedFakeVorbix vorbix;
    std::vector<ProgramEntry> programs;
    std::vector<FindHit> shown;
};

TEST_F(FindAllWindow, ListsEveryPlaceAndShowsThePressedOne) {
    auto dialog = Open();
    CPaintListCtrl& list = List(*dialog);
    ASSERT_EQ(list.Geometry().ColumnCount(), 4);
    EXPECT_EQ(list.Geometry().ColumnWidth(0), 0);
    EXPECT_EQ(list.Content().Column(1).heading, ResourceString(61646));

    auto* edit = FindControl<QLineEdit>(*dialog, CFindAllDlg::kIdText);
    Retype(edit, QStringLiteral("d0"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    const std::vector<std::string> rows = RowTexts(*dialog);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].substr(0, rows[0].find('|')), ToCodePage(QStringLiteral("主程序")));
    EXPECT_EQ(rows[0].substr(rows[0].rfind('|') + 1), "MOV K10 D0");
    EXPECT_EQ(rows[1], "ladder|0|MOV D0 D1");
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30724_find_all")).isEmpty());

    const QRect second = list.visualRect(list.model()->index(1, 2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second.center());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].program, 1);
    EXPECT_EQ(shown[0].kind, ProgramKind::Ladder);

    // A text that matches nothing leaves the list empty.
    Retype(edit, QStringLiteral("D999"));
    Click(*dialog, CFindAllDlg::kIdFind);
    EXPECT_TRUE(RowTexts(*dialog).empty());

    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(FindAllWindow, ResetShowsTheStoredTextSelectedAndNoResults) {
    auto dialog = Open();
    auto* edit = FindControl<QLineEdit>(*dialog, CFindAllDlg::kIdText);
    Retype(edit, QStringLiteral("X1"));
    Click(*dialog, CFindAllDlg::kIdFind);
    EXPECT_FALSE(RowTexts(*dialog).empty());
    dialog->SetSearchText("Y0");
    dialog->ResetResults();
    EXPECT_TRUE(RowTexts(*dialog).empty());
    EXPECT_TRUE(dialog->Hits().empty());
    EXPECT_EQ(edit->text(), QStringLiteral("Y0"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Y0"));
    EXPECT_EQ(QApplication::focusWidget(), edit);
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// A hit in a program of another kind replaces the active view while the
// dialog stays open: the next request goes to the view active then.
TEST_F(FindDialog, EachRequestGoesToTheViewActiveAtThatMoment) {
    FindDialogsRecordingView other;
    ReplaceTarget* active = &view;
    CFindDlg dialog(ReplaceTargetSource([&active] { return active; }));
    ASSERT_TRUE(ShowActive(dialog));
    Retype(FindControl<QLineEdit>(dialog, CFindDlg::kIdText), QStringLiteral("X0"));
    Click(dialog, CFindDlg::kIdFindNext);
    active = &other;
    Click(dialog, CFindDlg::kIdFindNext);
    active = nullptr;
    Click(dialog, CFindDlg::kIdFindNext);
    EXPECT_EQ(view.finds.size(), 1u);
    EXPECT_EQ(other.finds.size(), 1u);
}

} // namespace
} // namespace qv
