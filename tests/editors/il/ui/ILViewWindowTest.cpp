// The IL view in the real main window: the grid it shows, the locked
// program, where keys, double clicks and right presses arrive, the program
// order of Ctrl+Tab, the context menu, undo and redo through the commands,
// and the openers of the error list, the list find and the go-to dialog.
#include "ILViewFixture.h"

#include "app/ui/CInstrHelpSheet.h"
#include "compile/ui/CErrorListDlg.h"
#include "controls/ListInputCodes.h"
#include "controls/ui/CIOComboBox.h"
#include "controls/ui/CXHeaderCtrl.h"
#include "core/services/ResourceStrings.h"
#include "document/ui/CFindAllDlg.h"
#include "editors/il/ILViewCommands.h"
#include "editors/il/ui/ILPopupMenu.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/ladder/ui/CLocateDlg.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "support/ui/Screenshot.h"
#include "support/ui/WaitFor.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace qv::test {
namespace {

const std::vector<std::string> kProgram = {
    "*first network", "LD X000", "OUT Y000", "<lamp", "LD X001", "MOV D0 D1", "END",
};

class ILViewWindowTest : public ILViewWindow {
protected:
    // The centre of a list item in the list's viewport.
    QPoint ItemPoint(int32_t item) {
        const Rect bounds = List().Geometry().RowBounds(item);
        return QPoint(40, (bounds.top + bounds.bottom) / 2);
    }
    void ClickItem(int32_t item, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseClick(List().viewport(), button, {}, ItemPoint(item));
        QApplication::processEvents();
    }
    static std::string FindText(CFindAllDlg& dialog) {
        auto* edit = FindControl<QWidget>(dialog, CFindAllDlg::kIdText);
        if (auto* line = qobject_cast<QLineEdit*>(edit)) return ToCodePage(line->text());
        if (auto* combo = qobject_cast<QComboBox*>(edit)) return ToCodePage(combo->currentText());
        return "?";
    }
    std::vector<std::string> RowTexts() {
        std::vector<std::string> texts;
        for (const TextEntry& row : ILProgram().Rows())
            texts.push_back(row.text);
        return texts;
    }
    // Opens the context menu on the item and hands it to 'look' before it
    // is closed (or an entry chosen there).
    bool WithContextMenu(int32_t item, const std::function<void(QMenu&)>& look) {
        bool opened = false;
        QTimer::singleShot(100, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            opened = true;
            look(*menu);
            if (menu->isVisible()) menu->close();
        });
        ClickItem(item, Qt::RightButton);
        return opened;
    }
};

TEST_F(ILViewWindowTest, TheGridShowsTheProgramInNineColumnsOfTheModel) {
    FillIL(kProgram);
    CXListCtrl& list = List();
    const ILGridModel& grid = IL()->Editor().Grid();
    // Every item of the model, the end item included, and nothing else.
    ASSERT_EQ(list.Content().ItemCount(), grid.ItemCount());
    EXPECT_EQ(ItemTexts(0)[0], "*first network");
    EXPECT_EQ(ItemTexts(1), (std::vector<std::string>{"0", "LD", "X000", "", "", "", "", "", ""}));
    EXPECT_EQ(ItemTexts(3)[1], "<lamp");
    EXPECT_EQ(ItemTexts(5), (std::vector<std::string>{"3", "MOV", "D0", "D1", "", "", "", "", ""}));
    EXPECT_EQ(ItemTexts(grid.ItemCount() - 1)[0], "5");
    ASSERT_EQ(list.Content().ColumnCount(), kILGridColumns);
    for (int32_t column = 0; column < kILGridColumns; ++column) {
        EXPECT_EQ(list.Content().Column(column).heading, ResourceString(kILColumnHeaderFirst + column));
        EXPECT_EQ(list.horizontalHeader()->sectionSize(column), 100);
    }
    EXPECT_EQ(list.X().m_nFirstColumnFormat, unsigned(TextFormat::Center));
    // Colours come from the model's cells on white.
    EXPECT_EQ(list.X().CellColours(3, 1, false).crText, kILCommentColour);
    EXPECT_EQ(list.X().CellColours(1, 1, false).crBackground, kILBackgroundColour);
}

TEST_F(ILViewWindowTest, ARebuildOfALongProgramKeepsTheListInStepWithoutACopy) {
    std::vector<std::string> lines;
    for (int32_t i = 0; i < 12000; ++i) {
        lines.push_back("LD X" + std::to_string(i % 8));
        lines.push_back("OUT Y" + std::to_string(i % 8));
    }
    FillIL(lines);
    EXPECT_EQ(List().Content().ItemCount(), 24001);
    EXPECT_EQ(ItemTexts(23999)[1], "OUT");
    // The last items are reachable: the list scrolls to them.
    IL()->GotoStep(23999);
    QApplication::processEvents();
    EXPECT_GT(List().TopIndex(), 23000);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 23999);
    // A shorter program drops the items beyond it from the list too.
    FillIL({"LD X000", "OUT Y000"});
    EXPECT_EQ(List().Content().ItemCount(), 3);
    EXPECT_EQ(List().Content().SelectedCount(), 1);
}

TEST_F(ILViewWindowTest, ALockedProgramShowsOnlyTheProtectedRow) {
    FillIL(kProgram);
    ILProgram().m_passwordState = 1;
    IL()->ReloadKeepSelection();
    QApplication::processEvents();
    ASSERT_EQ(List().Content().ItemCount(), 1);
    EXPECT_EQ(ItemTexts(0)[0], "0");
    EXPECT_EQ(ItemTexts(0)[1], ResourceString(kILLockedProgramText));
    EXPECT_EQ(List().X().CellColours(0, 1, false).crText, kILInvalidColour);
    EXPECT_FALSE(window.Frame().ProgramEditable());
    // Its commands are off and no context menu opens.
    EXPECT_FALSE(window.Router().Query(IlCmdInsertRow).enabled);
    EXPECT_FALSE(window.Router().Query(CBooleanView::kErrorCheckCommand).enabled);
    // Looked for while a menu would run and once the click's events are in.
    const auto noMenu = [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            ADD_FAILURE() << "a context menu opened";
            menu->close();
        }
    };
    QTimer::singleShot(0, noMenu);
    ClickItem(0, Qt::RightButton);
    DeliverPostedEvents();
    noMenu();
}

TEST_F(ILViewWindowTest, KeysDoubleClicksAndSelectionsArriveAtTheView) {
    FillIL(kProgram);
    std::vector<std::pair<int32_t, bool>> keys;
    int32_t doubleClicks = 0;
    int32_t selectedAtDoubleClick = -1;
    IL()->otherKeys = [&keys](int32_t vk, bool ctrl) { keys.emplace_back(vk, ctrl); };
    IL()->doubleClick = [&] {
        ++doubleClicks;
        selectedAtDoubleClick = IL()->Editor().FirstSelected();
    };
    ClickItem(2);
    IL()->TakeListSelection();
    EXPECT_EQ(IL()->Editor().FirstSelected(), 2) << "the click selects item 2 in the editor too";

    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int32_t vk;
        bool ctrl;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, int32_t(Vk::LetterA), false},
        {Qt::Key_Return, Qt::NoModifier, int32_t(Vk::Return), false},
        {Qt::Key_Space, Qt::NoModifier, int32_t(Vk::Space), false},
        {Qt::Key_Insert, Qt::NoModifier, int32_t(Vk::Insert), false},
        {Qt::Key_Delete, Qt::NoModifier, int32_t(Vk::Delete), false},
        {Qt::Key_Insert, Qt::ControlModifier, int32_t(Vk::Insert), true},
        {Qt::Key_Q, Qt::ControlModifier, int32_t(Vk::LetterA + ('Q' - 'A')), true},
    };
    for (const Case& c : cases) {
        keys.clear();
        List().setFocus();
        QTest::keyClick(&List(), c.key, c.modifiers);
        ASSERT_EQ(keys.size(), 1u) << c.vk;
        EXPECT_EQ(keys[0], std::make_pair(c.vk, c.ctrl));
    }
    // The arrows are the list's: they move the selection, which the editor
    // takes before its next operation.
    keys.clear();
    QTest::keyClick(&List(), Qt::Key_Down);
    EXPECT_TRUE(keys.empty());
    QTest::keyClick(&List(), Qt::Key_X);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 3);

    // The first click of a double click selects the item under it.
    ClickItem(4);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, ItemPoint(4));
    QApplication::processEvents();
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_EQ(selectedAtDoubleClick, 4);
}

TEST_F(ILViewWindowTest, NoKeyTypedWhileTheEntryDialogOpensIsLostAndItOpensWhereItsOwnerIs) {
    // The keys go to the window that has the keyboard at that moment, as the
    // window system delivers them; the first one opens the dialog. Enter
    // opens it with a proposed statement and its details shown. Keys come
    // either all at once (queued for the view before the dialog shows and
    // blocks it) or one at a time once the dialog has the keyboard: both
    // orders are fixed, whatever the machine's speed, where a typing pace in
    // milliseconds is not.
    struct Case {
        bool afterOpening; // the keys after the first wait for the dialog
        const char* keys;
        const char* seen;
    };
    std::vector<Case> cases = {{true, "\r", "MOV"}, {true, "LD X10", "LD X10"}};
#ifndef QORVEN_SANITIZED
    // Under the sanitizers the dialog takes longer to open than queued keys
    // leave it; the optimised build shows the hold.
    cases.push_back({false, "LD X10", "LD X10"});
    // A shortcut key held with them is the statement box's (Ctrl+A selects
    // its text), not the window's.
    cases.push_back({false, "L\x01X", "X"});
#endif
    std::vector<QPoint> corners;
    const auto press = [](char key) {
        if (QWindow* target = QGuiApplication::focusWindow()) {
            if (key == '\r')
                QTest::keyClick(target, Qt::Key_Return);
            else if (key == '\x01')
                QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
            else
                QTest::keyClick(target, key);
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.afterOpening);
        SCOPED_TRACE(c.keys);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        FillIL({"LD X000", "END"});
        ClickItem(List().Content().ItemCount() - 1);
        List().setFocus();
        QString seen;
        QRect placed;
        bool done = false;
        const std::string keys = c.keys;
        std::unique_ptr<QTimer> poll; // ends with this case
        size_t next = 1;              // the keys pressed, all at once or one at a time
        // Reads and closes the dialog from inside its own event loop, which
        // runs while the view waits for it.
        const auto inspect = [&] {
            if (auto* dialog = qobject_cast<CLadderIODlg*>(DialogInFront())) {
                seen = FindControl<CIOComboBox>(*dialog, CLadderIODlg::kStatementBoxId)->lineEdit()->text();
                placed = dialog->frameGeometry();
                SaveScreenshot(*dialog, QStringLiteral("il_entry_typed_%1").arg(corners.size()));
                dialog->reject();
            }
            done = true;
        };
        if (c.afterOpening) {
            // The first key opens the dialog; the rest follow once it is the
            // active window, each on its own turn of the event loop.
            QTimer::singleShot(0, [&] { press(keys[0]); });
        } else {
            next = 0;
            for (char key : keys)
                QTimer::singleShot(0, [&press, &next, key] {
                    // Counted first: the opening key returns only once the
                    // dialog has closed.
                    ++next;
                    press(key);
                });
        }
        // Once every key is typed and the dialog has the keyboard, what was
        // typed is read on the loop's next turn (at the guard in any case).
        const QDeadlineTimer guard(kWaitGuardMs);
        poll = std::make_unique<QTimer>();
        QObject::connect(poll.get(), &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CLadderIODlg*>(DialogInFront());
            if (!guard.hasExpired()) {
                if (!dialog || !HasKeyboard(*dialog)) return;
                if (next < keys.size()) {
                    if (c.afterOpening) press(keys[next++]);
                    return;
                }
            }
            poll->stop();
            QTimer::singleShot(0, [&] { inspect(); });
        });
        poll->start(5);
        EXPECT_TRUE(WaitFor([&] { return done; }));
        EXPECT_EQ(seen, QString::fromLatin1(c.seen));
        corners.push_back(placed.topLeft());
    }
    // Not at the screen's corner: every opener places it alike, over the window.
    for (const QPoint& corner : corners) {
        EXPECT_EQ(corner, corners.front());
        EXPECT_NE(corner, QPoint(0, 0));
    }
    EXPECT_FALSE(window.Frame().IsModified()) << "cancelled entries change nothing";
}

// A click that waits with the keys typed after the opening one does not
// move the cursor of the edit under way: the dialog drops it, as its
// modality drops the clicks after it shows.
TEST_F(ILViewWindowTest, AClickQueuedWithTheOpeningKeyLeavesTheSelection) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    FillIL({"LD X000", "OUT Y000", "END"});
    ClickItem(2);
    List().setFocus();
    bool done = false;
    bool clicked = false;
    QTimer::singleShot(0, [] {
        if (QWindow* target = QGuiApplication::focusWindow()) QTest::keyClick(target, 'L');
    });
    QTimer::singleShot(0, [&] {
        ClickItem(0);
        clicked = true;
    });
    // The dialog closes once the click has been delivered and it has the
    // keyboard (at the guard in any case).
    const QDeadlineTimer guard(kWaitGuardMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CLadderIODlg*>(DialogInFront());
        if ((!clicked || !dialog || !HasKeyboard(*dialog)) && !guard.hasExpired()) return;
        poll.stop();
        if (dialog) dialog->reject();
        done = true;
    });
    poll.start(5);
    EXPECT_TRUE(WaitFor([&] { return done; }));
    EXPECT_EQ(List().Content().NextSelected(), 2);
}

// Calls 'shown' on the first entry dialog that shows, once, from the event
// loop's next turn: the dialog then stands on the screen but the window
// system has not made it the active window yet.
class EntryDialogShowWatch : public QObject {
public:
    explicit EntryDialogShowWatch(std::function<void(CLadderIODlg&)> shown) : m_shown(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<CLadderIODlg*>(watched);
        if (dialog && event->type() == QEvent::Show && m_shown) {
            QTimer::singleShot(0, dialog, [dialog, shown = std::move(m_shown)] { shown(*dialog); });
            m_shown = nullptr;
        }
        return false;
    }

private:
    std::function<void(CLadderIODlg&)> m_shown;
};

// Until the window manager activates the dialog, the window system sends
// the keys typed after the opening one to the owner's window: in either
// view they reach the dialog in order (an Escape among them closes it), a
// click on the view meanwhile does nothing, and the keyboard goes back to
// the view.
TEST_F(ILViewWindowTest, KeysSentToTheOwnerBeforeTheEntryDialogIsActiveReachIt) {
    const struct {
        const char* name;
        bool ladder;
    } cases[] = {{"ladder", true}, {"IL", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Activate(c.ladder ? 0 : firstIL);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QWidget* typedInto = nullptr;
        std::function<int32_t()> place;
        if (c.ladder) {
            auto* ladder = window.findChild<CLadderView*>();
            ASSERT_NE(ladder, nullptr);
            CLadderProgram& program = *Doc().GetActiveLadderProgram();
            program.cursorRow = 0;
            program.cursorColumn = 0;
            place = [&program] { return program.cursorRow * 100 + program.cursorColumn; };
            typedInto = ladder;
        } else {
            FillIL({"LD X000", "END"});
            ClickItem(List().Content().ItemCount() - 1);
            place = [this] { return List().Content().NextSelected(); };
            typedInto = &List();
        }
        typedInto->setFocus();
        window.Frame().SetModified(false);
        const int32_t placeBefore = place();
        QWindow* owner = window.windowHandle();
        bool activeWhenTyped = true;
        QString seen;
        bool closedByEscape = false;
        bool done = false;
        EntryDialogShowWatch watch([&](CLadderIODlg& dialog) {
            activeWhenTyped = dialog.isActiveWindow();
            for (const char key : std::string("D X10"))
                QTest::keyClick(owner, key);
            if (!c.ladder) ClickItem(0);
            // Read once the keys have reached the dialog (at the guard in any
            // case), then closed with Escape.
            const QDeadlineTimer guard(kWaitGuardMs);
            auto* poll = new QTimer(&dialog);
            QObject::connect(poll, &QTimer::timeout, &dialog, [&, poll, guard] {
                QLineEdit* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId)->lineEdit();
                if (box->text() != QStringLiteral("LD X10") && !guard.hasExpired()) return;
                poll->stop();
                seen = box->text();
                QTest::keyClick(owner, Qt::Key_Escape);
                closedByEscape = !dialog.isVisible();
                if (dialog.isVisible()) dialog.reject();
                done = true;
            });
            poll->start(5);
        });
        QTimer::singleShot(0, [owner] { QTest::keyClick(owner, 'L'); });
        ASSERT_TRUE(WaitFor([&] { return done; }));
        EXPECT_FALSE(activeWhenTyped) << "the keys went out before the dialog was active";
        EXPECT_EQ(seen, QStringLiteral("LD X10"));
        EXPECT_TRUE(closedByEscape);
        EXPECT_EQ(place(), placeBefore) << "a click behind the dialog does nothing";
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == typedInto; }));
        EXPECT_FALSE(window.Frame().IsModified());
    }
}

// A key the window system still sends to the entry dialog's window after it
// closed (typed right after the closing Enter) reaches the view, once the
// statement is placed: here it opens the next entry.
TEST_F(ILViewWindowTest, AKeySentToTheClosedEntryDialogReachesTheView) {
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    FillIL({"LD X000", "END"});
    ClickItem(List().Content().ItemCount() - 1);
    List().setFocus();
    const size_t rowsBefore = RowTexts().size();
    struct HideWatch : QObject {
        bool eventFilter(QObject* watched, QEvent* event) override {
            auto* dialog = qobject_cast<CLadderIODlg*>(watched);
            if (dialog && event->type() == QEvent::Hide && !sent) {
                sent = true;
                QTest::keyClick(dialog->windowHandle(), 'O');
            }
            return false;
        }
        bool sent = false;
    } watch;
    qApp->installEventFilter(&watch);
    QString next;
    bool seen = false;
    // The next entry dialog comes after the first has hidden; until then
    // the dialog in front is still the first, closing.
    std::function<void(CLadderIODlg&)> readNext = [&](CLadderIODlg& second) {
        if (!watch.sent) {
            WhenModal<CLadderIODlg>(readNext);
            return;
        }
        next = FindControl<CIOComboBox>(second, CLadderIODlg::kStatementBoxId)->lineEdit()->text();
        seen = true;
        second.reject();
    };
    WhenModal<CLadderIODlg>([&](CLadderIODlg& dialog) {
        FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId)->lineEdit()->setText("LD X10");
        WhenModal<CLadderIODlg>(readNext);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    });
    QTest::keyClick(&List(), Qt::Key_Return);
    WaitFor([&] { return seen; });
    qApp->removeEventFilter(&watch);
    EXPECT_TRUE(watch.sent);
    EXPECT_TRUE(seen);
    EXPECT_EQ(next, QStringLiteral("O"));
    EXPECT_EQ(RowTexts().size(), rowsBefore + 1) << "the statement was placed first";
}

// Posts the press and release of each character to a window, as the window
// system queues keys the program has not taken yet.
void PostTypedKeys(QWindow* window, const std::string& keys) {
    for (const char c : keys) {
        const int code = c == '\r' ? int(Qt::Key_Return) : int(QChar::fromLatin1(c).toUpper().unicode());
        const QString text = QString(QChar::fromLatin1(c));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, code, Qt::NoModifier, text));
        QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, code, Qt::NoModifier, text));
    }
}

// Keys typed right after the Enter that accepts a statement reach the
// program while the entry dialog closes: the ones sent to the dialog's
// window until the window manager gives the owner the keyboard, then the
// ones sent to the owner's. They are the next statement, in the order typed,
// whether the first was typed into the active dialog or held with the keys
// typed before it was active (keys after its Enter among them), and also when
// the dialog opened while the window system had not yet told the keyboard's
// move from a window closed meanwhile (a previous dialog).
TEST_F(ILViewWindowTest, KeysTypedWhileTheEntryDialogClosesAreTheNextStatement) {
    const struct {
        const char* name;
        bool heldUntilActive; // the first keys reach the owner before the dialog is active
        bool focusClosed;     // the keyboard was last with a window closed since
        const char* first;    // typed after the opening 'L'
        const char* toDialog; // then, while the dialog closes
        const char* toOwner;
    } cases[] = {
        {"typed into the dialog", false, false, "D X10\r", "OUT", " Y1\r"},
        {"held until it was active", true, false, "D X10\rOU", "T", " Y1\r"},
        {"focus with a closed window", false, true, "D X10\r", "OUT", " Y1\r"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        FillIL({"LD X000", "END"});
        ClickItem(List().Content().ItemCount() - 1);
        List().setFocus();
        QWindow* owner = window.windowHandle();
        QWidget closedMeanwhile;
        if (c.focusClosed) {
            closedMeanwhile.show();
            closedMeanwhile.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&closedMeanwhile));
            closedMeanwhile.hide();
        }
        const auto type = [](auto* target, const std::string& keys) {
            for (const char key : keys) {
                if (key == '\r')
                    QTest::keyClick(target, Qt::Key_Return);
                else
                    QTest::keyClick(target, key);
            }
        };
        // The dialog's Enter: the next keys are queued behind it.
        struct EnterWatch : QObject {
            bool eventFilter(QObject* watched, QEvent* event) override {
                auto* widget = qobject_cast<QWidget*>(watched);
                auto* dialog = widget ? qobject_cast<CLadderIODlg*>(widget->window()) : nullptr;
                if (dialog && !posted && event->type() == QEvent::KeyPress &&
                    static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
                    posted = true;
                    PostTypedKeys(dialog->windowHandle(), toDialog);
                    PostTypedKeys(owner, toOwner);
                }
                return false;
            }
            QWindow* owner = nullptr;
            std::string toDialog;
            std::string toOwner;
            bool posted = false;
        } enter;
        enter.owner = owner;
        enter.toDialog = c.toDialog;
        enter.toOwner = c.toOwner;
        qApp->installEventFilter(&enter);
        bool activeWhenTyped = false;
        std::unique_ptr<EntryDialogShowWatch> shown;
        if (c.heldUntilActive) {
            shown = std::make_unique<EntryDialogShowWatch>([&](CLadderIODlg& dialog) {
                activeWhenTyped = dialog.isActiveWindow();
                // To the view, one after the other, as they wait in the queue.
                type(&List(), c.first);
            });
        } else {
            WhenModal<CLadderIODlg>([&](CLadderIODlg& dialog) { type(dialog.windowHandle(), c.first); });
        }
        // Whatever stays open at the guard is cancelled, so that a fault
        // ends the case instead of the test.
        QTimer cancel;
        QObject::connect(&cancel, &QTimer::timeout, [] {
            if (auto* dialog = qobject_cast<CLadderIODlg*>(DialogInFront())) dialog->reject();
        });
        cancel.start(kWaitGuardMs);
        const size_t rowsBefore = RowTexts().size();
        QTimer::singleShot(0, [owner] { QTest::keyClick(owner, 'L'); });
        WaitFor([&] { return enter.posted && RowTexts().size() >= rowsBefore + 2; });
        DeliverPostedEvents();
        qApp->removeEventFilter(&enter);
        EXPECT_FALSE(activeWhenTyped) << "the keys went out before the dialog was active";
        EXPECT_EQ(RowTexts(), (std::vector<std::string>{"LD X000", "END", "LD X010", "OUT Y001"}));
        for (QWidget* top : QApplication::topLevelWidgets())
            EXPECT_FALSE(qobject_cast<CLadderIODlg*>(top) && top->isVisible())
                << "an entry dialog is left open";
    }
}

TEST_F(ILViewWindowTest, ADragSelectsSeveralItemsAndTheEditorStoresThem) {
    FillIL(kProgram);
    QTest::mousePress(List().viewport(), Qt::LeftButton, {}, ItemPoint(1));
    QTest::mouseMove(List().viewport(), ItemPoint(2));
    QTest::mouseMove(List().viewport(), ItemPoint(4));
    QTest::mouseRelease(List().viewport(), Qt::LeftButton, {}, ItemPoint(4));
    IL()->ReleaseProgram();
    const std::set<int32_t> selected = IL()->Editor().Selection().Selected();
    EXPECT_EQ(selected, (std::set<int32_t>{1, 2, 3, 4}));
    // The program keeps the last selected item across switches.
    EXPECT_EQ(ILProgram().selectedLine, 4);
    Activate(secondIL);
    Activate(firstIL);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 4);
    EXPECT_EQ(List().Content().NextSelected(), 4);
}

TEST_F(ILViewWindowTest, CtrlTabGoesToTheNextProgramAndFromTheLastToTheFirst) {
    FillIL(kProgram);
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(window.Frame().CurrentProgram(), secondIL);
    ASSERT_NE(IL(), nullptr);
    IL()->List().setFocus();
    QTest::keyClick(&IL()->List(), Qt::Key_Tab, Qt::ControlModifier);
    QApplication::processEvents();
    // The first program is a ladder program: its editor shows it.
    EXPECT_EQ(window.Frame().CurrentProgram(), 0);
    EXPECT_EQ(IL(), nullptr);
    EXPECT_NE(window.findChild<CLadderView*>(), nullptr);
}

TEST_F(ILViewWindowTest, CtrlF4LeavesTheChildFrameOpen) {
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_F4, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_NE(IL(), nullptr);
    EXPECT_TRUE(IL()->isVisible());
}

TEST_F(ILViewWindowTest, ClosingTheFrameIsRefusedWhileMonitoring) {
    QWidget* frame = IL()->parentWidget();
    ASSERT_NE(frame, nullptr);
    window.Frame().Online().monitoring = true;
    EXPECT_FALSE(frame->close());
    window.Frame().Online().monitoring = false;
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(CBooleanFrame::kMonitoringText));
    ASSERT_NE(IL(), nullptr);
    window.Frame().MarkProjectModified();
    EXPECT_TRUE(frame->close());
    QApplication::processEvents();
    // The main frame forgot the frame; the project keeps its changes to save.
    EXPECT_EQ(IL(), nullptr);
    EXPECT_TRUE(window.Frame().IsModified());
    Activate(secondIL);
    EXPECT_NE(IL(), nullptr);
}

TEST_F(ILViewWindowTest, TheWheelDoesNotScrollWhileMonitoring) {
    std::vector<std::string> lines(300, "LD X000");
    FillIL(lines);
    IL()->ScrollItemToTop(100);
    auto wheel = [this] {
        QWheelEvent event(QPointF(40, 40), List().viewport()->mapToGlobal(QPointF(40, 40)), QPoint(),
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(List().viewport(), &event);
        QApplication::processEvents();
    };
    window.Frame().Online().monitoring = true;
    wheel();
    EXPECT_EQ(List().TopIndex(), 100);
    window.Frame().Online().monitoring = false;
    wheel();
    EXPECT_GT(List().TopIndex(), 100);
}

// Counts the value display's calls.
class CountingValueRows : public ILValueRowsHook {
public:
    void UpdateMonitorCells(int32_t) override {}
    void RefreshMonitorValues() override { ++refreshes; }
    int32_t refreshes = 0;
};

TEST_F(ILViewWindowTest, TheEndOfAScrollWhileMonitoringRefreshesTheValues) {
    std::vector<std::string> lines(300, "LD X000");
    FillIL(lines);
    CountingValueRows values;
    IL()->SetValueRowsHook(&values);
    QScrollBar* bar = List().verticalScrollBar();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    EXPECT_EQ(values.refreshes, 0) << "not monitoring";
    window.Frame().Online().monitoring = true;
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QApplication::processEvents();
    window.Frame().Online().monitoring = false;
    EXPECT_EQ(values.refreshes, 1);
    IL()->SetValueRowsHook(nullptr);
}

TEST_F(ILViewWindowTest, TheContextMenuNamesTheUndoAndGreysWhatCannotRun) {
    CBooleanProgram& program = FillIL(kProgram);
    // A statement typed at row 1, recorded as the entry records it.
    program.InsertRow(1, ILNewRow::Statement, "LD X007");
    IL()->Editor().RecordAction(ILUndoKind::Insert, 1, {program.Rows()[1]});
    IL()->RebuildList();
    QStringList entries;
    std::map<QString, QString> texts;
    std::map<QString, bool> enabled;
    bool commentMarked = true;
    auto read = [&](QMenu& menu) {
        entries.clear();
        EXPECT_EQ(menu.objectName(), QStringLiteral("138"));
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) continue;
            entries << action->objectName();
            texts[action->objectName()] = action->text();
            enabled[action->objectName()] = action->isEnabled();
            if (action->objectName() == QStringLiteral("32753")) commentMarked = action->isChecked();
        }
    };
    ASSERT_TRUE(WithContextMenu(2, [&](QMenu& menu) {
        read(menu);
        SaveScreenshot(menu, QStringLiteral("il_view_context_menu"));
    }));
    EXPECT_EQ(entries, (QStringList{"32790", "32791", "32786", "32784", "32785", "32789", "32783", "32781",
                                    "32782", "32792", "32753", "32787", "32788"}));
    EXPECT_EQ(texts["32790"], ToQString(ResourceString(61608)));
    EXPECT_TRUE(enabled["32790"]);
    EXPECT_FALSE(enabled["32791"]) << "nothing to redo";
    EXPECT_FALSE(enabled["32785"]) << "no text to paste";
    EXPECT_TRUE(enabled["32789"]);
    EXPECT_TRUE(commentMarked);

    // Table of the states that change the menu.
    struct Case {
        const char* name;
        bool monitoring;
        bool clipboard;
        const char* entry;
        bool enabled;
    };
    const Case cases[] = {
        {"paste with text", false, true, "32785", true},
        {"insert while monitoring", true, false, "32789", false},
        {"comment display while monitoring", true, false, "32753", false},
        {"undo while monitoring", true, false, "32790", false},
        {"replace while monitoring", true, false, "32788", false},
        {"find while monitoring", false, false, "32787", true},
    };
    for (const Case& c : cases) {
        window.Frame().Online().monitoring = c.monitoring;
        ui.hasClipboard = c.clipboard;
        ui.clipboard = c.clipboard ? "LD X000\r\n" : "";
        std::unique_ptr<QMenu> menu(BuildILPopupMenu(IL()->PopupStates(), nullptr));
        const auto* action = menu->findChild<QAction*>(QString::fromLatin1(c.entry));
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
    }
    window.Frame().Online().monitoring = false;

    // The undo entry runs the undo; the redo entry then names the insert.
    ASSERT_TRUE(WithContextMenu(2, [](QMenu& menu) {
        auto* undo = menu.findChild<QAction*>(QStringLiteral("32790"));
        ASSERT_NE(undo, nullptr);
        menu.setActiveAction(undo);
        QTest::keyClick(&menu, Qt::Key_Return);
    }));
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"*first network", "LD X000", "OUT Y000", "<lamp",
                                                    "LD X001", "MOV D0 D1", "END"}));
    ASSERT_TRUE(WithContextMenu(2, read));
    EXPECT_EQ(texts["32791"], ToQString(ResourceString(61601)));
    EXPECT_FALSE(enabled["32790"]);
}

TEST_F(ILViewWindowTest, UndoAndRedoRunThroughTheCommandsAndCtrlZ) {
    CBooleanProgram& program = FillIL(kProgram);
    const std::vector<std::string> before = RowTexts();
    EXPECT_FALSE(window.Router().Query(IlCmdUndo).enabled);
    // A direct edit recorded as the row commands record it: row 4 deleted.
    const std::vector<TextEntry> removed{program.Rows()[4]};
    program.DeleteRows(4, 4);
    IL()->Editor().RecordAction(ILUndoKind::Delete, 4, removed);
    IL()->RebuildList();
    const std::vector<std::string> after = RowTexts();
    ASSERT_NE(after, before);
    EXPECT_TRUE(window.Frame().IsModified());

    EXPECT_TRUE(window.Router().Query(IlCmdUndo).enabled);
    EXPECT_FALSE(window.Router().Query(IlCmdRedo).enabled);
    EXPECT_TRUE(window.RunCommand(IlCmdUndo));
    EXPECT_EQ(RowTexts(), before);
    EXPECT_EQ(List().Content().ItemCount(), IL()->Editor().Grid().ItemCount());
    EXPECT_TRUE(window.Router().Query(IlCmdRedo).enabled);
    EXPECT_TRUE(window.RunCommand(IlCmdRedo));
    EXPECT_EQ(RowTexts(), after);
    EXPECT_EQ(ItemTexts(4)[1], "MOV") << "the list shows the redone rows";

    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(), before);
    // The depth is one action: a second Ctrl+Z does nothing.
    QTest::keyClick(&List(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(RowTexts(), before);
    // While monitoring the editing commands are off, undo among them.
    window.RunCommand(IlCmdRedo);
    window.Frame().Online().monitoring = true;
    EXPECT_FALSE(window.Router().Query(IlCmdPaste).enabled);
    EXPECT_FALSE(window.Router().Query(IlCmdCopy).enabled);
    EXPECT_FALSE(window.Router().Query(IlCmdUndo).enabled);
    window.Frame().Online().monitoring = false;
}

TEST_F(ILViewWindowTest, TheErrorCheckListsFindingsAndAClickSelectsTheRow) {
    FillIL(
        {"LD X000", "OUT Y000", "OUT Y000", "*note", "OUT Y001", "OUT Y001", "OUT Y002", "OUT Y002", "END"});
    bool shown = false;
    int32_t selectedAfterClick = -1;
    int32_t topAfterClick = -1;
    WhenModal<CErrorListDlg>(
        [&](CErrorListDlg& dialog) {
            auto* list = FindControl<ReportListView>(dialog, CErrorListDlg::kIdList);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->Content().ItemCount(), 3);
            SaveScreenshot(dialog, QStringLiteral("il_view_error_list"));
            const Rect third = list->Geometry().RowBounds(2);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint(20, (third.top + third.bottom) / 2));
            QApplication::processEvents();
            selectedAfterClick = IL()->Editor().FirstSelected();
            topAfterClick = List().TopIndex();
            // The dialog stays open for the next entry.
            EXPECT_TRUE(dialog.isVisible());
            dialog.reject();
        },
        &shown);
    EXPECT_TRUE(window.RunCommand(CBooleanView::kErrorCheckCommand));
    EXPECT_TRUE(shown);
    // The third finding is the second OUT Y002, row 7, shown as item 7 (the
    // note is one item).
    EXPECT_EQ(selectedAfterClick, 7);
    EXPECT_EQ(topAfterClick, 0) << "all items fit: the list cannot scroll further";
    // After the dialog closed a late click changes nothing.
    IL()->OnGotoError(0);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 7);

    FillIL({"LD X000", "OUT Y000", "END"});
    ui.shown.clear();
    EXPECT_TRUE(window.RunCommand(CBooleanView::kErrorCheckCommand));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], ResourceString(kILCheckNoErrorsText));
}

TEST_F(ILViewWindowTest, ListFindOpensTheFindAllDialogWithTheFirstDevice) {
    FillIL(kProgram);
    ClickItem(5); // MOV D0 D1
    List().setFocus();
    QTest::keyClick(&List(), Qt::Key_F, Qt::ControlModifier);
    QApplication::processEvents();
    CFindAllDlg* find = nullptr;
    for (QDialog* dialog : window.findChildren<QDialog*>())
        if (auto* found = dynamic_cast<CFindAllDlg*>(dialog)) find = found;
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(FindText(*find), "D0");
    find->hide();
    // A line-comment line opens it empty, and the command does the same.
    ClickItem(0);
    EXPECT_TRUE(window.RunCommand(CBooleanView::kListFindCommand));
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(FindText(*find), "");
    find->hide();
}

TEST_F(ILViewWindowTest, GoToStepSelectsTheStatementOrTheEnd) {
    FillIL(kProgram);
    struct Case {
        const char* step;
        int32_t item;
    };
    for (const Case& c : {Case{"3", 5}, Case{"2", 4}, Case{"99", 7}}) {
        WhenModal<CLocateDlg>([&c](CLocateDlg& dialog) {
            auto* edit = FindControl<QLineEdit>(dialog, CLocateDlg::kIdStep);
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, QString::fromLatin1(c.step));
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        });
        EXPECT_TRUE(window.RunCommand(CBooleanView::kLocateCommand));
        EXPECT_EQ(IL()->Editor().FirstSelected(), c.item) << c.step;
        EXPECT_EQ(List().Content().NextSelected(), c.item) << c.step;
    }
}

TEST_F(ILViewWindowTest, AFindHitInTheShownProgramSelectsItsItem) {
    FillIL(kProgram);
    ClickItem(1);
    FindRequest request;
    request.mode = 1; // device, downward
    request.text = "x1";
    IL()->SendFind(request);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 4);
    // Not found anywhere: error 5 and the start item selected again.
    request.text = "M77";
    IL()->SendFind(request);
    EXPECT_EQ(IL()->Editor().FirstSelected(), 4);
    EXPECT_EQ(ui.shown.size(), 1u);
}

TEST_F(ILViewWindowTest, EachInstructionHelpOpensASheetOfItsOwn) {
    auto sheets = [] {
        QList<CInstrHelpSheet*> found;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* sheet = dynamic_cast<CInstrHelpSheet*>(widget); sheet && sheet->isVisible())
                found << sheet;
        return found;
    };
    EXPECT_TRUE(window.RunCommand(CBooleanView::kInstructionHelpCommand));
    EXPECT_TRUE(window.RunCommand(CBooleanView::kInstructionHelpCommand));
    const QList<CInstrHelpSheet*> open = sheets();
    ASSERT_EQ(open.size(), 2);
    EXPECT_NE(open[0], open[1]);
    for (CInstrHelpSheet* sheet : open) {
        EXPECT_EQ(sheet->windowTitle(), ToQString(ResourceString(CBooleanView::kInstructionHelpCaption)));
        sheet->close();
    }
}

} // namespace
} // namespace qv::test
