// Custom monitors through the real main window, on a controller connected
// over a pseudo-terminal: command 33005 opens windows on the project's
// lists with their open marks, the lists are chosen, added, deleted and
// stored with the window's buttons and keys, rows are entered with the
// entry editor, and Start refreshes the rows on the online worker while the
// window goes on. Screenshots of both windows in every language.
#include "MainWindowFixture.h"
#include "WindowFakeController.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MainFrameCustomMonitor.h"
#include "app/ui/MainFrameDeviceMonitor.h"
#include "app/ui/OnlineCommands.h"
#include "compile/InstallCompileHooks.h"
#include "controls/ui/CMonitorListCtrl.h"
#include "core/controller/ControllerModel.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "document/ProjectDocument.h"
#include "link/ui/CPasswordInputDlg.h"
#include "monitor/ui/CCustomMonitorDlg.h"
#include "monitor/ui/CMonitorEntryDlg.h"
#include "monitor/ui/CSetValueDlg.h"
#include "platform/DialogData.h"
#include "platform/UiThreadCall.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/FakeController.h"
#include "support/ModelCodes.h"
#include "support/ResourceLibrary.h"
#include "support/ScriptedUiServices.h"
#include "support/TempDir.h"
#include "support/TestTransport.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/RectCentre.h"
#include "support/ui/Screenshot.h"

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Area = FakeController::Area;
// Command queried by the first test: disabled while the frame counts open custom monitor windows,
// enabled again once that count is back to 0.
constexpr uint32_t kCustomConnect = 32763;

using CustomMonitorFrame = NewProjectFrame<1>;

// Runs the event loop while it polls, so timers, repaints and results the worker posts to this
// thread can arrive; a plain sleep would block them. It gives up after 10 seconds. done is
// evaluated once more for the return value, so it must be repeatable, and a condition met in the
// last pass still counts as success.
bool WaitUntil(const std::function<bool()>& done) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs act on the popup menu once it shows (the window's right click waits
// in it).
void WhenPopup(std::function<void(QMenu*)> act) {
    // The timer lives on the heap because this function returns before the popup exists: callers
    // arm it first and then make the click that opens the menu.
    auto* timer = new QTimer;
    timer->setInterval(5);
    // timer and act are captured by value, since the locals of WhenPopup are gone when the timer
    // fires.
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible()) return;
        // Stopped before act runs, because a click on the menu can process events and a second
        // tick would run act again. deleteLater is used since this code runs inside the timer's
        // own signal.
        timer->stop();
        timer->deleteLater();
        act(menu);
    });
    timer->start();
}

// Finds the entry by the command id kept in the action's data, so it works in any interface
// language, and clicks the middle of that entry as the mouse would.
void ClickMenuCommand(QMenu* menu, uint32_t command) {
    for (QAction* action : menu->actions()) {
        if (action->data().toUInt() != command) continue;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        return;
    }
    ADD_FAILURE() << "no command " << command;
    // The right click that opened the menu is still waiting in it, so the menu has to be closed
    // here or the test would hang instead of failing.
    menu->close();
}

// Fixture with a shown main window, a new project and a connected fake controller. Tests open
// monitors with Open, drive them with Click, ClickRow and RightClickCommand, and compare the
// list's columns, the project's lists, the messages in ui.shown and the frames the fake received.
class CustomMonitorWindow : public ::testing::Test {
protected:
    // The window is already constructed as a member when this runs. The project is created before
    // the controller connects, and both come before any monitor, whose command is disabled without
    // a connection or a simulation.
    void SetUp() override {
        UseResourceLibrary();
        InstallCompileHooks();
        MarkUiThread();
        window.resize(900, 600);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        // A fatal assertion in Connect leaves only Connect; this wrapper makes it end SetUp too.
        ASSERT_NO_FATAL_FAILURE(controller.Connect(window, 0x0302));
    }
    // Order matters: monitors stop first so that they ask for nothing more, then replies still
    // held by a test that ended early are released so the worker can finish, and the link is
    // closed last.
    void TearDown() override {
        for (CCustomMonitorDlg* monitor : Monitors().OpenMonitors())
            monitor->OnStop();
        fake->ReleaseReplies();
        controller.Disconnect(window);
    }

    MainFrameCustomMonitor& Monitors() { return window.CustomMonitors(); }
    // Relies on the newest window being the last of OpenMonitors. The checks are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    CCustomMonitorDlg* Open() {
        EXPECT_TRUE(window.RunCommand(kCustomMonitorCommand));
        CCustomMonitorDlg* monitor = Monitors().OpenMonitors().back();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(monitor));
        return monitor;
    }
    // ASSERT_NE leaves just this helper when the button is missing; the calling test runs on with
    // the failure recorded.
    static void Click(CCustomMonitorDlg* monitor, int id) {
        QPushButton* button = FindControl<QPushButton>(*monitor, id);
        ASSERT_NE(button, nullptr) << id;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Gives the window the rows through the entry editor, typed and
    // clicked as a user does.
    void AddRows(CCustomMonitorDlg* monitor, const std::vector<std::string>& devices) {
        for (const std::string& device : devices) {
            // The opener takes the place of the editor's modal run: it shows the editor, fills it
            // in and returns whether OK accepted it. device is captured by reference, so the
            // opener has to run within this loop pass, which the right click below brings about.
            monitor->SetEntryOpener([&device](CMonitorEntryDlg& editor) {
                editor.show();
                EXPECT_TRUE(QTest::qWaitForWindowExposed(&editor));
                auto* kind = FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdKind);
                // The match ignores case, so "x7" selects the kind that starts with X. The kind is
                // set before the text because changing it puts a default device in the field.
                kind->setCurrentIndex(
                    kind->findText(QString::fromLatin1(device.substr(0, 1)), Qt::MatchStartsWith));
                auto* text = FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdDevice)->lineEdit();
                // Selecting the default device first makes the typed text replace it rather than
                // extend it.
                text->selectAll();
                QTest::keyClicks(text, QString::fromStdString(device));
                QTest::mouseClick(FindControl<QPushButton>(editor, kIdOk), Qt::LeftButton);
                return editor.result() == QDialog::Accepted;
            });
            RightClickCommand(monitor, CCustomMonitorDlg::kAddEntry);
        }
    }
    // A right click on the list, and the popup's entry.
    void RightClickCommand(CCustomMonitorDlg* monitor, uint32_t command) {
        // Armed before the click, because the click does not return until the popup has closed.
        WhenPopup([command](QMenu* menu) { ClickMenuCommand(menu, command); });
        QWidget* viewport = monitor->List()->viewport();
        // The point is near the lower edge, away from the rows at the top, so a row selected
        // earlier with ClickRow stays the one that kDeleteEntry acts on.
        QTest::mouseClick(viewport, Qt::RightButton, {}, QPoint(20, viewport->height() - 10));
    }
    // Clicks the device cell, column 1. A row equal to the number of rows is allowed and hits the
    // blank last item. With twice, a plain click selects the row before the double click.
    void ClickRow(CCustomMonitorDlg* monitor, int32_t row, bool twice = false) {
        const QPoint at = Centre(monitor->List()->Geometry().CellRect(row, 1));
        QTest::mouseClick(monitor->List()->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(monitor->List()->viewport(), Qt::LeftButton, {}, at);
    }
    // Reads what the list displays: column 1 is the device, 2 the width in bits, 3 the monitored
    // value. The count comes from Rows(), so the blank last item is left out.
    static std::vector<std::string> Column(CCustomMonitorDlg* monitor, int32_t column) {
        std::vector<std::string> texts;
        for (int32_t row = 0; row < monitor->Rows().Count(); ++row)
            texts.push_back(monitor->List()->GetItemText(row, column));
        return texts;
    }
    // A reference to the project's own lists, so tests can fill them before Open and see what a
    // window stored. An item is device, width and format: {"D100", 1, 1} is 16-bit unsigned,
    // {"T5", 2, 2} 32-bit signed, {"X007", 0, 0} a single bit.
    std::vector<CustomMonitorList>& Lists() { return window.Frame().Records().monitorLists; }
    // The window went, deleted by the frame.
    bool Closed(CCustomMonitorDlg* monitor) {
        // QPointer turns null when the window is destroyed. After a true result the caller's raw
        // pointer dangles and must be reassigned before use.
        QPointer<CCustomMonitorDlg> watched(monitor);
        return WaitUntil([&] {
            // processEvents does not deliver deferred deletions, so they are sent explicitly;
            // without this the wait would run to its limit.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return watched.isNull();
        });
    }

    // Members are destroyed in reverse order: the controller goes before the window, and the
    // directory and the UI services outlive both.
    QueuedUiServices ui;
    TempDir dir;
    CustomMonitorFrame window{dir.Path()};
    WindowFakeController controller;
    // Refers to the controller's unique_ptr itself, not to the object, so it follows whatever the
    // controller puts there later.
    std::unique_ptr<FakeController>& fake = controller.fake;
};

// A window takes the lowest list that no other window shows, and a list is added only when none is
// free. The frame's window count has to follow each way of closing, since the connect command
// depends on it.
TEST_F(CustomMonitorWindow, WindowsTakeFreeListsAndConnectWaitsForAllToClose) {
    CCustomMonitorDlg* first = Open();
    CCustomMonitorDlg* second = Open();
    EXPECT_EQ(first->ShownList(), 0);
    EXPECT_EQ(second->ShownList(), 1);
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(Lists().size(), 2u);
    EXPECT_EQ(window.Frame().customMonitorWindows, 2);
    EXPECT_FALSE(window.Router().Query(kCustomConnect).enabled);

    // Cancel frees list 0 for the next window.
    Click(first, kIdCancel);
    ASSERT_TRUE(Closed(first));
    EXPECT_EQ(window.Frame().customMonitorWindows, 1);
    CCustomMonitorDlg* third = Open();
    // List 1 is still held by second, so the freed list 0 is reused and the number of lists stays
    // at 2.
    EXPECT_EQ(third->ShownList(), 0);
    EXPECT_EQ(Lists().size(), 2u);

    // Escape is Cancel; the title bar's close too.
    QTest::keyClick(third, Qt::Key_Escape);
    ASSERT_TRUE(Closed(third));
    second->close();
    ASSERT_TRUE(Closed(second));
    EXPECT_EQ(window.Frame().customMonitorWindows, 0);
    EXPECT_TRUE(window.Router().Query(kCustomConnect).enabled);

    // Without a connection or a simulation there is nothing to watch.
    window.Frame().Online().connected = false;
    EXPECT_FALSE(window.Router().Query(kCustomMonitorCommand).enabled);
}

// Two windows share the project's lists. A list shown in one window can be neither selected in the
// other nor deleted, and a window's selector catches up with lists added elsewhere when it drops
// down.
TEST_F(CustomMonitorWindow, ListsAreChangedStoredAddedAndDeletedFromTheWindow) {
    CCustomMonitorDlg* a = Open();
    CCustomMonitorDlg* b = Open();
    AddRows(a, {"x7"});
    EXPECT_EQ(Column(a, 1), std::vector<std::string>{"X007"});
    // Sets a clean baseline, so that the modified flag checked below must come from storing the
    // rows at the change of list.
    window.Frame().SetModified(false);

    // List 1 is b's: a keeps its list, b its own, with the message.
    QComboBox* selector = a->Selector();
    selector->setFocus();
    // The selector learns of list 1 as it drops down.
    EXPECT_EQ(selector->count(), 1);
    selector->showPopup();
    selector->hidePopup();
    ASSERT_EQ(selector->count(), 2);
    QTest::keyClick(selector, Qt::Key_Down);
    // The message carries the index of the list that was refused. The selector has to fall back to
    // 0, or it would name a list the window does not show.
    EXPECT_EQ(ui.shown.back(), FormatMessageNumber(62882, 1));
    EXPECT_EQ(selector->currentIndex(), 0);
    EXPECT_EQ(a->ShownList(), 0);
    EXPECT_EQ(b->ShownList(), 1);
    EXPECT_EQ(Column(a, 1), std::vector<std::string>{"X007"});
    // The change of list stored the rows of the list left.
    ASSERT_EQ(Lists()[0].items.size(), 1u);
    // "x7" was normalised to X007 by the editor. The rows were stored although the move to list 1
    // was refused.
    EXPECT_EQ(Lists()[0].items[0], (CustomMonitorItem{"X007", 0, 0}));
    EXPECT_TRUE(window.Frame().IsModified());

    // b's own list is the last one: it stays.
    Click(b, CCustomMonitorDlg::kIdDeleteLastList);
    // The number is the index of the last list: 1 with two lists here, 2 with three lists further
    // down.
    EXPECT_EQ(ui.shown.back(), FormatMessageNumber(62883, 1));
    EXPECT_EQ(Lists().size(), 2u);

    // A new list, taken by a.
    Click(a, CCustomMonitorDlg::kIdNewList);
    EXPECT_EQ(Lists().size(), 3u);
    ASSERT_EQ(selector->count(), 3);
    // Adding a list does not move the window to it: a still shows list 0 and has to select the new
    // one itself.
    EXPECT_EQ(selector->currentIndex(), 0);
    // End jumps to the last entry, index 2. This also gives up list 0, so a now holds the last
    // list and blocks its deletion.
    QTest::keyClick(selector, Qt::Key_End);
    EXPECT_EQ(a->ShownList(), 2);
    EXPECT_EQ(a->Rows().Count(), 0);
    // b's selector learns of list 2 as it drops down.
    EXPECT_EQ(b->Selector()->count(), 2);
    b->Selector()->showPopup();
    EXPECT_EQ(b->Selector()->count(), 3);
    // Refilling the selector must keep its selection: b goes on showing list 1 while the count
    // grows from 2 to 3.
    EXPECT_EQ(b->Selector()->currentIndex(), 1);
    b->Selector()->hidePopup();
    Click(b, CCustomMonitorDlg::kIdDeleteLastList);
    EXPECT_EQ(ui.shown.back(), FormatMessageNumber(62883, 2));

    // Nothing was entered in list 2, so Cancel closes without a question. That frees the last
    // list, and b can then delete it: 3 lists become 2, and b's own list 1 remains.
    Click(a, kIdCancel);
    ASSERT_TRUE(Closed(a));
    Click(b, CCustomMonitorDlg::kIdDeleteLastList);
    EXPECT_EQ(Lists().size(), 2u);
    EXPECT_EQ(b->Selector()->count(), 2);
}

// Follows rows through the ways out of the window: dropped through Cancel and No, stored with OK,
// then written to a project file and read back.
TEST_F(CustomMonitorWindow, OkStoresTheRowsAndCancelDropsThem) {
    CCustomMonitorDlg* monitor = Open();
    window.Frame().SetModified(false);
    AddRows(monitor, {"d100"});
    ui.shown.clear();
    // Cancel with rows the list does not hold asks the save question as well; No is the answer
    // that drops them. The answer must be queued before the click.
    ui.answers = {MsgBox::IdNo};
    Click(monitor, kIdCancel);
    EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
    ASSERT_TRUE(Closed(monitor));
    // The list itself stays in the project, empty; only the rows typed into the window are gone.
    EXPECT_TRUE(Lists()[0].items.empty());
    EXPECT_FALSE(window.Frame().IsModified());

    monitor = Open();
    AddRows(monitor, {"d100", "m8000", "t5"});
    // A new row goes to the end, whatever is selected; a selected row is
    // deleted from the popup menu.
    ClickRow(monitor, 0);
    // Row 0 is selected at this point, yet C3 must appear as row 3, not next to D100.
    AddRows(monitor, {"c3"});
    EXPECT_EQ(Column(monitor, 1), (std::vector<std::string>{"D100", "M8000", "T5", "C3"}));
    EXPECT_EQ(Column(monitor, 2), (std::vector<std::string>{"16", "1", "16", "16"}));
    // Row 1 is M8000, so T5 and C3 move up to rows 1 and 2. With three rows left, index 3 below is
    // the blank item.
    ClickRow(monitor, 1);
    RightClickCommand(monitor, CCustomMonitorDlg::kDeleteEntry);
    EXPECT_EQ(Column(monitor, 1), (std::vector<std::string>{"D100", "T5", "C3"}));
    // The blank last item deletes nothing.
    ClickRow(monitor, 3);
    RightClickCommand(monitor, CCustomMonitorDlg::kDeleteEntry);
    EXPECT_EQ(monitor->Rows().Count(), 3);

    // A double click edits the row while not monitoring.
    monitor->SetEntryOpener([](CMonitorEntryDlg& editor) {
        EXPECT_EQ(editor.m_nKind, 5); // T
        editor.show();
        // The editor opened on an existing row has to start from that row's device, unlike one
        // opened to add a row.
        EXPECT_EQ(FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdDevice)->currentText(), "T5");
        QTest::mouseClick(FindControl<QRadioButton>(editor, CMonitorEntryDlg::kIdWidth32), Qt::LeftButton);
        QTest::mouseClick(FindControl<QRadioButton>(editor, CMonitorEntryDlg::kIdSigned), Qt::LeftButton);
        QTest::mouseClick(FindControl<QPushButton>(editor, kIdOk), Qt::LeftButton);
        return editor.result() == QDialog::Accepted;
    });
    // Row 1 is T5. The edit replaces it in place: its width turns from 16 to 32 and its neighbours
    // keep theirs.
    ClickRow(monitor, 1, true);
    EXPECT_EQ(Column(monitor, 2), (std::vector<std::string>{"16", "32", "16"}));

    Click(monitor, kIdOk);
    ASSERT_TRUE(Closed(monitor));
    // T5 carries the edited width and format, 2 and 2 for 32-bit signed; the untouched word rows
    // keep 1 and 1 for 16-bit unsigned.
    EXPECT_EQ(Lists()[0].items, (std::vector<CustomMonitorItem>{{"D100", 1, 1}, {"T5", 2, 2}, {"C3", 1, 1}}));
    EXPECT_TRUE(window.Frame().IsModified());

    // The lists go into the project file and come back with it.
    const std::string path = dir.Path() + "/lists.zrc";
    ui.saveFiles = {path};
    ASSERT_TRUE(window.Frame().SaveProject());
    // Emptied in memory first, so the list found after OpenProject can only have come from the
    // file.
    Lists().clear();
    ASSERT_TRUE(window.Frame().OpenProject(path));
    ASSERT_EQ(Lists().size(), 1u);
    monitor = Open();
    EXPECT_EQ(monitor->ShownList(), 0);
    EXPECT_EQ(Column(monitor, 1), (std::vector<std::string>{"D100", "T5", "C3"}));
}

// Escape and the title bar's close button never drop rows silently: with
// rows the list does not hold they ask whether to save them (Cancel keeps
// the window, No drops them, Yes stores them as OK does); without edits they
// close at once. The Cancel button drops them, as it says.
TEST_F(CustomMonitorWindow, EscapeAndCloseAskBeforeDroppingRows) {
    const std::string question = ResourceString(70200);
    CCustomMonitorDlg* monitor = Open();
    window.Frame().SetModified(false);
    AddRows(monitor, {"d100"});
    ui.shown.clear();
    // Cancel as the answer means staying in the window, so the row must still be there for the
    // close that follows.
    ui.answers = {MsgBox::IdCancel};
    QTest::keyClick(monitor, Qt::Key_Escape);
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_TRUE(monitor->isVisible());
    EXPECT_EQ(monitor->Rows().Count(), 1);

    // The same unsaved row is still pending, now left through close() rather than Escape; No
    // leaves both the list and the modified flag untouched.
    ui.answers = {MsgBox::IdNo};
    monitor->close();
    ASSERT_TRUE(Closed(monitor));
    EXPECT_TRUE(Lists()[0].items.empty());
    EXPECT_FALSE(window.Frame().IsModified());

    monitor = Open();
    AddRows(monitor, {"d100", "m8000"});
    ui.shown.clear();
    // Yes stores the rows just as OK would and marks the project modified. M8000 is a bit device,
    // hence width 0 and format 0.
    ui.answers = {MsgBox::IdYes};
    monitor->close();
    ASSERT_TRUE(Closed(monitor));
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    EXPECT_EQ(Lists()[0].items, (std::vector<CustomMonitorItem>{{"D100", 1, 1}, {"M8000", 0, 0}}));
    EXPECT_TRUE(window.Frame().IsModified());

    // The same rows as the list's: nothing to ask.
    monitor = Open();
    ui.shown.clear();
    // The window was filled from list 0 and not edited, so Escape has nothing to ask about. No
    // answer is queued, and the empty ui.shown proves that no message came up.
    QTest::keyClick(monitor, Qt::Key_Escape);
    ASSERT_TRUE(Closed(monitor));
    EXPECT_TRUE(ui.shown.empty());
}

// Goes through the real modal path from the popup menu, once per interface language, and ends with
// an editor built directly on another controller model.
TEST_F(CustomMonitorWindow, TheEntryEditorOffersWhatTheKindAllowsAndChecksTheDevice) {
    using I = CMonitorEntryDlg;
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // Set before Open, so that the monitor and the editor are created under the language being
        // tested.
        InterfaceLanguageScope scope(language.language);
        CCustomMonitorDlg* monitor = Open();
        // The editor runs modally from the popup menu, as the user meets it.
        QPointer<QTimer> watch = WhenModal<QDialog>([&](QDialog* dialog) {
            auto* editor = qobject_cast<CMonitorEntryDlg*>(dialog);
            ASSERT_NE(editor, nullptr);
            auto* kind = FindControl<QComboBox>(*editor, I::kIdKind);
            auto* device = FindControl<QComboBox>(*editor, I::kIdDevice);
            // Returns the enabled states in the order of the ids, so that a whole group of radio
            // buttons is compared at once.
            auto enabled = [editor](std::initializer_list<int> ids) {
                std::vector<bool> out;
                for (const int id : ids)
                    out.push_back(FindControl<QWidget>(*editor, id)->isEnabled());
                return out;
            };
            EXPECT_EQ(QApplication::focusWidget(), kind);
            EXPECT_EQ(kind->count(), 9);
            EXPECT_EQ(device->currentText(), "X000");
            // X is a bit device: only the bit width can be chosen, and no number format applies.
            EXPECT_EQ(enabled({I::kIdWidthBit, I::kIdWidth16, I::kIdWidth32}),
                      (std::vector<bool>{true, false, false}));
            EXPECT_EQ(enabled({I::kIdHex, I::kIdUnsigned, I::kIdSigned, I::kIdFloat}),
                      (std::vector<bool>{false, false, false, false}));

            // Down four times: kind D, 16-bit unsigned, D0 selected.
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(kind, Qt::Key_Down);
            EXPECT_TRUE(kind->currentText().startsWith(QLatin1Char('D')));
            EXPECT_TRUE(FindControl<QRadioButton>(*editor, I::kIdWidth16)->isChecked());
            EXPECT_TRUE(FindControl<QRadioButton>(*editor, I::kIdUnsigned)->isChecked());
            EXPECT_EQ(device->currentText(), "D0");
            EXPECT_EQ(device->count(), 8512);
            EXPECT_EQ(enabled({I::kIdWidthBit, I::kIdWidth16, I::kIdWidth32}),
                      (std::vector<bool>{false, true, true}));
            // Float needs 32 bits, so it is disabled at the 16-bit default and becomes available
            // after the click on the 32-bit width below.
            EXPECT_EQ(enabled({I::kIdHex, I::kIdUnsigned, I::kIdSigned, I::kIdFloat}),
                      (std::vector<bool>{true, true, true, false}));
            QTest::mouseClick(FindControl<QRadioButton>(*editor, I::kIdWidth32), Qt::LeftButton);
            EXPECT_TRUE(FindControl<QWidget>(*editor, I::kIdFloat)->isEnabled());
            ExpectTextsFitWithoutOverlap(*editor);
            EXPECT_FALSE(SaveScreenshot(*editor, QStringLiteral("custom_monitor_entry_%1")
                                                     .arg(QString::fromLatin1(language.name)))
                             .isEmpty());

            // M100 under kind D: refused, the text selected for typing anew.
            QLineEdit* text = device->lineEdit();
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("M100"));
            // Messages pile up over the languages, so the count is taken just before OK to show
            // that exactly one was added.
            const size_t shown = ui.shown.size();
            QTest::mouseClick(FindControl<QPushButton>(*editor, kIdOk), Qt::LeftButton);
            ASSERT_EQ(ui.shown.size(), shown + 1);
            EXPECT_EQ(ui.shown.back(), ResourceString(62849));
            EXPECT_TRUE(editor->isVisible());
            EXPECT_EQ(text->selectedText(), QStringLiteral("M100"));
            // The line edit of an editable combo box hands its focus to the box, so the box is the
            // widget to compare with.
            EXPECT_EQ(QApplication::focusWidget(), device);

            // Kind X and x7: X007, one bit.
            kind->setFocus();
            // Home selects the first kind, X, which undoes the earlier choice of D; otherwise x7
            // would be refused as M100 was.
            QTest::keyClick(kind, Qt::Key_Home);
            text->selectAll();
            QTest::keyClicks(text, QStringLiteral("x7"));
            QTest::mouseClick(FindControl<QPushButton>(*editor, kIdOk), Qt::LeftButton);
        });
        RightClickCommand(monitor, CCustomMonitorDlg::kAddEntry);
        // A watch still active here would mean that no modal dialog appeared and that none of the
        // checks above ran.
        ASSERT_FALSE(watch && watch->isActive());
        EXPECT_EQ(Column(monitor, 1), std::vector<std::string>{"X007"});
        EXPECT_EQ(Column(monitor, 2), std::vector<std::string>{"1"});
        // X007 is not in the stored list, so Cancel asks. Dropping the row leaves list 0 empty for
        // the next language, where one row is expected again.
        ui.answers = {MsgBox::IdNo}; // the row dropped
        Click(monitor, kIdCancel);
        ASSERT_TRUE(Closed(monitor));
    }
    // W is a kind of the MV300 family only.
    CControllerModel mv300;
    mv300.SetModelCode(kMv300Code);
    mv300.SetModelMode(5);
    CMonitorEntryDlg editor(mv300, &window);
    editor.m_strDevice = "W12";
    editor.m_nWidth = 1;
    // Works from the device and width set just above, so those must come first; it has to run
    // before the editor is shown with its selections.
    editor.ParseDevice();
    editor.show();
    auto* kind = FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdKind);
    EXPECT_EQ(kind->count(), 10);
    // The nine kinds offered earlier become ten, and W is the last of them, at index 9.
    EXPECT_EQ(kind->currentIndex(), 9);
    EXPECT_EQ(FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdDevice)->currentText(), "W12");
    editor.close();
}

// The entry editor closed by Escape or its close button after the user typed
// a device asks first: Cancel keeps it open with the text, No drops it, Yes
// takes it as OK does. Untouched, it closes at once.
TEST_F(CustomMonitorWindow, TheEntryEditorAsksBeforeDroppingADeviceTyped) {
    CControllerModel model;
    model.SetModelCode(kMv300Code);
    model.SetModelMode(5);
    {
        CMonitorEntryDlg editor(model, &window);
        editor.show();
        ui.shown.clear();
        // Nothing was typed, so the default device does not count as an edit and Escape closes
        // without a question.
        QTest::keyClick(&editor, Qt::Key_Escape);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_FALSE(editor.isVisible());
    }
    // A case gives the answer, the way of closing (Escape or close()), and what is expected:
    // whether the editor stays open and whether its result is Accepted.
    const struct {
        MsgBox::Result answer;
        bool byEscape;
        bool open;
        bool accepted;
    } cases[] = {{MsgBox::IdCancel, true, true, false},
                 {MsgBox::IdNo, true, false, false},
                 {MsgBox::IdYes, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        // A fresh editor for each case, since the Cancel case leaves its editor open with the text
        // in it; it is destroyed at the end of the pass.
        CMonitorEntryDlg editor(model, &window);
        editor.show();
        QLineEdit* text = FindControl<QComboBox>(editor, CMonitorEntryDlg::kIdDevice)->lineEdit();
        text->selectAll();
        QTest::keyClicks(text, QStringLiteral("x5"));
        ui.shown.clear();
        ui.answers = {c.answer};
        if (c.byEscape)
            QTest::keyClick(&editor, Qt::Key_Escape);
        else
            editor.close();
        EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
        EXPECT_EQ(editor.isVisible(), c.open);
        // The typed text stays as it was even when accepted; the normalised form, X005, is found
        // in m_strDevice.
        EXPECT_EQ(text->text(), QStringLiteral("x5"));
        EXPECT_EQ(editor.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(editor.m_strDevice, "X005");
        }
    }
}

TEST_F(CustomMonitorWindow, StartRefreshesTheRowsOnTheWorkerAndStopClearsThem) {
    // Register 0x4338 is D0. D0 read as signed 16 bits is 0xFFFF, so -1. D2 takes two words, low
    // word first: 0xFFFF and 0x7FFF make 0x7FFFFFFF, which is 2147483647.
    fake->SetWords(Area::Register, 0x4338, {0xFFFF, 0, 0xFFFF, 0x7FFF}); // D0-D3
    // X numbers are octal: 17 octal is 1 * 8 + 7 = 15, the coil address used here.
    fake->SetWord(Area::Coil, 15, 1);                                    // X017
    // V16 gets no value in this test: its cell stays empty while the other three rows are filled.
    Lists() = {CustomMonitorList{{{"D0", 1, 2}, {"X017", 0, 0}, {"D2", 2, 2}, {"V16", 1, 1}}}};
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        InterfaceLanguageScope scope(language.language);
        CCustomMonitorDlg* monitor = Open();
        Click(monitor, CCustomMonitorDlg::kIdStart);
        // Start does its work on the online worker. Waiting until it is idle keeps the frames of
        // the start out of the count taken below.
        ASSERT_TRUE(WaitUntil([&] { return monitor->Monitoring() && !window.Online().Busy(); }));
        fake->ClearFrames();
        // Called directly so that the test does not depend on the timing of the window's own
        // ticks.
        monitor->Refresh();
        ASSERT_TRUE(WaitUntil([&] { return !Column(monitor, 3)[0].empty(); }));
        EXPECT_EQ(Column(monitor, 3), (std::vector<std::string>{"-1", "1", "2147483647", ""}));
        // One coil read and one register read for the four rows.
        EXPECT_EQ(fake->Frames().size(), 2u);
        QApplication::processEvents();
        ExpectTextsFitWithoutOverlap(*monitor);
        EXPECT_FALSE(
            SaveScreenshot(*monitor,
                           QStringLiteral("custom_monitor_%1").arg(QString::fromLatin1(language.name)))
                .isEmpty());
        // Stop clears the displayed values but not the rows. Values are not edits either, so the
        // Cancel that follows closes without a question.
        Click(monitor, CCustomMonitorDlg::kIdStop);
        EXPECT_FALSE(monitor->Monitoring());
        EXPECT_EQ(Column(monitor, 3), (std::vector<std::string>{"", "", "", ""}));
        EXPECT_EQ(Lists()[0].items.size(), 4u);
        Click(monitor, kIdCancel);
        ASSERT_TRUE(Closed(monitor));
    }
}

// A refresh whose replies are held: the window goes on taking clicks, a
// tick meanwhile sends nothing, and values that come after Stop are dropped.
TEST_F(CustomMonitorWindow, HeldRepliesLeaveTheWindowResponsive) {
    Lists() = {CustomMonitorList{{{"D0", 1, 1}}}};
    fake->SetWord(Area::Register, 0x4338, 7);
    CCustomMonitorDlg* monitor = Open();
    Click(monitor, CCustomMonitorDlg::kIdStart);
    ASSERT_TRUE(WaitUntil([&] { return monitor->Monitoring() && !window.Online().Busy(); }));
    // Held only after Start has finished; otherwise the start itself would wait for its replies.
    fake->HoldReplies();
    monitor->Refresh();
    ASSERT_TRUE(fake->WaitForHeldReply(10000));
    EXPECT_TRUE(monitor->Refreshing());
    // Taken once the first request has reached the fake, so any further frame would have to come
    // from the second Refresh.
    const size_t frames = fake->Frames().size();
    monitor->Refresh();
    EXPECT_EQ(fake->Frames().size(), frames);
    Click(monitor, CCustomMonitorDlg::kIdNewList);
    EXPECT_EQ(Lists().size(), 2u);
    // Stop comes before the release on purpose: the reply with the value 7 arrives afterwards and
    // must not be written into the row.
    Click(monitor, CCustomMonitorDlg::kIdStop);
    fake->ReleaseReplies();
    ASSERT_TRUE(WaitUntil([&] { return !monitor->Refreshing(); }));
    EXPECT_EQ(Column(monitor, 3), std::vector<std::string>{""});

    // While a modal dialog of the window is up, ticks refresh nothing.
    Click(monitor, CCustomMonitorDlg::kIdStart);
    ASSERT_TRUE(WaitUntil([&] { return monitor->Monitoring() && !window.Online().Busy(); }));
    int opened = 0;
    // This opener stands for the time the value dialog is up. Refresh is called from inside it and
    // has to return without starting a read.
    monitor->SetSetValueOpener([&](CSetValueDlg&) {
        ++opened;
        fake->ClearFrames();
        monitor->Refresh();
        EXPECT_FALSE(monitor->Refreshing());
        EXPECT_TRUE(fake->Frames().empty());
    });
    monitor->OnSetValue();
    // The dialog opens after work on the online worker, not within OnSetValue, so the test waits
    // for both the opener and the worker's end.
    ASSERT_TRUE(WaitUntil([&] { return opened == 1 && !window.Online().Busy(); }));
    // The counterpart check: once the dialog is gone, a refresh starts again. It may still be
    // running at the end of the test, when TearDown stops the monitor.
    monitor->Refresh();
    EXPECT_TRUE(monitor->Refreshing());
}

// The two rows are read by different functions, coils for X017 and registers for D0, so a failure
// of one can be told from a failure of the other.
TEST_F(CustomMonitorWindow, ReadFailuresEmptyTheirRowsOrStopTheWindow) {
    Lists() = {CustomMonitorList{{{"X017", 0, 0}, {"D0", 1, 1}}}};
    fake->SetWord(Area::Coil, 15, 1);
    fake->SetWord(Area::Register, 0x4338, 9);
    CCustomMonitorDlg* monitor = Open();
    Click(monitor, CCustomMonitorDlg::kIdStart);
    ASSERT_TRUE(WaitUntil([&] { return monitor->Monitoring() && !window.Online().Busy(); }));
    monitor->Refresh();
    ASSERT_TRUE(WaitUntil([&] { return Column(monitor, 3) == std::vector<std::string>{"1", "9"}; }));

    // An exception reply to the register read empties D0 alone: X017 keeps its value and
    // monitoring goes on.
    fake->FailFunction(0x03, 1, FakeController::Fault::Exception);
    monitor->Refresh();
    ASSERT_TRUE(WaitUntil([&] { return Column(monitor, 3)[1].empty(); }));
    EXPECT_EQ(Column(monitor, 3)[0], "1");
    EXPECT_TRUE(monitor->Monitoring());

    fake->FailFunction(0x01, 2, FakeController::Fault::NoReply);
    // A Refresh issued while another is running sends nothing, so the earlier one must end first
    // or the call below would have no effect.
    ASSERT_TRUE(WaitUntil([&] { return !monitor->Refreshing(); }));
    monitor->Refresh();
    // A missing reply, unlike an exception reply, ends monitoring, and both rows are cleared as
    // they are after Stop.
    ASSERT_TRUE(WaitUntil([&] { return !monitor->Monitoring(); }));
    EXPECT_EQ(Column(monitor, 3), (std::vector<std::string>{"", ""}));
}

// Runs Start (a read) or Set value (a write) against a controller at various password levels and
// counts how often the password dialog appears.
TEST_F(CustomMonitorWindow, ThePasswordIsAskedByTheControllersLevel) {
    Lists() = {CustomMonitorList{{{"D100", 2, 2}}}};
    struct Case {
        uint16_t level;
        bool entered;
        bool write;
        bool asks;
    };
    // Level 3 lets a read pass but asks for a write; level 5 asks for a read as well, unless the
    // password was entered. Level 1 asks for a read even when it was entered.
    const Case cases[] = {
        {2, false, false, false}, {4, false, false, false}, {5, false, false, true}, {5, true, false, false},
        {1, true, false, true},   {3, false, false, false}, {3, false, true, true},  {7, false, true, true},
        {7, true, true, false},   {2, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + (c.write ? " write" : " read") +
                     (c.entered ? " entered" : ""));
        fake->SetPassword("1A2B3C4D", c.level);
        // Set anew for each case, because a password accepted in one case leaves the project
        // unlocked and would hide the question in the next.
        window.Frame().GetProjectDoc()->passwordUnlocked = c.entered ? 1 : 0;
        CCustomMonitorDlg* monitor = Open();
        int asked = 0;
        // Armed before the click and answers the dialog if it comes. In the cases without a
        // question it is still waiting when the checks are done.
        QPointer<QTimer> watch = WhenModal<QDialog>([&asked](QDialog* dialog) {
            ++asked;
            EXPECT_EQ(dialog->objectName(), QString::number(CPasswordInputDlg::kIdd));
            QLineEdit* edit = FindControl<QLineEdit>(*dialog, CPasswordInputDlg::kIdPassword);
            QTest::keyClicks(edit, QStringLiteral("1A2B3C4D"));
            QTest::mouseClick(FindControl<QPushButton>(*dialog, kIdOk), Qt::LeftButton);
        });
        int opened = 0;
        monitor->SetSetValueOpener([&opened](CSetValueDlg& dialog) {
            ++opened;
            EXPECT_EQ(dialog.m_strWordDevice, "D100");
            EXPECT_EQ(dialog.m_nValueType, 1);
        });
        // Set value works on the selected row, so D100 is selected first; the opener above checks
        // that this device reached the dialog.
        ClickRow(monitor, 0);
        Click(monitor, c.write ? CCustomMonitorDlg::kIdSetValue : CCustomMonitorDlg::kIdStart);
        // The two commands end differently: a write is through when the value dialog opens, a read
        // when the window is monitoring.
        ASSERT_TRUE(WaitUntil([&] { return (c.write ? opened == 1 : monitor->Monitoring()); }));
        EXPECT_EQ(asked, c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(window.Frame().GetProjectDoc()->passwordUnlocked, 1);
        }
        // Removes a watch that found no dialog. Left alive, it would answer the next case's dialog
        // and count into a variable that no longer exists. If the timer is already gone the
        // pointer is null, and deleting null does nothing.
        delete watch.data();
        monitor->OnStop();
        Click(monitor, kIdCancel);
        ASSERT_TRUE(Closed(monitor));
        // The next case changes the fake's password level, so the worker must not still be talking
        // to it.
        ASSERT_TRUE(WaitUntil([&] { return !window.Online().Busy(); }));
    }
}

TEST_F(CustomMonitorWindow, StartAndSetValueDoNothingWithoutAConnection) {
    Lists() = {CustomMonitorList{{{"D0", 1, 1}}}};
    CCustomMonitorDlg* monitor = Open();
    // Cleared after Open, since the command that opens the window is itself disabled without a
    // connection.
    window.Frame().Online().connected = false;
    int opened = 0;
    monitor->SetSetValueOpener([&opened](CSetValueDlg&) { ++opened; });
    fake->ClearFrames();
    Click(monitor, CCustomMonitorDlg::kIdStart);
    Click(monitor, CCustomMonitorDlg::kIdSetValue);
    // Gives work that the clicks might have queued a chance to run, so that the checks for nothing
    // having happened mean something.
    QApplication::processEvents();
    EXPECT_FALSE(monitor->Monitoring());
    EXPECT_FALSE(window.Online().Busy());
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(fake->Frames().empty());
}

} // namespace
} // namespace qv::test
