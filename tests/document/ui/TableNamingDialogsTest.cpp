// The naming dialogs of the device value tables, driven by real keys: the
// new table dialog (name, kind and range of a new table, which it appends)
// and the table name dialog (a new, unique name).
#include "DialogTestSupport.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/DeviceValueTable.h"
#include "document/TableRangeCheck.h"
#include "document/ui/CNewTableDlg.h"
#include "document/ui/CTableNameDlg.h"
#include "platform/DialogData.h"
#include "support/ScriptedUiServices.h"
#include "support/ui/Screenshot.h"

#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qv {
namespace {

using test::Gbk;
using test::Retype;
using test::ShowActive;

constexpr int32_t kQHCode = 1, kMV200Code = 4353, kTableNamingDialogsMV300Code = 4609;

// The mode is derived from the code and has to be set along with it, as the range checks take the
// model's mode as well as its ranges.
CControllerModel TableNamingDialogsModelOf(int32_t code) {
    CControllerModel model;
    model.SetModelCode(code);
    model.SetModelMode(ModelModeOf(code));
    return model;
}

QLineEdit* TableNamingDialogsEdit(QWidget& dialog, int id) {
    return FindControl<QLineEdit>(dialog, id);
}

class TableNamingDialogs : public ::testing::Test {
protected:
    // The two tables supply the names that a new name must not repeat, one in Latin letters and
    // one in Chinese. Each keeps one value for every number in its range: 0 to 1 has two, 0 to 0
    // has one.
    void SetUp() override {
        test::UseResourceLibrary();
        tables.push_back({"Speeds", ValueTableKind::D, 0, 1, 0, 0, {0, 0}});
        tables.push_back({std::string("表一"), ValueTableKind::M, 0, 0, -1, 0, {0}});
    }

    test::ScriptedUiServices ui;
    std::vector<DeviceValueTable> tables;
};

TEST_F(TableNamingDialogs, NewTableOpensWithTheMainTableNameAndTheKindsOfTheModel) {
    // W is offered only for the last model. It comes after the others, so D, M and S have the
    // indexes 0, 1 and 2 for every model, which the kindIndex values in the next test rely on.
    struct Case {
        int32_t code;
        QStringList kinds;
    } cases[] = {
        {0, {"D", "M", "S"}},
        {kQHCode, {"D", "M", "S"}},
        {kMV200Code, {"D", "M", "S"}},
        {kTableNamingDialogsMV300Code, {"D", "M", "S", "W"}},
    };
    for (const Case& c : cases) {
        const CControllerModel model = TableNamingDialogsModelOf(c.code);
        CNewTableDlg dialog(tables, model);
        ASSERT_TRUE(ShowActive(dialog)) << c.code;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("新建元件表"));
        // The suggested name is in the interface's language.
        EXPECT_EQ(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdName)->text(), QStringLiteral("主表"));
        // The suggested name is selected as a whole and has the focus, so the first key typed
        // replaces it.
        EXPECT_EQ(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdName)->selectedText(),
                  QStringLiteral("主表"));
        EXPECT_EQ(QApplication::focusWidget(), TableNamingDialogsEdit(dialog, CNewTableDlg::kIdName));
        auto* kind = FindControl<QComboBox>(dialog, CNewTableDlg::kIdKind);
        QStringList entries;
        for (int i = 0; i < kind->count(); ++i)
            entries << kind->itemText(i);
        EXPECT_EQ(entries, c.kinds) << c.code;
        EXPECT_EQ(kind->currentIndex(), 0) << c.code;
        EXPECT_EQ(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdFirst)->text(), QStringLiteral("0"));
        EXPECT_EQ(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdLast)->text(), QStringLiteral("0"));
        if (c.code == kTableNamingDialogsMV300Code) {
            EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_220_new_table")).isEmpty());
        }
        dialog.reject();
    }
    // The dialogs were given the fixture's own list, not a copy; after four cancelled ones it
    // still holds just the two tables from SetUp.
    EXPECT_EQ(tables.size(), 2u);
}

TEST_F(TableNamingDialogs, NewTableChecksNameKindAndRange) {
    // Each case fills in all the fields and presses OK. A filled message means a refusal, and kind
    // is then not looked at. The D numbers end at 511 on the QH model and at 7999 on family 0, so
    // 0 to 512 is refused on one and accepted on the other. Numbers too large for 32 bits get the
    // same message as any number outside the kind. The name is checked before the range, and
    // letter case makes names different.
    struct Case {
        const char* what;
        int32_t code;
        QString name;
        int kindIndex;
        QString first, last;
        std::string message; // empty: accepted
        int32_t kind;
    } cases[] = {
        {"D 0-511 on a QH model", kQHCode, "Table", 0, "0", "511", {}, ValueTableKind::D},
        {"D 0-512 on a QH model", kQHCode, "Table", 0, "0", "512", test::KindNumbersText("D", {{0, 511}}), 0},
        {"D 0-512 on a family 0 model", 0, "Table", 0, "0", "512", {}, ValueTableKind::D},
        {"first 10, last 5", 0, "Table", 0, "10", "5", test::FirstAboveLastText(), 0},
        {"M beyond a family 0 model's M", 0, "Table", 1, "0", "7680", test::KindNumbersText("M", {{0, 7679}}),
         0},
        {"negative first", 0, "Table", 0, "-1", "5", test::KindNumbersText("D", {{0, 7999}}), 0},
        {"a first past 32 bits", 0, "Table", 2, "99999999999", "5", test::KindNumbersText("S", {{0, 4095}}),
         0},
        {"a last past 32 bits", kQHCode, "Table", 0, "0", "-99999999999",
         test::KindNumbersText("D", {{0, 511}}), 0},
        {"S on an MV200 model", kMV200Code, "Table", 2, "5", "1023", {}, ValueTableKind::S},
        {"W on an MV300 model", kTableNamingDialogsMV300Code, "Table", 3, "0", "100", {}, ValueTableKind::W},
        {"empty name", 0, "", 0, "0", "5", std::string("名字不能为空!"), 0},
        {"a table's name", 0, "Speeds", 0, "0", "5", std::string("名称已经存在"), 0},
        {"a table's name before a bad range", 0, "表一", 0, "10", "5", std::string("名称已经存在"), 0},
        {"another letter case", 0, "speeds", 0, "0", "5", {}, ValueTableKind::D},
    };
    for (const Case& c : cases) {
        ui.shown.clear();
        const CControllerModel model = TableNamingDialogsModelOf(c.code);
        // A copy for each case, so that a table added by an accepted case does not make its name a
        // duplicate in the next.
        std::vector<DeviceValueTable> list = tables;
        CNewTableDlg dialog(list, model);
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        Retype(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdName), c.name);
        test::ChooseByKeys(FindControl<QComboBox>(dialog, CNewTableDlg::kIdKind), c.kindIndex);
        Retype(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdFirst), c.first);
        Retype(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdLast), c.last);
        QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
        if (!c.message.empty()) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{c.message}) << c.what;
            // The focus is on the number to put right.
            if (c.last == "512" || c.last == "7680") {
                EXPECT_TRUE(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdLast)->hasFocus()) << c.what;
            }
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            // A refusal adds nothing and leaves the dialog open for another try.
            EXPECT_EQ(list.size(), 2u) << c.what;
            dialog.reject();
        } else {
            EXPECT_TRUE(ui.shown.empty()) << c.what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
            ASSERT_EQ(list.size(), 3u) << c.what;
            const int32_t first = c.first.toInt(), last = c.last.toInt();
            // The new table goes to the end of the list with one zero for each number, both ends
            // counted: 5 to 1023 gives 1023 - 5 + 1 = 1019 zeros.
            EXPECT_EQ(list.back(),
                      (DeviceValueTable{std::string(c.name.toUtf8().constData()), c.kind, first, last, 0, 0,
                                        std::vector<int32_t>(size_t(last - first + 1), 0)}))
                << c.what;
        }
    }
}

// A kind whose numbers have a gap names each span of them.
TEST_F(TableNamingDialogs, ARangeRefusalNamesEverySpanOfTheKind) {
    const CControllerModel model = TableNamingDialogsModelOf(kQHCode);
    // The check is called directly because the dialog does not offer kind T. The range 30 to 50
    // starts inside the span 0 to 39 and runs into the gap before 196, so it is refused, and the
    // message lists both spans.
    EXPECT_EQ(TableRangeRefusal(model.ModelMode(), model.Ranges(), ValueTableKind::T, "T", 30, 50),
              test::KindNumbersText("T", {{0, 39}, {196, 255}}));
    // The QH model has no W numbers, so there is no span to name and the refusal has a text of its
    // own.
    EXPECT_EQ(TableRangeRefusal(model.ModelMode(), model.Ranges(), ValueTableKind::W, "W", 0, 5),
              test::NoTableOfKindText("W"));
}

// Escape asks before it drops a name, kind or range typed or chosen: Cancel
// keeps the dialog, No adds no table, Yes adds it as OK does. Untouched, it
// closes at once.
TEST_F(TableNamingDialogs, NewTableAsksBeforeEscapeDropsWhatWasTyped) {
    const CControllerModel model = TableNamingDialogsModelOf(0);
    {
        std::vector<DeviceValueTable> list = tables;
        CNewTableDlg dialog(list, model);
        ASSERT_TRUE(ShowActive(dialog));
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_FALSE(dialog.isVisible());
    }
    // Each entry changes one field and leaves the rest as they opened, to show that any one of the
    // three changes is enough to bring up the question.
    const struct {
        const char* edit;
        std::function<void(CNewTableDlg&)> make;
    } edits[] = {
        {"name",
         [](CNewTableDlg& d) {
             Retype(TableNamingDialogsEdit(d, CNewTableDlg::kIdName), QStringLiteral("T2"));
         }},
        {"kind",
         [](CNewTableDlg& d) { test::ChooseByKeys(FindControl<QComboBox>(d, CNewTableDlg::kIdKind), 1); }},
        {"range",
         [](CNewTableDlg& d) {
             Retype(TableNamingDialogsEdit(d, CNewTableDlg::kIdLast), QStringLiteral("9"));
         }},
    };
    for (const auto& e : edits) {
        // Every change is tried with every answer, nine runs in all, each with a new dialog and a
        // new copy of the list.
        for (const MsgBox::Result answer : {MsgBox::IdCancel, MsgBox::IdNo, MsgBox::IdYes}) {
            SCOPED_TRACE(std::string(e.edit) + " " + std::to_string(int(answer)));
            std::vector<DeviceValueTable> list = tables;
            CNewTableDlg dialog(list, model);
            ASSERT_TRUE(ShowActive(dialog));
            e.make(dialog);
            // Cleared after the change and right before Escape, so the comparison below finds
            // exactly one message, the question.
            ui.shown.clear();
            // The answer has to be in place before the key is sent, because the question is asked
            // and answered while Escape is being handled.
            ui.answers = {answer};
            QTest::keyClick(&dialog, Qt::Key_Escape);
            EXPECT_EQ(ui.shown, std::vector<std::string>{SaveChangesQuestion()});
            EXPECT_EQ(dialog.isVisible(), answer == MsgBox::IdCancel);
            // Yes goes through the same checks as OK. The three changes give the ranges 0 to 0 or
            // 0 to 9 under a name not in the list, so no refusal gets in the way and one table is
            // added.
            EXPECT_EQ(list.size(), tables.size() + (answer == MsgBox::IdYes ? 1u : 0u));
        }
    }
}

TEST_F(TableNamingDialogs, NewTableNumbersMustBeNumbers) {
    const CControllerModel model = TableNamingDialogsModelOf(0);
    CNewTableDlg dialog(tables, model);
    ASSERT_TRUE(ShowActive(dialog));
    // Reading just the leading digits would give 12, a last number this model accepts. The test
    // therefore fails if the trailing letter is ignored and a table is added.
    Retype(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdLast), QStringLiteral("12a"));
    QTest::keyClick(TableNamingDialogsEdit(dialog, CNewTableDlg::kIdLast), Qt::Key_Return);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(tables.size(), 2u);
    dialog.reject();
}

TEST_F(TableNamingDialogs, TableNameIsRequiredAndNew) {
    struct Case {
        const char* what;
        QString typed;
        const char* message; // nullptr: accepted
    } cases[] = {
        {"empty", {}, "名字不能为空!"},
        {"a table's name", QStringLiteral("Speeds"), "名称已经存在"},
        {"a table's name in Chinese", QStringLiteral("表一"), "名称已经存在"},
        {"another letter case", QStringLiteral("SPEEDS"), nullptr},
        {"a blank makes it another name", QStringLiteral(" Speeds"), nullptr},
        {"a new name", QStringLiteral("表二"), nullptr},
    };
    // This dialog is given only the names to avoid, not the tables themselves, and returns its
    // result through Name.
    std::vector<std::string> names;
    for (const DeviceValueTable& t : tables)
        names.push_back(t.name);
    for (const Case& c : cases) {
        ui.shown.clear();
        CTableNameDlg dialog(names);
        ASSERT_TRUE(ShowActive(dialog)) << c.what;
        QLineEdit* edit = TableNamingDialogsEdit(dialog, CTableNameDlg::kIdName);
        EXPECT_TRUE(edit->text().isEmpty()) << c.what;
        Retype(edit, c.typed);
        // Return in the edit acts as OK, so this also covers closing the dialog from the keyboard.
        QTest::keyClick(edit, Qt::Key_Return);
        if (c.message) {
            EXPECT_EQ(ui.shown, std::vector<std::string>{std::string(c.message)}) << c.what;
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            // After a refusal the focus is on the name again, ready for typing.
            EXPECT_EQ(QApplication::focusWidget(), edit) << c.what;
            // Cancel still closes the dialog after a refused name, without checking it again.
            QTest::mouseClick(FindControl<QPushButton>(dialog, kIdCancel), Qt::LeftButton);
            EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.what;
        } else {
            EXPECT_TRUE(ui.shown.empty()) << c.what;
            EXPECT_EQ(dialog.result(), QDialog::Accepted) << c.what;
            // The name comes back exactly as typed. In the case with a leading blank, the blank is
            // part of the name, which is why it does not count as a duplicate of "Speeds".
            EXPECT_EQ(dialog.Name(), std::string(c.typed.toUtf8().constData())) << c.what;
        }
    }
}

// A rename opens on the table's name, selected: typing replaces it, and OK
// keeps it when no other table has it.
TEST_F(TableNamingDialogs, RenameOpensOnTheNameSelected) {
    const std::string current = std::string("表一");
    {
        // The list holds the names of the other tables only. With the table's own name in it, OK
        // on the unchanged name would be refused as a duplicate.
        CTableNameDlg dialog({"Speeds"});
        // The name is set before the dialog is shown, and it must then appear in the edit fully
        // selected.
        dialog.SetName(current);
        ASSERT_TRUE(ShowActive(dialog));
        QLineEdit* edit = TableNamingDialogsEdit(dialog, CTableNameDlg::kIdName);
        EXPECT_EQ(edit->text(), QStringLiteral("表一"));
        EXPECT_EQ(edit->selectedText(), QStringLiteral("表一"));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        EXPECT_FALSE(test::SaveScreenshot(dialog, QStringLiteral("dialog_231_table_rename")).isEmpty());
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(ui.shown.empty());
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Name(), current);
    }
    CTableNameDlg dialog({"Speeds"});
    dialog.SetName(current);
    ASSERT_TRUE(ShowActive(dialog));
    QLineEdit* edit = TableNamingDialogsEdit(dialog, CTableNameDlg::kIdName);
    // The keys are sent without clearing the edit first. If the old name were not selected, it
    // would stay in the text beside "Feeds" and the check of Name would fail.
    QTest::keyClicks(edit, QStringLiteral("Feeds"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name(), "Feeds");
}

TEST_F(TableNamingDialogs, TableNamesHoldTenBytes) {
    CTableNameDlg name({});
    const CControllerModel model = TableNamingDialogsModelOf(0);
    CNewTableDlg created(tables, model);
    // Both dialogs are handled through their common base QDialog, each with the id of its own name
    // edit, so one loop checks the same limit in both.
    for (auto [dialog, id] :
         {std::pair<QDialog*, int>{&name, CTableNameDlg::kIdName}, {&created, CNewTableDlg::kIdName}}) {
        ASSERT_TRUE(ShowActive(*dialog));
        QLineEdit* edit = TableNamingDialogsEdit(*dialog, id);
        // Six characters of two bytes need 12 bytes; five fill the limit of 10 exactly and the
        // sixth is dropped.
        Retype(edit, QStringLiteral("表").repeated(6));
        EXPECT_EQ(edit->text(), QStringLiteral("表").repeated(5)) << id;
        if (id == CTableNameDlg::kIdName) {
            EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_231_table_name")).isEmpty());
        }
        dialog->reject();
    }
}

} // namespace
} // namespace qv
