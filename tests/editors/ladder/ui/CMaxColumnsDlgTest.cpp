// The maximum-columns dialog, driven with keys and clicks.
#include "editors/ladder/ui/CMaxColumnsDlg.h"

#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Each Open destroys the former dialog and looks its edit up anew, so edit is valid only until the
// next Open.
class MaxColumnsDlgTest : public ::testing::Test {
protected:
    void Open(uint32_t columns, int32_t minimum) {
        dialog = std::make_unique<CMaxColumnsDlg>(columns, minimum);
        ASSERT_TRUE(test::ShowActive(*dialog));
        edit = FindControl<QLineEdit>(*dialog, CMaxColumnsDlg::kColumnsEditId);
        ASSERT_NE(edit, nullptr);
    }
    // Replaces the edit's text as a user does: select all, type.
    void Type(const QString& text) {
        edit->setFocus();
        edit->selectAll();
        test::TypeText(edit, text);
    }
    void ClickOk() {
        QTest::mouseClick(FindControl<QPushButton>(*dialog, 1), Qt::LeftButton);
        QApplication::processEvents();
    }
    // Builds the expected message from the resource text, which must contain %d: "at least %d"
    // with 5 would give "at least 5".
    static std::string Limited(int32_t id, int32_t limit) {
        std::string text = ResourceString(id);
        const size_t at = text.find("%d");
        return text.substr(0, at) + Format("%d", limit) + text.substr(at + 2);
    }

    // Declared before the dialog and so destroyed after it, which keeps the services in place
    // while the dialog goes away.
    test::ScriptedUiServices ui;
    std::unique_ptr<CMaxColumnsDlg> dialog;
    QLineEdit* edit = nullptr;
};

TEST_F(MaxColumnsDlgTest, OpensWithTheProgramsCount) {
    Open(10, 5);
    EXPECT_EQ(edit->text(), QStringLiteral("10"));
    test::SaveScreenshot(*dialog, QStringLiteral("max_columns_dialog"));
}

// Both limits are themselves allowed: 5 and 100 pass, while 4 and 101 are refused. The row with
// minimum 8 shows that the lower limit comes from the constructor and is not fixed.
TEST_F(MaxColumnsDlgTest, OkChecksTheLimits) {
    struct Case {
        const char* typed;
        int32_t minimum;
        bool accepted;
        std::string message; // "" when accepted
    };
    const Case cases[] = {
        {"4", 5, false, Limited(62922, 5)},
        {"7", 8, false, Limited(62922, 8)},
        {"101", 5, false, Limited(62921, 100)},
        {"100", 5, true, ""},
        {"5", 5, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The services are shared by all rows, so messages of an earlier row would spoil the
        // comparison.
        ui.shown.clear();
        Open(10, c.minimum);
        Type(QString::fromLatin1(c.typed));
        ClickOk();
        EXPECT_EQ(dialog->isVisible(), !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            EXPECT_EQ(dialog->columns, uint32_t(std::stoi(c.typed)));
            EXPECT_TRUE(ui.shown.empty());
        } else {
            // A refusal gives one message and leaves the dialog open with the whole text selected,
            // so the next typing replaces it.
            EXPECT_EQ(ui.shown, std::vector<std::string>{c.message});
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_EQ(edit->selectedText(), edit->text());
            if (std::string(c.typed) == "4")
                test::SaveScreenshot(*dialog, QStringLiteral("max_columns_refused"));
        }
    }
}

TEST_F(MaxColumnsDlgTest, TextThatIsNoNumberBringsThePreviousCountBack) {
    Open(10, 5);
    Type(QStringLiteral("12"));
    // Typing alone updates columns, without OK.
    EXPECT_EQ(dialog->columns, 12u);
    edit->setFocus();
    // Puts the caret at the end with nothing selected, so the letter is added to 12 and does not
    // replace it.
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(ui.shown.size(), 1u) << "the refusal of the data exchange";
    // The text is set back from the last good count, and one key gives one message.
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(dialog->columns, 12u);
}

TEST_F(MaxColumnsDlgTest, CancelKeepsTheCount) {
    Open(10, 5);
    Type(QStringLiteral("20"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Typing has already reached columns by now, as the test above shows, so a caller has to go by
    // the result.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

} // namespace
} // namespace qv
