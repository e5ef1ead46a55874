/*
 * Shows the instruction table, the message window and two kinds of progress window outside the
 * main frame and drives them with simulated clicks and keys. Progress enters a window through
 * Apply, and a cancel leaves it through the request that SetCancelRequest was given. CProgressDlg
 * passes Cancel and Escape on to the transfer and stays visible, while CCancelProgressDlg just
 * hides. Windows that are sent key presses are made active first, because the keys are meant for
 * the window with the focus.
 */
#include "app/ui/CCancelProgressDlg.h"
#include "app/ui/CInstrTableDlg.h"
#include "app/ui/CMessageDlg.h"
#include "app/ui/CProgressDlg.h"
#include "controls/ui/ReportListView.h"
#include "core/services/ResourceStrings.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtText.h"
#include "platform/qt/UserInput.h"
#include "support/ui/Screenshot.h"
#include "support/ui/TitleRoom.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(InstrTableDlg, ThirtyThreeInstructionsInTwoColumns) {
    CInstrTableDlg dialog;
    ASSERT_TRUE(test::ShowActive(dialog));
    const ReportListView& list = *dialog.TableList();
    EXPECT_EQ(list.objectName(), QStringLiteral("1225"));
    const ListContent& content = list.Content();
    ASSERT_EQ(content.ColumnCount(), 2);
    EXPECT_EQ(content.Column(0).heading, ResourceString(62797));
    EXPECT_EQ(content.Column(1).heading, ResourceString(62798));
    // The first column takes a third of the viewport in integer division and the second takes the
    // remainder, so no pixel is lost: 400 pixels give 133 and 267.
    const int client = list.viewport()->width();
    EXPECT_EQ(content.Column(0).width, client / 3);
    EXPECT_EQ(content.Column(0).width + content.Column(1).width, client);
    ASSERT_EQ(content.ItemCount(), 33);
    EXPECT_EQ(list.GetItemText(0, 0), "F46");
    EXPECT_EQ(list.GetItemText(0, 1), "ANS");
    EXPECT_EQ(list.GetItemText(26, 0), "F155");
    EXPECT_EQ(list.GetItemText(32, 1), "RMIO");
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("instruction_table")).isEmpty());
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(MessageDlg, ShowsTheLastMessageUntilClosed) {
    QWidget frame;
    CMessageDlg messages(&frame);
    EXPECT_FALSE(messages.isVisible()) << "made hidden";
    const std::string text = ResourceString(61459);
    // The first text goes in through the base class and the second through the dialog's own
    // method. Both end in the same edit, where the later text replaces the earlier one.
    MessageWindow& window = messages;
    window.ShowMessageWindow("first");
    // The text is passed with a carriage return and line feed, but the edit hands its lines back
    // separated by a line feed alone, hence the different expected string.
    messages.ShowStatusMessage(text + "\r\n2");
    EXPECT_TRUE(messages.isVisible());
    EXPECT_EQ(FindControl<QPlainTextEdit>(messages, CMessageDlg::kMessageEditId)->toPlainText(),
              ToQString(text) + QStringLiteral("\n2"));
    EXPECT_FALSE(test::SaveScreenshot(messages, QStringLiteral("message_window")).isEmpty());
    QTest::mouseClick(FindControl<QPushButton>(messages, kIdOk), Qt::LeftButton);
    EXPECT_FALSE(messages.isVisible());
    // Closing with OK only hid the window, so the same object can show another message, and Cancel
    // must hide it just as OK did.
    messages.ShowStatusMessage("again");
    QTest::mouseClick(FindControl<QPushButton>(messages, kIdCancel), Qt::LeftButton);
    EXPECT_FALSE(messages.isVisible());
}

// The message window keeps its title whole in a window manager's title bar,
// however long the title.
TEST(MessageDlg, LeavesTheTitleBarRoomForItsWholeTitle) {
    QWidget frame;
    CMessageDlg messages(&frame);
    // One of the library's longest texts: far wider than the window's contents.
    constexpr int32_t kLongText = 68709;
    messages.setWindowTitle(ToQString(ResourceString(kLongText)));
    // Guards the width check below: a missing or short title would fit into a window of any width
    // and prove nothing.
    ASSERT_GT(messages.windowTitle().size(), 20);
    // The message is kept very short so that the width must come from the title and not from the
    // text in the edit.
    messages.ShowStatusMessage("OK");
    ASSERT_TRUE(messages.isVisible());
    EXPECT_GE(messages.width(), test::TitleRoom(messages));
    EXPECT_FALSE(test::SaveScreenshot(messages, QStringLiteral("message_window_long_title")).isEmpty());
}

TEST(ProgressDlg, TakesTheTransfersProgress) {
    QWidget frame;
    CProgressDlg progress(&frame);
    EXPECT_FALSE(progress.isVisible());
    progress.show();
    // The first three fields are the maximum, the position and the resource id of the text. In the
    // second update -1 keeps the maximum of 7 and id 0 keeps the text, while 3 moves the bar; the
    // string it carries does not reach the label.
    progress.Apply(ProgressUpdate{7, 0, 61550, -1, {}});
    progress.Apply(ProgressUpdate{-1, 3, 0, 2, "ignored"});
    EXPECT_EQ(progress.Progress()->maximum(), 7);
    EXPECT_EQ(progress.Progress()->value(), 3);
    EXPECT_EQ(progress.Text(), ResourceString(61550));
    EXPECT_EQ(FindControl<QLabel>(progress, ProgressWindow::kTextId)->text(),
              ToQString(ResourceString(61550)));
    // No transfer to cancel: no Cancel button.
    EXPECT_TRUE(FindControl<QPushButton>(progress, kIdCancel)->isHidden());
    EXPECT_FALSE(test::SaveScreenshot(progress, QStringLiteral("progress_window")).isEmpty());
}

TEST(ProgressDlg, CancelAsksTheTransferToStop) {
    QWidget frame;
    CProgressDlg progress(&frame);
    TransferProgress transfer;
    progress.SetCancelRequest(transfer.CancelRequest());
    ASSERT_TRUE(test::ShowActive(progress));
    progress.Apply(ProgressUpdate{5, 2, 61547, -1, {}});
    auto* cancel = FindControl<QPushButton>(progress, kIdCancel);
    ASSERT_TRUE(cancel->isVisible());
    EXPECT_FALSE(test::SaveScreenshot(progress, QStringLiteral("progress_window_cancel")).isEmpty());

    // The click only raises the transfer's flag. The button is then disabled until another request
    // is set.
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(transfer.CancelRequested());
    // The window stays until the command ends the transfer.
    EXPECT_TRUE(progress.isVisible());
    EXPECT_FALSE(cancel->isEnabled());

    // Escape does the same for the next transfer.
    TransferProgress next;
    // A fresh transfer is needed because the first one's flag is already raised and could not show
    // that Escape had any effect. Setting its request also enables the button again.
    progress.SetCancelRequest(next.CancelRequest());
    EXPECT_TRUE(cancel->isEnabled());
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_TRUE(next.CancelRequested());
    EXPECT_TRUE(progress.isVisible());

    // A null request means there is nothing to cancel, so the button goes away as in a window that
    // was given none.
    progress.SetCancelRequest(nullptr);
    EXPECT_TRUE(cancel->isHidden());
}

TEST(CancelProgressDlg, CancelAndEscapeOnlyHideTheWindow) {
    QWidget frame;
    CCancelProgressDlg progress(&frame);
    // Counts how often the dialog reports its end. The Cancel click and the Escape key add one
    // each, which gives the 2 expected at the end.
    int finished = 0;
    QObject::connect(&progress, &QDialog::finished, [&] { ++finished; });
    ASSERT_TRUE(test::ShowActive(progress));
    progress.SetText(ResourceString(61550));
    EXPECT_FALSE(test::SaveScreenshot(progress, QStringLiteral("cancel_progress_window")).isEmpty());
    QTest::mouseClick(FindControl<QPushButton>(progress, kIdCancel), Qt::LeftButton);
    EXPECT_FALSE(progress.isVisible());
    // The click has hidden the window, so it must be shown and active again before it can take the
    // Escape key.
    ASSERT_TRUE(test::ShowActive(progress));
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_FALSE(progress.isVisible());
    // The window is only hidden: a transfer still running keeps updating it.
    progress.Apply(ProgressUpdate{10, 9, 0, -1, {}});
    EXPECT_EQ(progress.Progress()->value(), 9);
    EXPECT_EQ(finished, 2);
}

} // namespace
} // namespace qv
