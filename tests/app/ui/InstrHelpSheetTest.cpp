/*
 * Opens the instruction help sheet and works its two pages: one lists the hits for a typed text,
 * the other the instructions of a clicked kind. On both, choosing a hit shows its description. The
 * info button of either page hides or shows the description on both, and sheet, tab control and
 * pages change height together. The selection page has no window until it is first shown. Closing
 * makes the sheet delete itself, so the fixture watches it through a QPointer.
 */
#include "app/help/InstrHelpSearch.h"
#include "app/ui/CInstrHelpSheet.h"
#include "app/ui/CInstrSearchproperty.h"
#include "app/ui/CInstrSelproperty.h"
#include "app/ui/InstrHitList.h"
#include "app/ui/SheetTabControl.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ui/Screenshot.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QToolTip>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Collects the first column in row order, so a whole list can be compared in one expectation.
std::vector<std::string> Items(const InstrHitList& list) {
    std::vector<std::string> items;
    for (int32_t row = 0; row < list.Content().ItemCount(); ++row)
        items.push_back(list.GetItemText(row, 0));
    return items;
}

// Descriptions are built with carriage return and line feed, while a plain text edit returns bare
// line feeds. Both sides must have the same line ends before they are compared.
QString Shown(const std::string& description) {
    return ToQString(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

class InstrHelpSheetTest : public ::testing::Test {
protected:
    ~InstrHelpSheetTest() override {
        // The sheet may already have deleted itself; the QPointer is null then, which prevents a
        // second delete.
        if (sheet) delete sheet.data();
    }
    void Open(const std::string& text) {
        // The former sheet goes first, so each Open starts with a new one. The two page pointers
        // are plain pointers into the sheet and must not be used after it has gone.
        if (sheet) delete sheet.data();
        sheet = OpenInstrHelpSheet(text);
        ASSERT_TRUE(QTest::qWaitForWindowActive(sheet.data()));
        search = sheet->SearchPage();
        sel = sheet->SelPage();
    }
    // Types into the search text as a user does: all of it replaced.
    void Retype(const char* text) {
        QLineEdit* edit = search->SearchEdit();
        edit->setFocus();
        edit->selectAll();
        // The old text is deleted before typing, so an empty argument, for which no key is sent,
        // still leaves the field empty.
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QPoint RowCentre(const InstrHitList& list, int32_t row) const {
        const Rect r = list.Geometry().SubItemRect(row, 0);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void ClickRow(InstrHitList& list, int32_t row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, RowCentre(list, row));
    }
    void ShowSelectionPage() {
        // The selection page is the second tab. Its window is made when it is first shown, so the
        // events are processed before anyone reads its size.
        sheet->TabControl()->SetCurrentIndex(1);
        QApplication::processEvents();
    }
    QString DescriptionOf(const InstrHelpPage& page) const { return page.Description()->toPlainText(); }

    QPointer<CInstrHelpSheet> sheet;
    CInstrSearchproperty* search = nullptr;
    CInstrSelproperty* sel = nullptr;
};

TEST_F(InstrHelpSheetTest, OpensSearchingTheTextUpToItsFirstBlankWithTheDescriptionShown) {
    // Only the part before the first blank is searched: "MOV K1 D0" looks for MOV and leaves the
    // operands out.
    Open("MOV K1 D0");
    EXPECT_EQ(sheet->windowTitle(), ToQString(ResourceString(61626)));
    EXPECT_EQ(search->SearchEdit()->text(), QStringLiteral("MOV"));
    EXPECT_EQ(QApplication::focusWidget(), search->SearchEdit());
    const InstrHitList& hits = *search->HitList();
    EXPECT_EQ(hits.objectName(), QStringLiteral("1053"));
    EXPECT_EQ(Items(hits), (std::vector<std::string>{"MOV(2)", "MOVP(2)"}));
    ASSERT_EQ(hits.Content().ColumnCount(), 1);
    EXPECT_EQ(hits.Content().Column(0).heading, ResourceString(61615));
    EXPECT_EQ(hits.Content().Column(0).width, 300);
    EXPECT_EQ(sheet->m_bInfoShown, 1);
    EXPECT_TRUE(search->Description()->isVisible());
    // The first hit is described without any click.
    EXPECT_EQ(DescriptionOf(*search), Shown(search->Hits()[0].strDescription));
    EXPECT_EQ(search->InfoButton()->text(), ToQString(ResourceString(61629)));
    EXPECT_EQ(search->size(), search->LargeSize());
    // The shared height is the difference between a page's two sizes, and the other tests rely on
    // it for the sheet and the tab control as well.
    EXPECT_EQ(g_nInfoAreaHeight, search->LargeSize().height() - search->SmallSize().height());
    EXPECT_FALSE(test::SaveScreenshot(*sheet, QStringLiteral("help_sheet")).isEmpty());
}

TEST_F(InstrHelpSheetTest, SearchesAsTheUserTypes) {
    Open({});
    EXPECT_TRUE(search->Hits().empty());
    using Items = std::vector<std::string>;
    struct Case {
        const char* typed;
        Items first; // the first hits listed
        size_t count;
    };
    // Counts the table rows whose label contains "f1", so the count expected for "f1*" follows the
    // catalogue when instructions are added.
    size_t labelled = 0;
    for (const InstrMnemonicRow& row : InstrMnemonicTable)
        labelled += std::string_view(row.fncLabel).find("f1") != std::string_view::npos;
    const Case cases[] = {
        {"MOV", {"MOV(2)", "MOVP(2)"}, 2},           {"mov", {"MOV(2)", "MOVP(2)"}, 2},
        {"f1*", {"CALL(1)", "CALLP(1)"}, labelled},  {"f12", {"MOV(2)", "DMOV(2)", "MOVP(2)", "DMOVP(2)"}, 4},
        {"OUT", {"OUT(1)", "OUT(2)", "OUTI(1)"}, 3},
    };
    for (const Case& c : cases) {
        Retype(c.typed);
        // The qualified name is needed because the local alias Items hides the function of the
        // same name.
        const std::vector<std::string> items = ::qv::Items(*search->HitList());
        EXPECT_EQ(items.size(), c.count) << c.typed;
        // Only the leading hits are compared. The smaller of both sizes limits the range, so a
        // list that is too short fails the check instead of being read past its end.
        EXPECT_EQ(Items(items.begin(), items.begin() + std::min(items.size(), c.first.size())), c.first)
            << c.typed;
    }
    // Clearing the text leaves the last hits listed.
    Retype("");
    // The expected items are those of the last case, OUT.
    EXPECT_EQ(::qv::Items(*search->HitList()), (Items{"OUT(1)", "OUT(2)", "OUTI(1)"}));
}

TEST_F(InstrHelpSheetTest, HitsShowTheirTipAndTheirDescription) {
    Open("OUT");
    InstrHitList& hits = *search->HitList();
    EXPECT_EQ(hits.infoTip(1), "out d k");
    // OUT has three hits in rows 0 to 2, so row 3 lies past the end and gives an empty tip.
    EXPECT_EQ(hits.infoTip(3), "");
    const QPoint at = RowCentre(hits, 1);
    // The help event is sent directly, with the same point in local and global coordinates, so the
    // test need not wait for the hover delay.
    QHelpEvent help(QEvent::ToolTip, at, hits.viewport()->mapToGlobal(at));
    QApplication::sendEvent(hits.viewport(), &help);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("out d k"));
    QToolTip::hideText();

    ClickRow(hits, 1);
    // The second argument matches the number in brackets: row 1 is OUT(2), and OUT(1) below is
    // built with 1.
    EXPECT_EQ(DescriptionOf(*search), Shown(BuildInstrDescription(28, 2)));
    QTest::keyClick(&hits, Qt::Key_Down);
    EXPECT_EQ(DescriptionOf(*search), Shown(search->Hits()[2].strDescription));
    // Enter anywhere on the page shows the first hit's description.
    QTest::keyClick(search->SearchEdit(), Qt::Key_Return);
    EXPECT_EQ(DescriptionOf(*search), Shown(BuildInstrDescription(28, 1)));
}

TEST_F(InstrHelpSheetTest, TheInfoButtonTwiceReturnsEverySize) {
    Open("MOV");
    // Shown first so that the selection page has a window, and with it a size to compare.
    ShowSelectionPage();
    const QSize sheetSize = sheet->size();
    const QSize tabSize = sheet->TabControl()->size();
    const QSize searchSize = search->size();
    const QSize selSize = sel->size();
    QTest::mouseClick(sel->InfoButton(), Qt::LeftButton);
    EXPECT_EQ(sheet->m_bInfoShown, 0);
    // The sheet and the tab control lose exactly the height of the info area, and the search page
    // shrinks too although it is not the one in front.
    EXPECT_EQ(sheet->height(), sheetSize.height() - g_nInfoAreaHeight);
    EXPECT_EQ(sheet->TabControl()->height(), tabSize.height() - g_nInfoAreaHeight);
    EXPECT_EQ(search->size(), search->SmallSize());
    EXPECT_EQ(sel->size(), sel->SmallSize());
    EXPECT_TRUE(sel->Description()->isHidden());
    EXPECT_TRUE(search->Description()->isHidden());
    EXPECT_EQ(sel->InfoButton()->text(), ToQString(ResourceString(61630)));
    EXPECT_FALSE(test::SaveScreenshot(*sheet, QStringLiteral("help_sheet_compact")).isEmpty());
    QTest::mouseClick(sel->InfoButton(), Qt::LeftButton);
    // Exact sizes are expected, since an error of one pixel would add up with every pair of
    // clicks.
    EXPECT_EQ(sheet->size(), sheetSize);
    EXPECT_EQ(sheet->TabControl()->size(), tabSize);
    EXPECT_EQ(search->size(), searchSize);
    EXPECT_EQ(sel->size(), selSize);
    EXPECT_FALSE(sel->Description()->isHidden());
}

TEST_F(InstrHelpSheetTest, TheSelectionPageOpensAsTheDescriptionIs) {
    Open("MOV");
    // The description is hidden before the selection page has a window, so that page must take up
    // the compact state when it is made.
    QTest::mouseClick(search->InfoButton(), Qt::LeftButton);
    const QSize compact = sheet->size();
    EXPECT_FALSE(sel->HasWindow());
    ShowSelectionPage();
    EXPECT_TRUE(sel->HasWindow());
    EXPECT_EQ(sel->size(), sel->SmallSize());
    EXPECT_TRUE(sel->Description()->isHidden());
    // Making the page must not shrink the sheet a second time.
    EXPECT_EQ(sheet->size(), compact);
    EXPECT_EQ(sel->InfoButton()->text(), ToQString(ResourceString(61630)));

    // A new sheet starts with the description shown; the compact state of the deleted one is not
    // carried over.
    Open("MOV");
    ShowSelectionPage();
    EXPECT_EQ(sel->size(), sel->LargeSize());
    EXPECT_FALSE(sel->Description()->isHidden());
    EXPECT_EQ(sel->InfoButton()->text(), ToQString(ResourceString(61629)));
}

TEST_F(InstrHelpSheetTest, AKindListsItsInstructions) {
    Open({});
    ShowSelectionPage();
    InstrHitList& kinds = *sel->KindList();
    ASSERT_EQ(kinds.Content().ItemCount(), 21);
    EXPECT_EQ(kinds.Content().Column(0).width, 300);
    EXPECT_TRUE(sel->HitList()->Content().ItemCount() == 0) << "no kind selected yet";
    // The row number serves as the kind, which is why InstructionsOfKind is asked for 2 below.
    ClickRow(kinds, 2);
    const std::vector<std::string> items = Items(*sel->HitList());
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front(), "MOV(2)");
    EXPECT_EQ(items.size(), InstructionsOfKind(2).size());
    ClickRow(*sel->HitList(), 0);
    EXPECT_EQ(DescriptionOf(*sel), Shown(BuildInstrDescription(96, 2)));
    EXPECT_EQ(sel->HitList()->infoTip(0), sel->Hits()[0].strSummary);
    EXPECT_FALSE(test::SaveScreenshot(*sheet, QStringLiteral("help_sheet_kinds")).isEmpty());
}

TEST_F(InstrHelpSheetTest, CloseAndEscapeDeleteTheSheet) {
    Open("MOV");
    QTest::mouseClick(FindControl<QPushButton>(*search, InstrHelpPage::kCloseButtonId), Qt::LeftButton);
    // The sheet is deleted through a posted event. No event loop runs here, so the event is
    // delivered by hand before the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
    Open("MOV");
    // The key goes to the search field, which has to let it through to close the sheet.
    QTest::keyClick(search->SearchEdit(), Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}

} // namespace
} // namespace qv
