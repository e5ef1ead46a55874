// Dialogs built in code, driven by real keys: controls found by id, edits
// that count the bytes their text takes in the project's code page, fields
// that give back the text they were given, and OK that keeps the dialog
// open on a bad field.
#include "platform/qt/QtDialog.h"
#include "UserInput.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

enum : int {
    kTitle = 1001,
    kNumber = 1022,
    kRatio = 1030,
    kCheck = 1040,
    kHex = 1057,
    kDecimal = 1077,
    kFloat = 1059,
    kKind = 1181,
    kNote = 1200,
};

// A dialog of every kind of field, as the program's dialogs are built.
class SampleDialog : public QtDialog {
public:
    std::string title = "程序";
    int32_t number = 8;
    double ratio = 0.5;
    int32_t check = 1;
    int32_t format = 1;
    int32_t kind = 2;
    std::string note = "note";

    SampleDialog() {
        setWindowTitle(QStringLiteral("示例"));
        auto* form = new QFormLayout(this);
        form->addRow(QStringLiteral("标题"), MakeControl<QLineEdit>(this, kTitle));
        form->addRow(QStringLiteral("数目"), MakeControl<QLineEdit>(this, kNumber));
        form->addRow(QStringLiteral("比例"), MakeControl<QLineEdit>(this, kRatio));
        form->addRow(MakeControl<QCheckBox>(this, kCheck, QStringLiteral("监控")));
        auto* group = new QButtonGroup(this);
        auto* radios = new QHBoxLayout;
        for (auto [id, text] : {std::pair{kHex, "十六进制"}, {kDecimal, "十进制"}, {kFloat, "浮点"}}) {
            auto* radio = MakeControl<QRadioButton>(this, id, QString::fromUtf8(text));
            group->addButton(radio);
            radios->addWidget(radio);
        }
        form->addRow(radios);
        auto* combo = MakeControl<QComboBox>(this, kKind);
        combo->addItems({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("M")});
        form->addRow(QStringLiteral("元件"), combo);
        form->addRow(MakeControl<QLabel>(this, kNote));
        auto* buttons = new QHBoxLayout;
        buttons->addWidget(MakeControl<QPushButton>(this, kIdOk, QStringLiteral("确定")));
        buttons->addWidget(MakeControl<QPushButton>(this, kIdCancel, QStringLiteral("取消")));
        form->addRow(buttons);
    }

protected:
    void DoDataExchange(DataExchange& dx) override {
        dx.Text(kTitle, title);
        dx.MaxBytes(kTitle, title, 100);
        dx.Whole(kNumber, number, 1, 255);
        dx.Text(kRatio, ratio);
        dx.MinMax(kRatio, ratio, 0.0, 1.0);
        dx.Check(kCheck, check);
        dx.Radio(kHex, format);
        dx.ComboIndex(kKind, kind);
        dx.Text(kNote, note);
    }
};

QLineEdit* Edit(QWidget& dialog, int id) {
    return FindControl<QLineEdit>(dialog, id);
}

using test::ShowActive;
using test::TypeText;

void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}

TEST(QtControls, IdsAreObjectNames) {
    QWidget parent;
    auto* edit = MakeControl<QLineEdit>(&parent, 1001, QStringLiteral("text"));
    EXPECT_EQ(edit->objectName(), QStringLiteral("1001"));
    EXPECT_EQ(edit->text(), QStringLiteral("text"));
    EXPECT_EQ(ControlId(edit), 1001);
    EXPECT_EQ(FindControl<QLineEdit>(parent, 1001), edit);
    EXPECT_EQ(FindControl<QCheckBox>(parent, 1001), nullptr); // another type
    EXPECT_EQ(FindControl(parent, 1002), nullptr);
    QLabel unnamed(&parent);
    EXPECT_EQ(ControlId(&unnamed), -1);
}

TEST(QtControls, EditLimitsCountCodePageBytes) {
    // Typing into an edit of 100 bytes, by keys.
    const QString han = QStringLiteral("中");
    struct Case {
        const char* name;
        QString before;
        QString typed;
        QString after;
    };
    const Case cases[] = {
        {"fifty double-byte characters fill 100 bytes", {}, han.repeated(60), han.repeated(50)},
        {"one byte left: a double-byte character is refused, a single byte is taken", han.repeated(49) + "a",
         han + "b" + han, han.repeated(49) + "ab"},
        // A character the code page lacks counts two bytes: the save asks
        // about it before anything is written.
        {"a character the code page lacks is taken", "ab", QStringLiteral("한c"), QStringLiteral("ab한c")},
        {"its two bytes count against the limit", han.repeated(49) + "a", QStringLiteral("한b"),
         han.repeated(49) + "ab"},
        {"ones the code page has are taken", {}, QStringLiteral("é€℃"), QStringLiteral("é€℃")},
    };
    for (const Case& c : cases) {
        QLineEdit edit;
        LimitEditText(&edit, 100);
        EXPECT_EQ(EditTextLimit(&edit), 100u);
        edit.setText(c.before);
        edit.end(false);
        TypeText(&edit, c.typed);
        EXPECT_EQ(edit.text(), c.after) << c.name;
    }
    // A text the program sets past the limit is cut to it, in whole
    // characters.
    QLineEdit edit;
    LimitEditText(&edit, 5);
    edit.setText(han.repeated(3));
    EXPECT_EQ(edit.text(), han.repeated(2));
}

TEST(QtControls, APasteIsCutToWhatFitsInWholeCharacters) {
    QLineEdit edit;
    LimitEditText(&edit, 9);
    edit.setText(QStringLiteral("ab"));
    edit.setCursorPosition(1);
    QGuiApplication::clipboard()->setText(QStringLiteral("中文字符"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    // 2 + 6 bytes: three characters fit, the fourth would pass the limit.
    EXPECT_EQ(edit.text(), QStringLiteral("a中文字b"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    // One byte left: a character the code page lacks counts two.
    QGuiApplication::clipboard()->setText(QStringLiteral("x한"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("a中文字xb"));
    // Without a byte limit every character is taken.
    QLineEdit free;
    LimitEditText(&free, 0);
    TypeText(&free, QStringLiteral("中文한"));
    EXPECT_EQ(free.text(), QStringLiteral("中文한"));
}

TEST(QtDialog, FieldsShowTheValuesWhenItFirstShows) {
    SampleDialog dialog;
    ASSERT_TRUE(ShowActive(dialog));
    EXPECT_EQ(Edit(dialog, kTitle)->text(), QStringLiteral("程序"));
    EXPECT_EQ(Edit(dialog, kNumber)->text(), QStringLiteral("8"));
    EXPECT_EQ(Edit(dialog, kRatio)->text(), QStringLiteral("0.5"));
    EXPECT_TRUE(FindControl<QCheckBox>(dialog, kCheck)->isChecked());
    EXPECT_TRUE(FindControl<QRadioButton>(dialog, kDecimal)->isChecked());
    EXPECT_EQ(FindControl<QComboBox>(dialog, kKind)->currentIndex(), 2);
    EXPECT_EQ(FindControl<QLabel>(dialog, kNote)->text(), QStringLiteral("note"));
    EXPECT_EQ(EditTextLimit(Edit(dialog, kTitle)), 100u);
    EXPECT_TRUE(FindControl<QPushButton>(dialog, kIdOk)->isDefault());
    EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog")).isEmpty());
}

TEST(QtDialog, OkKeepsTheDialogOpenOnABadFieldAndStopsThere) {
    test::ScriptedUiServices ui;
    SampleDialog dialog;
    ASSERT_TRUE(ShowActive(dialog));
    struct Step {
        const char* number;
        const char* message; // nullptr: accepted
    };
    const Step steps[] = {
        {"12x", "请输入一个整数。"},
        {"", "请输入一个整数。"},
        {"300", "请输入一个在 1 和 255 之间的整数。"},
        {"0", "请输入一个在 1 和 255 之间的整数。"},
        // A number its type cannot hold names the field's range too.
        {"4294967297", "请输入一个在 1 和 255 之间的整数。"},
        {"-99999999999999999999", "请输入一个在 1 和 255 之间的整数。"},
        {"- 1", "请输入一个整数。"},
    };
    // A later field changed by the user is not read while an earlier one is bad.
    FindControl<QCheckBox>(dialog, kCheck)->setChecked(false);
    for (const Step& s : steps) {
        Retype(Edit(dialog, kNumber), QString::fromUtf8(s.number));
        Edit(dialog, kTitle)->setFocus();
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        ASSERT_EQ(ui.shown.size(), size_t(&s - steps + 1)) << s.number;
        EXPECT_EQ(ui.shown.back(), std::string(s.message)) << s.number;
        EXPECT_TRUE(dialog.isVisible()) << s.number;
        EXPECT_EQ(dialog.result(), 0) << s.number;
        EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, kNumber)) << s.number;
        EXPECT_EQ(Edit(dialog, kNumber)->selectedText(), QString::fromUtf8(s.number)) << s.number;
        EXPECT_EQ(dialog.check, 1) << s.number;
    }
    // Enter in a field is OK too: now every field is read.
    Retype(Edit(dialog, kNumber), QStringLiteral("200"));
    Retype(Edit(dialog, kTitle), QStringLiteral("新标题"));
    Retype(Edit(dialog, kRatio), QStringLiteral(" 0.25 "));
    QTest::mouseClick(FindControl<QRadioButton>(dialog, kFloat), Qt::LeftButton);
    FindControl<QComboBox>(dialog, kKind)->setCurrentIndex(0);
    QTest::keyClick(Edit(dialog, kNumber), Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ui.shown.size(), std::size(steps));
    EXPECT_EQ(dialog.number, 200);
    EXPECT_EQ(dialog.title, "新标题");
    EXPECT_DOUBLE_EQ(dialog.ratio, 0.25);
    EXPECT_EQ(dialog.check, 0);
    EXPECT_EQ(dialog.format, 2);
    EXPECT_EQ(dialog.kind, 0);
}

TEST(QtDialog, EscapeAndCancelCloseWithoutReading) {
    test::ScriptedUiServices ui;
    for (bool escape : {true, false}) {
        SampleDialog dialog;
        ASSERT_TRUE(ShowActive(dialog));
        Retype(Edit(dialog, kNumber), QStringLiteral("bad"));
        Retype(Edit(dialog, kTitle), QStringLiteral("changed"));
        if (escape)
            QTest::keyClick(Edit(dialog, kTitle), Qt::Key_Escape);
        else
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.number, 8);
        EXPECT_EQ(dialog.title, "程序");
        EXPECT_TRUE(ui.shown.empty());
    }
}

TEST(QtDialog, ARangeOfNumbersAndALongTitle) {
    test::ScriptedUiServices ui;
    SampleDialog dialog;
    ASSERT_TRUE(ShowActive(dialog));
    Retype(Edit(dialog, kRatio), QStringLiteral("1.5"));
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "请输入一个在 0 和 1 之间的数字。");
    EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, kRatio));
    Retype(Edit(dialog, kRatio), QStringLiteral("1,5"));
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(ui.shown.back(), "请输入一个数字。");
    // A field read past its byte limit (here a label, which has no edit
    // limit) is refused on OK.
    dialog.ratio = 0.5;
    dialog.UpdateData(false);
    FindControl<QLabel>(dialog, kNote)->setText(QString(120, QLatin1Char('x')));
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.note.size(), 120u);
    ui.shown.clear();
    DataExchange dx(dialog, true);
    dx.MaxBytes(kNote, dialog.note, 100);
    EXPECT_TRUE(dx.Failed());
    EXPECT_EQ(ui.shown, std::vector<std::string>{"请输入不超过 100 个字节的文字。"});
}

// A field shows a project text's characters and gives back what the user
// left: a text untouched comes back byte for byte (a byte of no character,
// a control byte, a lone line feed), an edit of one character changes that
// character alone.
TEST(QtDialog, ATextFieldGivesBackWhatTheUserLeft) {
    const std::string escaped = DecodeText("\xA4\xA4\xFF", CodePage::Big5_950); // 中 and a byte of none
    const std::string texts[] = {"马达运转", escaped,
                                 "a\x01b\x0E"
                                 "c",
                                 "one\ntwo\r\nthree"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        QWidget form;
        auto* edit = MakeControl<QLineEdit>(&form, kTitle);
        auto* plain = MakeControl<QPlainTextEdit>(&form, kNote);
        std::string line = text, lines = text;
        DataExchange(form, false).Text(kTitle, line);
        DataExchange(form, false).Text(kNote, lines);
        EXPECT_EQ(ExchangedText(*edit), edit->text());
        EXPECT_EQ(ExchangedText(*plain), plain->toPlainText());
        line.clear();
        lines.clear();
        DataExchange(form, true).Text(kTitle, line);
        DataExchange(form, true).Text(kNote, lines);
        EXPECT_EQ(line, text);
        EXPECT_EQ(lines, text);
        // One character typed at the end (a line edit's text ends its lines
        // with CR LF once edited).
        if (text.find('\n') != std::string::npos) continue;
        edit->setFocus();
        edit->end(false);
        TypeText(edit, QStringLiteral("2"));
        EXPECT_NE(ExchangedText(*edit), edit->text());
        DataExchange(form, true).Text(kTitle, line);
        EXPECT_EQ(line, text + "2");
    }
}

// A field's byte limit counts the text as it will be written: 40 Chinese
// characters are 120 bytes in memory and 80 in the code page.
TEST(QtDialog, ByteLimitsCountTheWrittenText) {
    test::ScriptedUiServices ui;
    QWidget form;
    MakeControl<QLabel>(&form, kNote);
    for (const int characters : {40, 50, 51}) {
        std::string note;
        for (int i = 0; i < characters; ++i)
            note += "中";
        DataExchange dx(form, true);
        dx.MaxBytes(kNote, note, 100);
        EXPECT_EQ(dx.Failed(), characters > 50) << characters;
    }
}

// A single-precision field shows the float's own digits and refuses what a
// float cannot hold.
TEST(QtDialog, SinglePrecisionFields) {
    test::ScriptedUiServices ui;
    QWidget form;
    auto* edit = MakeControl<QLineEdit>(&form, kRatio);
    struct Case {
        float shown;
        const char* text;
    };
    const Case shownCases[] = {{0.1f, "0.1"}, {99.5f, "99.5"}, {-400.0f, "-400"}, {3.0e6f, "3e+06"}};
    for (const Case& c : shownCases) {
        float value = c.shown;
        DataExchange load(form, false);
        load.Text(kRatio, value);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.text));
    }
    struct Read {
        const char* text;
        bool taken;
        float value;
    };
    const Read reads[] = {
        {" 2.5 ", true, 2.5f}, {"1e38", true, 1e38f}, {"1e39", false, 7.0f}, {"x", false, 7.0f}};
    for (const Read& r : reads) {
        edit->setText(QString::fromLatin1(r.text));
        float value = 7.0f;
        ui.shown.clear();
        DataExchange save(form, true);
        save.Text(kRatio, value);
        EXPECT_EQ(!save.Failed(), r.taken) << r.text;
        EXPECT_EQ(value, r.value) << r.text;
        EXPECT_EQ(ui.shown.size(), r.taken ? 0u : 1u) << r.text;
    }
}

// A whole number its field's type cannot hold is refused naming the type's
// range, never taken wrapped; an unsigned field's minus sign likewise.
TEST(QtDialog, WholeNumbersPastTheirTypeNameItsRange) {
    test::ScriptedUiServices ui;
    QWidget form;
    auto* edit = MakeControl<QLineEdit>(&form, kNumber);
    struct Case {
        const char* text;
        bool asUnsigned;
        const char* message; // nullptr: taken
    };
    const Case cases[] = {
        {"2147483647", false, nullptr},
        {"-2147483648", false, nullptr},
        {"2147483648", false, "请输入一个在 -2147483648 和 2147483647 之间的整数。"},
        {"-2147483649", false, "请输入一个在 -2147483648 和 2147483647 之间的整数。"},
        {"4294967295", true, nullptr},
        {"4294967296", true, "请输入一个在 0 和 4294967295 之间的整数。"},
        {"-1", true, "请输入一个在 0 和 4294967295 之间的整数。"},
        {"1x", true, "请输入一个正整数。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        edit->setText(QString::fromLatin1(c.text));
        ui.shown.clear();
        int32_t signedValue = 5;
        uint32_t unsignedValue = 5;
        DataExchange save(form, true);
        if (c.asUnsigned)
            save.Text(kNumber, unsignedValue);
        else
            save.Text(kNumber, signedValue);
        EXPECT_EQ(save.Failed(), c.message != nullptr);
        if (c.message) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.message)});
            EXPECT_EQ(signedValue, 5);
            EXPECT_EQ(unsignedValue, 5u);
        }
    }
}

} // namespace
} // namespace qv
