// The device comment edit dialog: its caption, the comment as typed or
// left empty, and the 50-byte limit of its edit.
#include "DialogTestSupport.h"
#include "document/ui/CDeviceCommentEditDlg.h"
#include "platform/CodePage.h"
#include "platform/qt/QtText.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Gbk;
using test::ShowActive;
using test::TypeText;

class DeviceCommentEditDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }
    static QLineEdit* Edit(QWidget& dialog) {
        return FindControl<QLineEdit>(dialog, CDeviceCommentEditDlg::kIdComment);
    }

    test::ScriptedUiServices ui;
};

TEST_F(DeviceCommentEditDialog, ShowsTheCaptionAndTheCommentGiven) {
    struct Case {
        const char* caption; // nullptr: none set
        QString title;
    } cases[] = {
        {nullptr, QStringLiteral("元件注释")},
        {"X000", QStringLiteral("X000")},
    };
    for (const Case& c : cases) {
        CDeviceCommentEditDlg dialog;
        if (c.caption) dialog.SetCaption(c.caption);
        dialog.SetComment(std::string("启动按钮"));
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(dialog.windowTitle(), c.title);
        QLineEdit* edit = Edit(dialog);
        EXPECT_EQ(edit->text(), QStringLiteral("启动按钮"));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        if (!c.caption) {
            EXPECT_FALSE(
                test::SaveScreenshot(dialog, QStringLiteral("dialog_143_device_comment_edit")).isEmpty());
        }
        dialog.reject();
    }
}

// Cancel with a typed comment asks first; No drops it.
TEST_F(DeviceCommentEditDialog, OkReturnsTheCommentAsTypedAndCancelDropsIt) {
    struct Case {
        const char* what;
        QString typed;
        bool ok;
        std::string comment;
    } cases[] = {
        {"a new comment", QStringLiteral("停止 按钮"), true, std::string("停止 按钮")},
        {"an empty comment", {}, true, ""},
        {"cancelled", QStringLiteral("丢弃"), false, std::string("旧注释")},
    };
    for (const Case& c : cases) {
        CDeviceCommentEditDlg dialog;
        dialog.SetComment(std::string("旧注释"));
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        test::Retype(Edit(dialog), c.typed);
        ui.shown.clear();
        ui.answers = {MsgBox::IdNo};
        QTest::mouseClick(FindControl<QPushButton>(dialog, c.ok ? kIdOk : kIdCancel), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), c.ok ? QDialog::Accepted : QDialog::Rejected) << c.what;
        EXPECT_EQ(dialog.Comment(), c.comment) << c.what;
        EXPECT_EQ(ui.shown.size(), c.ok ? 0u : 1u) << c.what;
    }
}

// The limit counts code-page bytes and keeps whole characters.
TEST_F(DeviceCommentEditDialog, MoreThanFiftyBytesCannotBeTyped) {
    struct Case {
        QString typed;
        QString kept;
    } cases[] = {
        {QString(51, QLatin1Char('c')), QString(50, QLatin1Char('c'))},
        {QStringLiteral("注").repeated(26), QStringLiteral("注").repeated(25)},
        {QStringLiteral("c") + QStringLiteral("注").repeated(25),
         QStringLiteral("c") + QStringLiteral("注").repeated(24)},
    };
    for (const Case& c : cases) {
        CDeviceCommentEditDlg dialog;
        ASSERT_TRUE(ShowActive(dialog));
        TypeText(Edit(dialog), c.typed);
        EXPECT_EQ(Edit(dialog)->text(), c.kept);
        QTest::keyClick(Edit(dialog), Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Comment(), ToCodePage(c.kept));
    }
}

// A comment read from a file of the other code page (Big5's 臺北 in a GBK
// project) shows its characters; left as it is it comes back as it was, a
// character added goes with it, and nothing is asked.
TEST_F(DeviceCommentEditDialog, AnUntouchedCommentKeepsItsText) {
    struct Case {
        const char* what;
        QString added; // typed at the end
        std::string comment;
    } cases[] = {
        {"unchanged", {}, "臺北"},
        {"added to", QStringLiteral("站"), "臺北站"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDeviceCommentEditDlg dialog;
        dialog.SetComment("臺北");
        ASSERT_TRUE(ShowActive(dialog));
        EXPECT_EQ(Edit(dialog)->text(), QStringLiteral("臺北"));
        Edit(dialog)->end(false);
        TypeText(Edit(dialog), c.added);
        ui.shown.clear();
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Comment(), c.comment);
        EXPECT_TRUE(ui.shown.empty());
    }
}

} // namespace
} // namespace qv
