// The device replace dialog against a view that records what reaches it:
// the buttons follow the trimmed device texts, Find next sends a device
// search, the replace buttons send the typed pair and, for a scope, the
// pairs counted up from it, each as its own request, and mark the project
// modified whatever the view did with them.
#include "DialogTestSupport.h"
#include "document/ReplaceTarget.h"
#include "document/ui/CDeviceReplaceDlg.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qv {
namespace {

using test::Retype;
using test::ShowActive;

// A view that finds and replaces nothing and records every request.
class RecordingView : public ReplaceTarget {
public:
    // The view keeps the mode and text of each request in order of arrival, so a test can compare
    // the whole list at once.
    void SendFind(const FindRequest& request) override { finds.push_back({request.mode, request.text}); }
    void SendReplace(const ReplaceRequest& request, int32_t param) override {
        // The request is stored next to the param it came with, since the tests check both: the
        // pair to replace and the flags sent along with it.
        replaces.push_back({request, param});
    }

    std::vector<std::pair<int32_t, std::string>> finds;
    std::vector<std::pair<ReplaceRequest, int32_t>> replaces;
};

using DeviceReplaceDialogDlg = CDeviceReplaceDlg;

// Each test gets a fresh fixture, so the view's lists start empty and marked at 0. Within one test
// they add up over every dialog opened, which is why the tests that loop over cases reset them by
// hand.
class DeviceReplaceDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    // Builds and shows a dialog over the given target. The result of ShowActive is checked with
    // EXPECT, because a fatal ASSERT can only be used in a function that returns void. The
    // callback captures the fixture, so the dialog must not outlive it; the tests hold it in a
    // local variable.
    std::unique_ptr<DeviceReplaceDialogDlg> Open(ReplaceTarget* target) {
        auto dialog = std::make_unique<DeviceReplaceDialogDlg>(target, [this] { ++marked; });
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    std::unique_ptr<DeviceReplaceDialogDlg> Open() { return Open(&view); }
    static QLineEdit* Edit(QWidget& dialog, int id) { return FindControl<QLineEdit>(dialog, id); }
    static bool Enabled(QWidget& dialog, int id) { return FindControl(dialog, id)->isEnabled(); }
    // QAbstractButton is the common base of push buttons, radio buttons and check boxes, so this
    // one helper presses the actions, picks a direction and toggles the comments box.
    static void Click(QWidget& dialog, int id) {
        QTest::mouseClick(FindControl<QAbstractButton>(dialog, id), Qt::LeftButton);
    }
    // Retypes all three edits, so the scope the dialog opened with is replaced as well. An empty
    // string leaves its edit cleared, and the focus ends in the scope edit.
    static void Fill(QWidget& dialog, const QString& oldDevice, const QString& newDevice,
                     const QString& scope) {
        Retype(Edit(dialog, DeviceReplaceDialogDlg::kIdOldDevice), oldDevice);
        Retype(Edit(dialog, DeviceReplaceDialogDlg::kIdNewDevice), newDevice);
        Retype(Edit(dialog, DeviceReplaceDialogDlg::kIdScope), scope);
    }

    test::ScriptedUiServices ui;
    RecordingView view;
    // How often the dialog called its callback for marking the project modified.
    int marked = 0;
};

TEST_F(DeviceReplaceDialog, OpensWithItsDefaultsAndEveryActionDisabled) {
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("元件替换"));
    for (int id : {DeviceReplaceDialogDlg::kIdFindNext, DeviceReplaceDialogDlg::kIdReplace, DeviceReplaceDialogDlg::kIdReplaceAll, DeviceReplaceDialogDlg::kIdReplaceInProgram})
        EXPECT_FALSE(Enabled(*dialog, id)) << id;
    EXPECT_TRUE(FindControl<QRadioButton>(*dialog, DeviceReplaceDialogDlg::kIdDown)->isChecked());
    EXPECT_FALSE(FindControl<QRadioButton>(*dialog, DeviceReplaceDialogDlg::kIdUp)->isChecked());
    EXPECT_TRUE(FindControl<QCheckBox>(*dialog, DeviceReplaceDialogDlg::kIdKeepComments)->isChecked());
    EXPECT_EQ(Edit(*dialog, DeviceReplaceDialogDlg::kIdScope)->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(*dialog, DeviceReplaceDialogDlg::kIdOldDevice));
    // Filled in only after the defaults have been checked, so that the screenshot shows a dialog
    // in use.
    Fill(*dialog, QStringLiteral("D0"), QStringLiteral("D100"), QStringLiteral("10"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_146_device_replace")).isEmpty());
}

TEST_F(DeviceReplaceDialog, ButtonsFollowTheTrimmedDeviceTexts) {
    struct Case {
        int edit;
        QString typed;
        bool enabled;
    } cases[] = {
        {DeviceReplaceDialogDlg::kIdOldDevice, QStringLiteral("X0"), true},
        {DeviceReplaceDialogDlg::kIdOldDevice, {}, false},
        {DeviceReplaceDialogDlg::kIdOldDevice, QStringLiteral("   "), false},
        {DeviceReplaceDialogDlg::kIdOldDevice, QStringLiteral(" M1 "), true},
        {DeviceReplaceDialogDlg::kIdNewDevice, QStringLiteral("Y0"), true},
        {DeviceReplaceDialogDlg::kIdNewDevice, QStringLiteral("  \t"), false},
        {DeviceReplaceDialogDlg::kIdNewDevice, QStringLiteral(" D100 "), true},
        {DeviceReplaceDialogDlg::kIdNewDevice, {}, false},
    };
    // All rows run on one dialog and build on each other. The old-device rows end with \" M1 \",
    // so the old device is filled while the new-device rows run, and the last row leaves the new
    // device empty for the checks after the loop.
    auto dialog = Open();
    for (const Case& c : cases) {
        Retype(Edit(*dialog, c.edit), c.typed);
        if (c.edit == DeviceReplaceDialogDlg::kIdOldDevice) {
            EXPECT_EQ(Enabled(*dialog, DeviceReplaceDialogDlg::kIdFindNext), c.enabled) << c.typed.toStdString();
        } else {
            for (int id : {DeviceReplaceDialogDlg::kIdReplace, DeviceReplaceDialogDlg::kIdReplaceAll, DeviceReplaceDialogDlg::kIdReplaceInProgram})
                EXPECT_EQ(Enabled(*dialog, id), c.enabled) << c.typed.toStdString() << " " << id;
        }
    }
    // The old device alone does not enable the replace buttons, nor the new
    // one Find next.
    Retype(Edit(*dialog, DeviceReplaceDialogDlg::kIdOldDevice), QStringLiteral("X0"));
    // Holds because the last row of the table cleared the new device; with a text left there this
    // would check nothing about the old device alone.
    EXPECT_FALSE(Enabled(*dialog, DeviceReplaceDialogDlg::kIdReplace));
    Retype(Edit(*dialog, DeviceReplaceDialogDlg::kIdOldDevice), {});
    Retype(Edit(*dialog, DeviceReplaceDialogDlg::kIdNewDevice), QStringLiteral("Y0"));
    EXPECT_FALSE(Enabled(*dialog, DeviceReplaceDialogDlg::kIdFindNext));
}

// The number of requests is the scope, but at least one: scopes 0 and -5 both send just the typed
// pair. The first pair carries the texts as typed and the later ones are counted up from it, so d0
// with scope 2 sends d0 and then D1.
TEST_F(DeviceReplaceDialog, ReplaceAllAndInProgramSendTheSeriesOfTheScope) {
    using Pairs = std::vector<ReplaceRequest>;
    struct Case {
        const char* what;
        // Both devices count up together, each in its own number system: from X007 and M7 the next
        // pair is X010 and M8, because 7 is the last octal digit while M goes on in decimal.
        QString oldDevice, newDevice, scope;
        int button;
        bool keepComments;
        // The button gives 256 for Replace all and 512 for Replace in program, and keeping the
        // comments adds 1. So Replace all sends 257 with the box checked and 256 without it.
        int32_t param;
        Pairs sent;
    } cases[] = {
        {"ten pairs", QStringLiteral("D0"), QStringLiteral("D100"), QStringLiteral("10"), DeviceReplaceDialogDlg::kIdReplaceAll,
         true, 257,
         Pairs{{1, "D0", "D100"},
               {1, "D1", "D101"},
               {1, "D2", "D102"},
               {1, "D3", "D103"},
               {1, "D4", "D104"},
               {1, "D5", "D105"},
               {1, "D6", "D106"},
               {1, "D7", "D107"},
               {1, "D8", "D108"},
               {1, "D9", "D109"}}},
        {"scope 1", QStringLiteral("D0"), QStringLiteral("D100"), QStringLiteral("1"),
         DeviceReplaceDialogDlg::kIdReplaceInProgram, true, 513, Pairs{{1, "D0", "D100"}}},
        {"scope 0", QStringLiteral("D0"), QStringLiteral("D100"), QStringLiteral("0"), DeviceReplaceDialogDlg::kIdReplaceAll,
         true, 257, Pairs{{1, "D0", "D100"}}},
        {"negative scope", QStringLiteral("D0"), QStringLiteral("D100"), QStringLiteral("-5"),
         DeviceReplaceDialogDlg::kIdReplaceAll, true, 257, Pairs{{1, "D0", "D100"}}},
        {"X counts in octal", QStringLiteral("X007"), QStringLiteral("M7"), QStringLiteral("3"),
         DeviceReplaceDialogDlg::kIdReplaceAll, false, 256, Pairs{{1, "X007", "M7"}, {1, "X010", "M8"}, {1, "X011", "M9"}}},
        {"texts go as typed, counted ones upper-cased", QStringLiteral("d0"), QStringLiteral("d5"),
         QStringLiteral("2"), DeviceReplaceDialogDlg::kIdReplaceInProgram, false, 512, Pairs{{1, "d0", "d5"}, {1, "D1", "D6"}}},
    };
    for (const Case& c : cases) {
        // The view and the counter outlive the dialog of each case, so without this reset the
        // counts below would include the requests of earlier cases.
        view.replaces.clear();
        marked = 0;
        auto dialog = Open();
        Fill(*dialog, c.oldDevice, c.newDevice, c.scope);
        // A new dialog opens with the box checked, so a single click clears it.
        if (!c.keepComments) Click(*dialog, DeviceReplaceDialogDlg::kIdKeepComments);
        Click(*dialog, c.button);
        // Fatal on purpose: the loop below indexes the recorded requests by the expected count and
        // would read past the end if fewer had arrived.
        ASSERT_EQ(view.replaces.size(), c.sent.size()) << c.what;
        for (size_t i = 0; i < c.sent.size(); ++i) {
            EXPECT_EQ(view.replaces[i].first, c.sent[i]) << c.what << " " << i;
            EXPECT_EQ(view.replaces[i].second, c.param) << c.what << " " << i;
        }
        // Nothing was replaced, yet the project is marked once.
        EXPECT_EQ(marked, 1) << c.what;
        EXPECT_TRUE(dialog->isVisible()) << c.what;
        EXPECT_TRUE(view.finds.empty()) << c.what;
    }
}

// The first number of the request is the direction, 1 for down and 0 for up. The param is only the
// comments flag, 1 or 0, without the 256 or 512 of the other two replace buttons.
TEST_F(DeviceReplaceDialog, ReplaceSendsTheTypedPairInTheChosenDirection) {
    struct Case {
        bool up;
        bool keepComments;
        ReplaceRequest sent;
        int32_t param;
    } cases[] = {
        {false, true, {1, "T5", "C5"}, 1},
        {true, true, {0, "T5", "C5"}, 1},
        {false, false, {1, "T5", "C5"}, 0},
    };
    for (const Case& c : cases) {
        view.replaces.clear();
        marked = 0;
        auto dialog = Open();
        // The scope of 4 is there to show that Replace ignores it: one request is expected, not
        // four.
        Fill(*dialog, QStringLiteral("T5"), QStringLiteral("C5"), QStringLiteral("4"));
        if (c.up) Click(*dialog, DeviceReplaceDialogDlg::kIdUp);
        if (!c.keepComments) Click(*dialog, DeviceReplaceDialogDlg::kIdKeepComments);
        Click(*dialog, DeviceReplaceDialogDlg::kIdReplace);
        ASSERT_EQ(view.replaces.size(), 1u);
        EXPECT_EQ(view.replaces[0].first, c.sent);
        EXPECT_EQ(view.replaces[0].second, c.param);
        EXPECT_EQ(marked, 1);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(DeviceReplaceDialog, FindNextSearchesTheOldDeviceAndStaysOpen) {
    auto dialog = Open();
    // The new device stays empty, as Find next depends on the old device alone. The lower-case m8
    // must reach the view as typed.
    Fill(*dialog, QStringLiteral("m8"), {}, QStringLiteral("1"));
    Click(*dialog, DeviceReplaceDialogDlg::kIdFindNext);
    Click(*dialog, DeviceReplaceDialogDlg::kIdUp);
    // Enter presses Find next, the default button.
    QTest::keyClick(Edit(*dialog, DeviceReplaceDialogDlg::kIdOldDevice), Qt::Key_Return);
    // The button press came while Down was chosen and gives mode 1; Enter came after the click on
    // Up and gives mode 0.
    EXPECT_EQ(view.finds, (std::vector<std::pair<int32_t, std::string>>{{1, "m8"}, {0, "m8"}}));
    EXPECT_TRUE(view.replaces.empty());
    EXPECT_EQ(marked, 0);
    EXPECT_TRUE(dialog->isVisible());
    Click(*dialog, kIdCancel);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(DeviceReplaceDialog, WithoutAViewOrWithABadScopeNothingIsSent) {
    auto dialog = Open(nullptr);
    // The device texts are filled in so that the buttons are enabled; a click on a disabled button
    // would never reach the dialog's handling of the absent view.
    Fill(*dialog, QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("3"));
    for (int id : {DeviceReplaceDialogDlg::kIdFindNext, DeviceReplaceDialogDlg::kIdReplace, DeviceReplaceDialogDlg::kIdReplaceAll, DeviceReplaceDialogDlg::kIdReplaceInProgram})
        Click(*dialog, id);
    // Without a view the project is not marked, unlike with a view that replaces nothing, where it
    // is.
    EXPECT_EQ(marked, 0);
    EXPECT_TRUE(dialog->isVisible());

    // A scope that is no number is refused before anything is sent.
    dialog = Open();
    Fill(*dialog, QStringLiteral("D0"), QStringLiteral("D1"), QStringLiteral("x"));
    Click(*dialog, DeviceReplaceDialogDlg::kIdReplaceAll);
    // The messages were not cleared since the start of the test, so a count of one also shows that
    // the clicks without a view brought up none.
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(view.replaces.empty());
    EXPECT_EQ(marked, 0);
}

} // namespace
} // namespace qv
