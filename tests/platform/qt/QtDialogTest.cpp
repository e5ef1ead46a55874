// Dialogs built in code, driven by real keys: controls found by id, edits
// that count code-page bytes and refuse characters the code page lacks, and
// OK that keeps the dialog open on a bad field.
#include "platform/qt/QtDialog.h"
#include "UserInput.h"
#include "platform/CodePage.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "support/GbkText.h"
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
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::Gbk;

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
    std::string title = Gbk("程序");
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
        {"a character the code page lacks is refused", "ab", QStringLiteral("한c"), "abc"},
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
    // 2 + 7 bytes: three characters fit, the fourth would split.
    EXPECT_EQ(edit.text(), QStringLiteral("a中文字b"));
    EXPECT_EQ(edit.cursorPosition(), 4);
    // A paste with a character outside the code page is refused whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("x한"));
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(edit.text(), QStringLiteral("a中文字b"));
    // Without a byte limit only the code page counts.
    QLineEdit free;
    LimitEditText(&free, 0);
    TypeText(&free, QStringLiteral("中文한"));
    EXPECT_EQ(free.text(), QStringLiteral("中文"));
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
        EXPECT_EQ(ui.shown.back(), Gbk(s.message)) << s.number;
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
    EXPECT_EQ(dialog.title, Gbk("新标题"));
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
        EXPECT_EQ(dialog.title, Gbk("程序"));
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
    EXPECT_EQ(ui.shown[0], Gbk("请输入一个在 0 和 1 之间的数字。"));
    EXPECT_EQ(QApplication::focusWidget(), Edit(dialog, kRatio));
    Retype(Edit(dialog, kRatio), QStringLiteral("1,5"));
    QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
    EXPECT_EQ(ui.shown.back(), Gbk("请输入一个数字。"));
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
    EXPECT_EQ(ui.shown, std::vector<std::string>{Gbk("请输入不超过 100 个字节的文字。")});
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
            EXPECT_EQ(ui.shown, std::vector<std::string>{Gbk(c.message)});
            EXPECT_EQ(signedValue, 5);
            EXPECT_EQ(unsignedValue, 5u);
        }
    }
}

} // namespace
} // namespace qv
