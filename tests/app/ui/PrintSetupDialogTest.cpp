// The print setup dialog driven by clicks and keys: the data page's tree
// with check propagation and step ranges, the margins with their check, and
// the header and footer page; screenshots of each page.
#include "PrintUiSupport.h"
#include "app/ui/CPrintDataPage.h"
#include "app/ui/CPrintHeaderFooterPage.h"
#include "app/ui/CPrintMarginPage.h"
#include "app/ui/CPrintSetupDlg.h"
#include "app/ui/PrintCommands.h"
#include "document/MessageText.h"
#include "document/PrintSettings.h"
#include "editors/ladder/LadderMarginRoom.h"
#include "glossia/Glossia.h"
#include "platform/DialogData.h"
#include "platform/ResourceModule.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "print/ui/PrintJobRunner.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtPrintSupport/QPrintDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTabWidget>

namespace qv::test {
namespace {

// Every test runs a print setup dialog over one FakePrintHost, works it with simulated mouse and
// key input, and then reads the outcome from the widgets, from dialog->Result() or from
// host.settings. Margins, slot kinds and program choices wait in Result() for a command to take
// them, while header and footer texts reach host.settings as soon as Apply or OK is clicked.
// ScriptedUiServices records each message shown and supplies the answers, so answers are set
// before the action that asks. Tests either call Open(), which shows the dialog and returns, or
// run PrintCommands, whose modal dialog is driven by a WhenModal callback registered beforehand.
class PrintSetupDialog : public ::testing::Test {
protected:
    // Tree data and program index differ by two: the program with index 0 is item 2 and the one
    // with index 3 is item 5.
    PrintSetupDialog() {
        FillSmallProject(host);
        // Each entry is program index, first step, last step. The pair -1, -1 stands for the whole
        // program, so MAIN is listed as 0-120 although neither number is stored here.
        host.settings.aPrograms = {{0, -1, -1}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}};
    }
    // Returns void because ASSERT_TRUE needs a function without a return value. Calling it again
    // replaces the dialog with a new one built from the host's present settings, so control
    // pointers fetched earlier must be fetched again.
    void Open() {
        dialog = std::make_unique<CPrintSetupDlg>(host, [this] { ++printerSetups; });
        ASSERT_TRUE(ShowActive(*dialog));
        page = dialog->DataPage();
        tree = page->Tree();
    }
    // Looks the control up by its id and reports a missing one with that id. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    template <typename T> T* Control(QWidget* in, int id) {
        T* control = FindControl<T>(*in, id);
        EXPECT_NE(control, nullptr) << id;
        return control;
    }
    QTreeWidgetItem* Item(int32_t data) const { return tree->FindItemByData(data); }
    bool Checked(int32_t data) const { return tree->GetCheck(Item(data)); }
    // The check state has three values. A group with some of its items ticked is
    // Qt::PartiallyChecked, which the bool from Checked cannot tell apart.
    Qt::CheckState State(int32_t data) const { return Item(data)->checkState(0); }
    std::string Label(int32_t data) const { return tree->GetItemText(Item(data)); }
    void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Replaces the whole text by key events, as a user would. Without the clearing, typing 10 with
    // the caret behind a 0 would leave 010.
    void Type(QLineEdit* edit, const QString& text) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }

    // Members are destroyed in reverse order, so the dialog goes before the host and the scripted
    // services it works with. Keep it declared after both.
    ScriptedUiServices ui;
    FakePrintHost host;
    std::unique_ptr<CPrintSetupDlg> dialog;
    // Page and tree belong to the dialog. They are null until Open() and are set anew by each
    // call.
    CPrintDataPage* page = nullptr;
    CCJTreeCtrl* tree = nullptr;
    int printerSetups = 0;
};

// Covers the state right after opening, before any click: all four programs ticked, and a label
// that carries a step range or not depending on the kind of program.
TEST_F(PrintSetupDialog, TheDataPageShowsEveryProgramWithItsRange) {
    Open();
    QTabWidget* tabs = Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(ToCodePage(tabs->tabText(0)), Message(62698));
    EXPECT_EQ(ToCodePage(tabs->tabText(1)), Message(62699));
    EXPECT_EQ(ToCodePage(tabs->tabText(2)), Message(62700));
    EXPECT_EQ(Label(2), "MAIN(0-120)");
    EXPECT_EQ(Label(3), "SUB(0-30)");
    // The SFC program has no range in its label. The FBD program does show one, 0-0, yet its range
    // cannot be edited either.
    EXPECT_EQ(Label(4), "CHART");
    EXPECT_EQ(Label(5), "BLOCKS(0-0)");
    EXPECT_EQ(Label(2101), Message(61650));
    EXPECT_EQ(Label(2104), Message(62819));
    for (int32_t data : {2, 3, 4, 5})
        EXPECT_TRUE(Checked(data)) << data;
    // The root stays unticked because the lists below it are not all chosen, even though every
    // program is.
    EXPECT_FALSE(Checked(0));
    // No program row has been clicked yet, so there is nothing the step edits could apply to.
    EXPECT_FALSE(Control<QLineEdit>(page, CPrintDataPage::kIdFirstStep)->isEnabled());
    SaveScreenshot(*dialog, QStringLiteral("print_setup_data"));
}

// One long sequence on a single dialog: each click starts from the state the one before it left,
// so steps cannot be moved or removed alone.
TEST_F(PrintSetupDialog, GroupCheckBoxesPassTheirStateOn) {
    Open();
    EXPECT_EQ(State(1), Qt::Checked) << "every program is chosen";
    ClickOn(*tree, Item(1), TreeHit::OnItemStateIcon); // "Programas" off: every program off
    for (int32_t data : {2, 3, 4, 5})
        EXPECT_FALSE(Checked(data)) << data;
    EXPECT_EQ(State(1), Qt::Unchecked);
    ClickOn(*tree, Item(1), TreeHit::OnItemStateIcon); // on again
    for (int32_t data : {2, 3, 4, 5})
        EXPECT_TRUE(Checked(data)) << data;
    // Item 2100 is a group with the items 2101 to 2104; item 2000 lies outside it and must stay as
    // it was.
    ClickOn(*tree, Item(2100), TreeHit::OnItemStateIcon);
    for (int32_t data : {2101, 2102, 2103, 2104})
        EXPECT_TRUE(Checked(data)) << data;
    EXPECT_FALSE(Checked(2000));
    EXPECT_EQ(State(0), Qt::PartiallyChecked) << "all but the parameter list";
    // A click on a partly ticked root ticks everything instead of clearing it, which brings in
    // item 2000, the last one open.
    ClickOn(*tree, Item(0), TreeHit::OnItemStateIcon); // the root: everything
    for (int32_t data : {0, 1, 2, 3, 4, 5, 2000, 2100, 2101, 2102, 2103, 2104})
        EXPECT_TRUE(Checked(data)) << data;
    // Unticking one item goes upwards along its own branch: 2100 and the root turn partial, while
    // the program group 1 beside them stays fully ticked.
    ClickOn(*tree, Item(2102), TreeHit::OnItemStateIcon); // an item alone
    EXPECT_FALSE(Checked(2102));
    EXPECT_TRUE(Checked(2101));
    EXPECT_EQ(State(2100), Qt::PartiallyChecked) << "its group shows it";
    EXPECT_EQ(State(0), Qt::PartiallyChecked);
    EXPECT_EQ(State(1), Qt::Checked);
    // Ticking 2102 again completes the whole tree, since 2000 and the programs are still ticked.
    // That is why the root, 0, is in the list below.
    ClickOn(*tree, Item(2100), TreeHit::OnItemStateIcon); // the partly ticked group: all its items
    for (int32_t data : {0, 2100, 2101, 2102, 2103, 2104})
        EXPECT_TRUE(Checked(data)) << data;
}

// Check all and uncheck all tick and untick the items; the groups above
// them show it.
TEST_F(PrintSetupDialog, CheckAllTicksTheGroupsWithTheirItems) {
    Open();
    // Four programs are ticked on opening, so this click has something to clear; starting with
    // Check all would leave the lists as the only change.
    Click(Control<QPushButton>(page, CPrintDataPage::kIdUncheckAll));
    for (int32_t data : {0, 1, 2, 3, 4, 5, 2000, 2100, 2101, 2102, 2103, 2104})
        EXPECT_EQ(State(data), Qt::Unchecked) << data;
    Click(Control<QPushButton>(page, CPrintDataPage::kIdCheckAll));
    for (int32_t data : {0, 1, 2, 3, 4, 5, 2000, 2100, 2101, 2102, 2103, 2104})
        EXPECT_EQ(State(data), Qt::Checked) << data;
    SaveScreenshot(*dialog, QStringLiteral("print_setup_data_check_all"));
    // Turning SUB off breaks up group 1 and the root, but not group 2100.
    ClickOn(*tree, Item(3), TreeHit::OnItemStateIcon); // one program off
    EXPECT_EQ(State(1), Qt::PartiallyChecked);
    EXPECT_EQ(State(0), Qt::PartiallyChecked);
    EXPECT_EQ(State(2100), Qt::Checked);
    SaveScreenshot(*dialog, QStringLiteral("print_setup_data_partly"));
    // OK keeps the groups ticked whole for the next opening.
    Click(Control<QPushButton>(dialog.get(), kIdOk));
    // Of the groups 0, 1 and 2100 just 2100 is still ticked whole, and just one of the three
    // stored values is 1.
    EXPECT_EQ(dialog->PageSetupState(), (std::array<int32_t, 3>{0, 1, 0}));
}

// A range is edited by selecting a program row, typing both steps and pressing Apply. The dialog's
// result takes it over on OK.
TEST_F(PrintSetupDialog, AStepRangeForAnIlOrLadderProgram) {
    Open();
    QLineEdit* first = Control<QLineEdit>(page, CPrintDataPage::kIdFirstStep);
    QLineEdit* last = Control<QLineEdit>(page, CPrintDataPage::kIdLastStep);
    QPushButton* apply = Control<QPushButton>(page, CPrintDataPage::kIdApplyRange);
    // The click goes to the label, which selects the row; a click on the state icon would change
    // its tick instead.
    ClickOn(*tree, Item(4), TreeHit::OnItemLabel); // SFC
    EXPECT_FALSE(apply->isEnabled());
    ClickOn(*tree, Item(5), TreeHit::OnItemLabel); // FBD
    EXPECT_FALSE(apply->isEnabled());
    ClickOn(*tree, Item(2), TreeHit::OnItemLabel);
    ASSERT_TRUE(apply->isEnabled());
    // A stored range of -1, -1 is shown as the program's real first and last step.
    EXPECT_EQ(first->text(), QStringLiteral("0"));
    EXPECT_EQ(last->text(), QStringLiteral("120"));

    Type(first, QStringLiteral("10"));
    Type(last, QStringLiteral("50"));
    Click(apply);
    EXPECT_EQ(Label(2), "MAIN(10-50)");
    EXPECT_TRUE(ui.shown.empty());

    // One step past the end of MAIN. The message names the program's full range 0 to 120, not the
    // 10 to 50 chosen before, and the refused value must change neither the edits nor the label.
    Type(last, QStringLiteral("121"));
    Click(apply);
    EXPECT_EQ(ui.shown, std::vector<std::string>{IntegerRangeMessage(0, 120)});
    EXPECT_EQ(last->text(), QStringLiteral("50")) << "the edits show the range before";
    EXPECT_EQ(Label(2), "MAIN(10-50)");
    SaveScreenshot(*dialog, QStringLiteral("print_setup_data_range"));

    Click(Control<QPushButton>(dialog.get(), kIdOk));
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // Entry 0 alone carries explicit steps. The untouched programs keep -1, -1 and are not written
    // out as, say, 0 to 30 for SUB.
    EXPECT_EQ(dialog->Result().aPrograms,
              (std::vector<PrintProgramRange>{{0, 10, 50}, {1, -1, -1}, {2, -1, -1}, {3, -1, -1}}));
}

// Margins that are negative, or leave a ladder page no room for a readable
// row, are refused naming what the margins may take together on this paper;
// the most named is taken and a millimetre more is refused. A left margin of
// 5 cm is taken.
TEST_F(PrintSetupDialog, MarginsThatLeaveNoRoomAreRefusedNamingTheirRange) {
    Open();
    QTabWidget* tabs = Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs);
    tabs->setCurrentIndex(1);
    CPrintMarginPage* margins = dialog->MarginPage();
    EXPECT_EQ(Control<QLineEdit>(margins, CPrintMarginPage::kIdTop)->text(), QStringLiteral("1.5"));
    SaveScreenshot(*dialog, QStringLiteral("print_setup_margins"));
    // The limits depend on the paper of the current printer, so the test works them out at run
    // time and holds no fixed figures for them.
    const QSize area = CurrentPrintableAreaMm();
    // The edits take centimetres while the test counts in millimetres: 165 becomes 16.5 and 50
    // becomes 5, without trailing zeros.
    const auto cm = [](int32_t mm) { return Format("%g", mm / 10.0); };
    // Within this test the name hides the fixture's page pointer. It holds the settings from which
    // the limits are computed.
    PrintSettings page;
    const LadderMarginLimits most = LadderMarginLimitsOf(area.width(), area.height(), page);
    // The limits come in tenths of a millimetre, and the division drops the rest. With a limit of
    // 1805 this gives 180 mm, which still fits, while 181 mm is past it, so the cases below hit
    // both sides of the edge.
    const int32_t horizontal = most.horizontal / 10; // mm
    const int32_t vertical = most.vertical / 10;
    // The right margin stays at 15 mm in every case, so a left margin of 50 mm needs 65 mm
    // together.
    ASSERT_GT(horizontal, 65) << "a left margin of 5 cm fits";
    // A pair of margins counts as a sum. With a horizontal limit of 180 mm and 15 mm on the right,
    // a left margin of 165 mm, typed as 16.5, just fits and 16.6 is refused.
    const struct {
        const char* name;
        std::string top, bottom, left, right;
        bool refused;
    } cases[] = {
        {"a negative margin", "-1", "1.5", "1.5", "1.5", true},
        {"left and right a millimetre past the most", "1.5", "1.5", cm(horizontal - 15 + 1), "1.5", true},
        {"top and bottom a millimetre past the most", cm(vertical - 15 + 1), "1.5", "1.5", "1.5", true},
        {"left and right at the most", "1.5", "1.5", cm(horizontal - 15), "1.5", false},
        {"top and bottom at the most", cm(vertical - 15), "1.5", "1.5", "1.5", false},
        {"a left margin of 5 cm", "1.5", "1.5", "5", "1.5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A refused case leaves the dialog open and the next case types into it again; an accepted
        // one closes it, so a new one is opened. The control pointers are fetched again below for
        // that reason.
        if (!dialog->isVisible()) Open();
        tabs = Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs);
        margins = dialog->MarginPage();
        tabs->setCurrentIndex(1);
        const std::pair<int, const std::string*> typed[] = {{CPrintMarginPage::kIdTop, &c.top},
                                                            {CPrintMarginPage::kIdBottom, &c.bottom},
                                                            {CPrintMarginPage::kIdLeft, &c.left},
                                                            {CPrintMarginPage::kIdRight, &c.right}};
        for (const auto& [id, text] : typed)
            Type(Control<QLineEdit>(margins, id), QString::fromStdString(*text));
        // Leaving the margin page before OK lets the check further down show that a refusal brings
        // the user back to it.
        tabs->setCurrentIndex(0);
        // Messages add up over the cases, so the list is emptied to hold just what this OK shows.
        ui.shown.clear();
        Click(Control<QPushButton>(dialog.get(), kIdOk));
        EXPECT_EQ(dialog->isVisible(), c.refused);
        if (!c.refused) {
            EXPECT_TRUE(ui.shown.empty());
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            // The expected number is read from the same text that was typed, so an exact
            // comparison of the floats is right.
            EXPECT_EQ(dialog->Result().fLeftMargin, std::stof(c.left));
            continue;
        }
        // The limits depend on the margins in the settings passed in, so the expected message is
        // computed with the refused top and left values and not with the defaults used to build
        // the cases.
        page.fTopMargin = std::stof(c.top);
        page.fLeftMargin = std::stof(c.left);
        const LadderMarginLimits said = LadderMarginLimitsOf(area.width(), area.height(), page);
        EXPECT_EQ(ui.shown, std::vector<std::string>{FormatMessageArgs(
                                70704, {cm(said.vertical / 10), cm(said.horizontal / 10)})});
        EXPECT_EQ(tabs->currentWidget(), margins);
        page = PrintSettings{};
    }
}

TEST_F(PrintSetupDialog, TheHeaderAndFooterPage) {
    Open();
    QTabWidget* tabs = Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs);
    tabs->setCurrentIndex(2);
    CPrintHeaderFooterPage* hf = dialog->HeaderFooterPage();
    auto* slot = Control<QComboBox>(hf, CPrintHeaderFooterPage::kIdSlot);
    auto* kinds = Control<QListWidget>(hf, CPrintHeaderFooterPage::kIdKinds);
    auto* text = Control<QLineEdit>(hf, CPrintHeaderFooterPage::kIdText);
    // The header's page number in the left slot.
    EXPECT_EQ(slot->currentIndex(), 0);
    // The edit shows the name of the kind, message 61530. The text stored for a page number slot
    // is a different one, message 61682, as the footer check below shows.
    EXPECT_EQ(ToCodePage(text->text()), Message(61530));
    ASSERT_EQ(kinds->count(), 5);
    EXPECT_EQ(ToCodePage(kinds->item(4)->text()), Message(61532));
    SaveScreenshot(*dialog, QStringLiteral("print_setup_header_footer"));

    // The footer: its page number in the centre slot.
    Click(Control<QRadioButton>(hf, CPrintHeaderFooterPage::kIdFooter));
    // Changing the band also moves the slot box to a slot in use, here the centre, since the
    // footer's left slot is empty.
    EXPECT_EQ(slot->currentIndex(), 1);

    // A custom text in the footer's right slot, applied at once.
    slot->setCurrentIndex(2);
    // Item views take mouse events on their viewport, so the click is sent there, at the centre of
    // the fifth row.
    QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {}, kinds->visualItemRect(kinds->item(4)).center());
    // Choosing the custom kind puts the focus in the edit with its text selected, so plain typing
    // replaces it and no clearing is needed.
    EXPECT_TRUE(text->hasFocus());
    EXPECT_EQ(text->selectedText(), text->text());
    TypeText(text, QStringLiteral("第一车间"));
    Click(Control<QPushButton>(hf, CPrintHeaderFooterPage::kIdApply));
    // Apply writes the text into the host's settings while the dialog is still open. The kind that
    // goes with it is not written yet.
    EXPECT_EQ(host.settings.szFooter, (PrintTextArea{"", Message(61682), std::string("第一车间")}));
    SaveScreenshot(*dialog, QStringLiteral("print_setup_header_footer_custom"));

    // Cancel, the changes dropped: the text stays, the kinds do not change.
    ui.answers = {MsgBox::IdNo};
    Click(Control<QPushButton>(dialog.get(), kIdCancel));
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(host.settings.szFooter[2], std::string("第一车间"));
    // With OK the third value would have become 61532, the custom kind.
    EXPECT_EQ(host.settings.nFooterKind, (std::array<int32_t, 3>{0, 61530, 0}));
}

// A project's own header and footer texts show on the page, for the band's
// last used slot and for each slot chosen in the combo box, so that Apply
// writes back what the project holds.
TEST_F(PrintSetupDialog, TheHeaderAndFooterPageShowsTheProjectsTexts) {
    const std::string header = std::string("台北廠 輸送帶馬達控制");
    const std::string footer = std::string("第一車間");
    // Only the centre slot of the header is in use, so the page must open on slot 1 with the
    // custom row chosen.
    host.settings.nHeaderKind = {0, PrintSlotKind::Custom, 0};
    host.settings.szHeader = {"", header, ""};
    // All three footer slots are in use, so the last of them, slot 2, is the one expected when the
    // footer is chosen.
    host.settings.nFooterKind = {PrintSlotKind::Date, PrintSlotKind::PageNumber, PrintSlotKind::Custom};
    host.settings.szFooter = {"2024/3/5", Message(61682), footer};
    Open();
    Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs)->setCurrentIndex(2);
    CPrintHeaderFooterPage* hf = dialog->HeaderFooterPage();
    auto* slot = Control<QComboBox>(hf, CPrintHeaderFooterPage::kIdSlot);
    auto* kinds = Control<QListWidget>(hf, CPrintHeaderFooterPage::kIdKinds);
    auto* text = Control<QLineEdit>(hf, CPrintHeaderFooterPage::kIdText);
    EXPECT_EQ(slot->currentIndex(), 1);
    EXPECT_EQ(kinds->currentRow(), 4);
    EXPECT_EQ(ToCodePage(text->text()), header);
    SaveScreenshot(*dialog, QStringLiteral("print_setup_header_footer_project_text"));
    // Apply without any edit must write the same text back, which fails if the page shows anything
    // but the stored text.
    Click(Control<QPushButton>(hf, CPrintHeaderFooterPage::kIdApply));
    EXPECT_EQ(host.settings.szHeader, (PrintTextArea{"", header, ""}));

    Click(Control<QRadioButton>(hf, CPrintHeaderFooterPage::kIdFooter));
    // For the built-in kinds the kind number is also the message id of its name: the date slot
    // shows that name and not the 2024/3/5 stored in the settings. Slot 2 comes twice, to check
    // that its text returns after the other slots were shown.
    const struct {
        int slot;
        int row;
        std::string text;
    } cases[] = {
        {2, 4, footer},
        {0, 0, Message(PrintSlotKind::Date)},
        {1, 1, Message(PrintSlotKind::PageNumber)},
        {2, 4, footer},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The first case takes the slot as the switch to the footer left it; choosing it here
        // would hide a wrong starting slot.
        if (i > 0) slot->setCurrentIndex(cases[i].slot);
        EXPECT_EQ(slot->currentIndex(), cases[i].slot);
        EXPECT_EQ(kinds->currentRow(), cases[i].row);
        EXPECT_EQ(ToCodePage(text->text()), cases[i].text);
    }
    // The last case left slot 2 showing, so this Apply writes the custom footer back.
    Click(Control<QPushButton>(hf, CPrintHeaderFooterPage::kIdApply));
    EXPECT_EQ(host.settings.szFooter[2], footer);
}

// A custom left header, then a custom centre header: the left one keeps its
// kind and text, and an unused slot shows no kind and no text, never those
// of the slot shown before it.
TEST_F(PrintSetupDialog, EachSlotKeepsItsOwnKindAndText) {
    // A kind of 0 marks a slot as unused; every slot starts that way, so whatever shows later was
    // entered in this test.
    host.settings.nHeaderKind = {0, 0, 0};
    host.settings.szHeader = {"", "", ""};
    host.settings.nFooterKind = {0, 0, 0};
    host.settings.szFooter = {"", "", ""};
    Open();
    Control<QTabWidget>(dialog.get(), CPrintSetupDlg::kIdTabs)->setCurrentIndex(2);
    CPrintHeaderFooterPage* hf = dialog->HeaderFooterPage();
    auto* slot = Control<QComboBox>(hf, CPrintHeaderFooterPage::kIdSlot);
    auto* kinds = Control<QListWidget>(hf, CPrintHeaderFooterPage::kIdKinds);
    auto* text = Control<QLineEdit>(hf, CPrintHeaderFooterPage::kIdText);
    // The slot has to be chosen first, because changing it loads that slot's own kind and text
    // into the controls and would replace what was entered before.
    auto applyCustom = [&](int at, const QString& typed) {
        slot->setCurrentIndex(at);
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          kinds->visualItemRect(kinds->item(4)).center());
        Type(text, typed);
        Click(Control<QPushButton>(hf, CPrintHeaderFooterPage::kIdApply));
    };
    applyCustom(0, QStringLiteral("LEFT"));
    applyCustom(1, QStringLiteral("CENTRE"));

    // A row of -1 means that no kind is selected. The empty slot 2 is visited at the start and
    // again between the two filled ones, so leftovers of either would show.
    const struct {
        int slot;
        int row;
        const char* text;
    } shown[] = {{2, -1, ""}, {0, 4, "LEFT"}, {2, -1, ""}, {1, 4, "CENTRE"}};
    for (size_t i = 0; i < std::size(shown); ++i) {
        SCOPED_TRACE(i);
        slot->setCurrentIndex(shown[i].slot);
        EXPECT_EQ(kinds->currentRow(), shown[i].row);
        EXPECT_EQ(ToCodePage(text->text()), shown[i].text);
    }
    // The footer has no used slot: its first slot shows empty, not the
    // header's text.
    Click(Control<QRadioButton>(hf, CPrintHeaderFooterPage::kIdFooter));
    EXPECT_EQ(slot->currentIndex(), 0);
    EXPECT_EQ(kinds->currentRow(), -1);
    EXPECT_EQ(text->text(), QString());

    Click(Control<QPushButton>(dialog.get(), kIdOk));
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    // The kinds are read from the result and the texts from the host, because Apply has already
    // stored the texts there.
    EXPECT_EQ(dialog->Result().nHeaderKind, (std::array<int32_t, 3>{61532, 61532, 0}));
    EXPECT_EQ(host.settings.szHeader, (PrintTextArea{"LEFT", "CENTRE", ""}));
}

// Here the command creates the dialog itself, so the fixture's dialog, page and tree stay null and
// the callback works on the pointer it is given.
TEST_F(PrintSetupDialog, TheCommandTakesTheResultOnOk) {
    host.modelCode = 4609;
    host.projectPath = "/work/LINE.zrc";
    PrintCommands commands(host, nullptr);
    // Registered before OnPrintSetup, which does not return until the dialog is closed. The
    // callback must therefore end with OK, or the test would hang.
    WhenModal<CPrintSetupDlg>([this](CPrintSetupDlg* shown) {
        CPrintHeaderFooterPage* hf = shown->HeaderFooterPage();
        shown->Tabs()->setCurrentIndex(2);
        FindControl<QComboBox>(*hf, CPrintHeaderFooterPage::kIdSlot)->setCurrentIndex(1);
        auto* kinds = FindControl<QListWidget>(*hf, CPrintHeaderFooterPage::kIdKinds);
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          kinds->visualItemRect(kinds->item(3)).center());
        QTest::mouseClick(FindControl<QPushButton>(*hf, CPrintHeaderFooterPage::kIdApply), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(*shown, kIdOk), Qt::LeftButton);
    });
    commands.OnPrintSetup();
    EXPECT_EQ(host.settings.nHeaderKind, (std::array<int32_t, 3>{61530, 61533, 0}));
    // The file name slot holds the last part of the project path, LINE.zrc from /work/LINE.zrc.
    // The left slot was not touched and keeps its page number.
    EXPECT_EQ(host.settings.szHeader, (PrintTextArea{Message(61682), "LINE.zrc", ""}));
    EXPECT_EQ(host.settings.szFooter[1], Message(61682));
    EXPECT_EQ(host.settings.aPrograms.size(), 4u);
}

// Print Setup opened on a project whose slots hold another interface's
// words (a Big5 project's page number 頁碼#, custom texts in traditional
// characters) and closed with OK: every slot keeps its text.
TEST_F(PrintSetupDialog, OkWithoutAChangeRewritesNoSlot) {
    host.modelCode = 4609;
    host.projectPath = "/work/LINE.zrc";
    const std::string pageNumber = LoadStringIn(GlossiaTraditionalChinese, 61682); // the field
    // If both languages had the same text, rewriting the slot would go unnoticed and the test
    // would prove nothing.
    ASSERT_NE(pageNumber, Message(61682));
    host.settings.nHeaderKind = {PrintSlotKind::PageNumber, PrintSlotKind::Custom, 0};
    host.settings.szHeader = {pageNumber, "台北廠 輸送帶馬達控制", ""};
    host.settings.nFooterKind = {0, PrintSlotKind::PageNumber, PrintSlotKind::Custom};
    host.settings.szFooter = {"", pageNumber, "第一車間"};
    // These are copies, taken before the command runs, so they keep the old texts whatever OK
    // writes.
    const PrintTextArea header = host.settings.szHeader, footer = host.settings.szFooter;
    PrintCommands commands(host, nullptr);
    WhenModal<CPrintSetupDlg>([](CPrintSetupDlg* shown) {
        // Showing the page loads the slots into its controls, so this also covers a page that was
        // looked at but not edited.
        shown->Tabs()->setCurrentIndex(2);
        QTest::mouseClick(FindControl<QPushButton>(*shown, kIdOk), Qt::LeftButton);
    });
    commands.OnPrintSetup();
    EXPECT_EQ(host.settings.szHeader, header);
    EXPECT_EQ(host.settings.szFooter, footer);
}

// Escape, the title bar's close button and the Cancel button ask before
// dropping what was changed on the pages: Cancel keeps the dialog, Yes is
// OK, No drops it. Nothing changed, they close at once.
TEST_F(PrintSetupDialog, EscapeAndCloseAskBeforeDroppingChanges) {
    const std::string question = Message(70200);
    Open();
    QTest::keyClick(tree, Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    Open();
    dialog->Tabs()->setCurrentIndex(1);
    QLineEdit* top = Control<QLineEdit>(dialog->MarginPage(), CPrintMarginPage::kIdTop);
    Type(top, QStringLiteral("2.5"));
    // The first Escape is answered with Cancel, so the same dialog with 2.5 still typed in goes on
    // to the close below, where Yes must accept that value.
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(top, Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_TRUE(dialog->isVisible());
    ui.answers = {MsgBox::IdYes};
    dialog->close();
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Result().fTopMargin, 2.5f);

    Open();
    ClickOn(*tree, Item(2000), TreeHit::OnItemStateIcon);
    // The question asked before is still recorded; it is dropped so that exactly one is counted
    // for this close.
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    dialog->close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    Open();
    dialog->Tabs()->setCurrentIndex(2);
    // Apply counts as a change even though nothing was edited, so Cancel has to ask.
    Click(Control<QPushButton>(dialog->HeaderFooterPage(), CPrintHeaderFooterPage::kIdApply));
    ui.shown.clear();
    ui.answers = {MsgBox::IdNo};
    Click(Control<QPushButton>(dialog.get(), kIdCancel));
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

// A custom text typed in a slot and not applied, alone or with a margin
// changed: OK and Yes keep both; Escape and the window manager's close (the
// title bar's button and Alt+F4) ask first; No drops both.
TEST_F(PrintSetupDialog, ACustomTextTypedIsKeptByOkAndAskedAboutOnEveryOtherWayOut) {
    enum class Way { Ok, Escape, Close };
    const struct {
        const char* name;
        Way way;
        // The OK cases carry an answer too, but no question may come up there, so it stays unused.
        MsgBox::Result answer;
        bool marginToo;
        bool kept;
    } cases[] = {
        {"OK", Way::Ok, MsgBox::IdOk, false, true},
        {"OK with a margin", Way::Ok, MsgBox::IdOk, true, true},
        {"Escape, Yes", Way::Escape, MsgBox::IdYes, false, true},
        {"Escape with a margin, Yes", Way::Escape, MsgBox::IdYes, true, true},
        {"close, Yes", Way::Close, MsgBox::IdYes, false, true},
        {"close with a margin, Yes", Way::Close, MsgBox::IdYes, true, true},
        {"Escape, No", Way::Escape, MsgBox::IdNo, false, false},
        {"close with a margin, No", Way::Close, MsgBox::IdNo, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.settings.Reset();
        ui.shown.clear();
        Open();
        QLineEdit* left = Control<QLineEdit>(dialog->MarginPage(), CPrintMarginPage::kIdLeft);
        if (c.marginToo) {
            dialog->Tabs()->setCurrentIndex(1);
            Type(left, QStringLiteral("2"));
        }
        dialog->Tabs()->setCurrentIndex(2);
        CPrintHeaderFooterPage* hf = dialog->HeaderFooterPage();
        Control<QComboBox>(hf, CPrintHeaderFooterPage::kIdSlot)->setCurrentIndex(1);
        auto* kinds = Control<QListWidget>(hf, CPrintHeaderFooterPage::kIdKinds);
        QTest::mouseClick(kinds->viewport(), Qt::LeftButton, {},
                          kinds->visualItemRect(kinds->item(4)).center());
        auto* text = Control<QLineEdit>(hf, CPrintHeaderFooterPage::kIdText);
        // Apply is left out on purpose: the text exists in the edit alone when the dialog is
        // closed.
        Type(text, QStringLiteral("LINE 7"));
        ui.answers = {c.answer};
        switch (c.way) {
        case Way::Ok:
            Click(Control<QPushButton>(dialog.get(), kIdOk));
            EXPECT_TRUE(ui.shown.empty());
            break;
        case Way::Escape:
            // The key goes to the edit being typed in, so Escape must reach the dialog from there.
            QTest::keyClick(text, Qt::Key_Escape);
            EXPECT_EQ(ui.shown, std::vector<std::string>{Message(70200)});
            break;
        case Way::Close:
            dialog->close();
            EXPECT_EQ(ui.shown, std::vector<std::string>{Message(70200)});
            break;
        }
        EXPECT_FALSE(dialog->isVisible());
        ASSERT_EQ(dialog->result(), c.kept ? QDialog::Accepted : QDialog::Rejected);
        // OK and Yes write the typed text to the host without Apply, and No leaves the slot empty
        // as after the reset.
        EXPECT_EQ(host.settings.szHeader[1], c.kept ? "LINE 7" : "");
        if (!c.kept) continue;
        EXPECT_EQ(dialog->Result().nHeaderKind, (std::array<int32_t, 3>{61530, PrintSlotKind::Custom, 0}));
        // The left margin was typed as 2; where the case leaves it alone the value after the
        // reset, 1.5, must come back.
        EXPECT_EQ(dialog->Result().fLeftMargin, c.marginToo ? 2.0f : 1.5f);
    }
}

// The user chose only the device comment list in the print setup: the
// project's first print shows that choice in its setup and prints the list
// alone, without choosing every program again.
TEST_F(PrintSetupDialog, TheFirstPrintKeepsTheChoiceMadeInTheSetup) {
    host.settings.aPrograms.clear();
    host.currentProgram = 1;
    PrintCommands commands(host, nullptr);
    WhenModal<CPrintSetupDlg>([this](CPrintSetupDlg* shown) {
        CCJTreeCtrl* shownTree = shown->DataPage()->Tree();
        // Clears the programs ticked on opening, so that the device list is the one choice left.
        QTest::mouseClick(FindControl<QPushButton>(*shown->DataPage(), CPrintDataPage::kIdUncheckAll),
                          Qt::LeftButton);
        ClickOn(*shownTree, shownTree->FindItemByData(PrintDataItem::DeviceList), TreeHit::OnItemStateIcon);
        QTest::mouseClick(FindControl<QPushButton>(*shown, kIdOk), Qt::LeftButton);
    });
    commands.OnPrintSetup();
    // An empty list is what the settings held before the setup and also what a choice of no
    // program leaves, so the print that follows cannot tell the two apart by this list alone.
    ASSERT_TRUE(host.settings.aPrograms.empty());
    ASSERT_EQ(host.settings.bDeviceList, 1);

    // Filled inside the callback and checked after the command, so it has to outlive the dialog.
    std::vector<bool> programsTicked;
    WhenModal<CPrintSetupDlg>([&programsTicked](CPrintSetupDlg* shown) {
        CCJTreeCtrl* shownTree = shown->DataPage()->Tree();
        for (int32_t data : {2, 3, 4, 5, int32_t(PrintDataItem::DeviceList)})
            programsTicked.push_back(shownTree->GetCheck(shownTree->FindItemByData(data)));
        QTest::mouseClick(FindControl<QPushButton>(*shown, kIdOk), Qt::LeftButton);
    });
    // Printing opens the setup first and the printer dialog after it. Both callbacks must be in
    // place before OnFilePrint, which runs through both.
    WhenModal<QPrintDialog>([](QPrintDialog* printer) { printer->accept(); });
    commands.OnFilePrint();
    EXPECT_EQ(programsTicked, (std::vector<bool>{false, false, false, false, true}));
    EXPECT_TRUE(host.settings.aPrograms.empty());
    // The 1 is the current program set above. Between the start and the end of the run nothing but
    // the comments is printed.
    EXPECT_EQ(host.log, (std::vector<std::string>{"run begins", "activate 1", "activate 1", "print comments",
                                                  "run ends"}));
}

// The dialog does not set up the printer itself but calls the function given to it in Open(),
// which here just counts; one click must call it exactly once.
TEST_F(PrintSetupDialog, TheStandardPrinterSetupButton) {
    Open();
    Click(Control<QPushButton>(dialog.get(), CPrintSetupDlg::kIdPrinterSetup));
    EXPECT_EQ(printerSetups, 1);
}

} // namespace
} // namespace qv::test
