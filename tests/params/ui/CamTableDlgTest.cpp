// The cam table dialog 30757 driven by clicks and keys: in-place edits of
// the master and slave cells, the checks that refuse a table, switching
// tables, drawing a curve, OK and Cancel on the caller's set, cam files,
// and a write and read of a table against the fake controller through the
// link worker; its screenshots in the three interface languages.
#include "controls/ui/CGridListCtrl.h"
#include "controls/ui/CellEditBase.h"
#include "core/services/ResourceStrings.h"
#include "document/FileFailureMessages.h"
#include "document/MessageText.h"
#include "link/RoadRunner.h"
#include "params/CamFile.h"
#include "params/ui/CCamChart.h"
#include "params/ui/CCamTableDlg.h"
#include "platform/CodePage.h"
#include "platform/DialogData.h"
#include "platform/File.h"
#include "platform/FileErrorText.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/UserInput.h"
#include "support/FakeLinkRig.h"
#include "support/ModelCodes.h"
#include "support/ResourceLibrary.h"
#include "support/TempDir.h"
#include "support/ui/EventLoopUiServices.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <mutex>

namespace qv {
namespace {

using test::ShowActive;
using test::TypeText;

class CamTableDialog : public ::testing::Test {
protected:
    void SetUp() override { test::UseResourceLibrary(); }

    std::unique_ptr<CCamTableDlg> Open(CCamTableDlg::Transfers transfers = {}) {
        auto dialog = std::make_unique<CCamTableDlg>(tables, std::move(transfers));
        EXPECT_TRUE(ShowActive(*dialog));
        return dialog;
    }
    // Clicks the cell and types the text into its editor, then Enter.
    static void EditCell(CCamTableDlg& dialog, int32_t row, int32_t column, const QString& text) {
        CGridListCtrl* list = dialog.List();
        list->EnsureVisible(row);
        const Rect cell = list->Geometry().SubItemRect(row, column);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
        CellEditBase* editor = list->OpenEditor();
        ASSERT_NE(editor, nullptr) << row << "," << column;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
        TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    static void SetField(CCamTableDlg& dialog, int id, const QString& text) {
        auto* edit = FindControl<QLineEdit>(dialog, id);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        TypeText(edit, text);
    }
    static void Click(CCamTableDlg& dialog, int id) {
        QTest::mouseClick(FindControl<QPushButton>(dialog, id), Qt::LeftButton);
    }
    // A curve of four points over the cycle 400.
    static void EnterCurve(CCamTableDlg& dialog) {
        SetField(dialog, CCamTableDlg::kIdCycle, QStringLiteral("400"));
        const char* points[][2] = {{"100", "50"}, {"200", "150"}, {"300", "-60"}, {"400", "0"}};
        for (int row = 0; row < 4; ++row) {
            EditCell(dialog, row, CCamTableDlg::kMasterColumn, QString::fromLatin1(points[row][0]));
            EditCell(dialog, row, CCamTableDlg::kSlaveColumn, QString::fromLatin1(points[row][1]));
        }
    }

    test::EventLoopUiServices ui;
    CamTableSet tables;
};

TEST_F(CamTableDialog, OpensOnTableZeroWithItsParameters) {
    tables.master[0][0] = 10;
    tables.slave[0][0] = -3;
    tables.cycleLength[0] = 500;
    tables.modeIndex[0] = 2;
    tables.value1022[0] = 7;
    auto dialog = Open();
    EXPECT_EQ(dialog->objectName(), QStringLiteral("30757"));
    CGridListCtrl* list = dialog->List();
    ASSERT_EQ(list->Content().ItemCount(), 128);
    EXPECT_EQ(list->GetItemText(0, 1), "001");
    EXPECT_EQ(list->GetItemText(127, 1), "128");
    EXPECT_EQ(list->GetItemText(0, 2), "10");
    EXPECT_EQ(list->GetItemText(0, 3), "-3");
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("500"));
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdValue1022)->text(), QStringLiteral("7"));
    EXPECT_EQ(FindControl<QComboBox>(*dialog, CCamTableDlg::kIdMode)->currentIndex(), 2);
    EXPECT_EQ(FindControl<QComboBox>(*dialog, CCamTableDlg::kIdTable)->count(), 8);
    EXPECT_FALSE(FindControl<QWidget>(*dialog, CCamTableDlg::kIdWrite)->isEnabled()) << "not connected";
    EXPECT_FALSE(FindControl<QWidget>(*dialog, CCamTableDlg::kIdRead)->isEnabled());
    EXPECT_FALSE(FindControl<QWidget>(*dialog, CCamTableDlg::kIdClear)->isVisible());
    // Columns 0 and 1 open no editor.
    const Rect number = list->Geometry().SubItemRect(3, 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(number.left + 4, number.top + 4));
    EXPECT_EQ(list->OpenEditor(), nullptr);

    // Saved right away, table 0 keeps what it held.
    test::TempDir dir;
    ui.saveFiles.push_back(dir.File("kept.ecm"));
    Click(*dialog, CCamTableDlg::kIdSave);
    const CamFileRead saved = ReadCamFile(dir.File("kept.ecm"));
    ASSERT_EQ(saved.message, 0);
    EXPECT_EQ(saved.tables.set.cycleLength[0], 500);
    EXPECT_EQ(saved.tables.set.modeIndex[0], 2);
    EXPECT_EQ(saved.tables.set.value1022[0], 7);
}

// Tab and Shift+Tab move the editor between the master and slave cells: on
// from a row's slave to the next row's master, and back; each cell keeps
// what was typed in it.
TEST_F(CamTableDialog, TabMovesBetweenTheMasterAndSlaveCells) {
    auto dialog = Open();
    CGridListCtrl* list = dialog->List();
    const Rect cell = list->Geometry().SubItemRect(0, CCamTableDlg::kMasterColumn);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
    struct Step {
        const char* typed;
        Qt::Key key;
        int32_t row, column; // where the editor is afterwards
    };
    const Step steps[] = {
        {"100", Qt::Key_Tab, 0, CCamTableDlg::kSlaveColumn},
        {"10", Qt::Key_Tab, 1, CCamTableDlg::kMasterColumn},
        {"200", Qt::Key_Backtab, 0, CCamTableDlg::kSlaveColumn},
        {"", Qt::Key_Backtab, 0, CCamTableDlg::kMasterColumn},
        {"", Qt::Key_Backtab, 0, CCamTableDlg::kMasterColumn}, // nothing before the first cell
    };
    for (const Step& step : steps) {
        CellEditBase* editor = list->OpenEditor();
        ASSERT_NE(editor, nullptr) << step.typed;
        TypeText(editor, QString::fromLatin1(step.typed));
        QTest::keyClick(editor, step.key, step.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::processEvents();
        CellEditBase* now = list->OpenEditor();
        ASSERT_NE(now, nullptr) << step.typed;
        EXPECT_EQ(now->Row(), step.row) << step.typed;
        EXPECT_EQ(now->Column(), step.column) << step.typed;
        EXPECT_EQ(QApplication::focusWidget(), now) << step.typed;
    }
    QTest::keyClick(list->OpenEditor(), Qt::Key_Return);
    EXPECT_EQ(list->GetItemText(0, CCamTableDlg::kMasterColumn), "100");
    EXPECT_EQ(list->GetItemText(0, CCamTableDlg::kSlaveColumn), "10");
    EXPECT_EQ(list->GetItemText(1, CCamTableDlg::kMasterColumn), "200");
}

// The tables of a new project were never set: each shows the cycle 1024
// the dialog starts with, and a curve within it draws at once.
TEST_F(CamTableDialog, TablesNeverSetShowTheStartingCycleAndDraw) {
    auto dialog = Open();
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("1024"));
    const char* points[][2] = {{"100", "10"}, {"200", "50"}, {"300", "0"}};
    for (int row = 0; row < 3; ++row) {
        EditCell(*dialog, row, CCamTableDlg::kMasterColumn, QString::fromLatin1(points[row][0]));
        EditCell(*dialog, row, CCamTableDlg::kSlaveColumn, QString::fromLatin1(points[row][1]));
    }
    Click(*dialog, CCamTableDlg::kIdDraw);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_TRUE(dialog->Chart()->Chart().hasCurve);
    EXPECT_EQ(dialog->Chart()->Chart().masterRange, 1024);
    EXPECT_EQ(dialog->Tables().cycleLength[0], 1024);
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30757_cam_curve_1024")).isEmpty());
    FindControl<QComboBox>(*dialog, CCamTableDlg::kIdTable)->setCurrentIndex(4);
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("1024"));
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30757_cam_empty_grid")).isEmpty());
}

// A write whose largest master value is not the cycle is refused before
// the line with a message that says which way it misses.
TEST_F(CamTableDialog, AWriteThatMissesTheCycleSaysHow) {
    int writes = 0;
    CCamTableDlg::Transfers transfers;
    transfers.write = [&](CamTableWrite, std::function<void(bool)>) {
        ++writes;
        return false;
    };
    transfers.read = [](int32_t, std::function<void(CamTableRead)>) { return false; };
    auto dialog = Open(transfers);
    EditCell(*dialog, 0, CCamTableDlg::kMasterColumn, QStringLiteral("100"));
    EditCell(*dialog, 0, CCamTableDlg::kSlaveColumn, QStringLiteral("10"));
    EditCell(*dialog, 1, CCamTableDlg::kMasterColumn, QStringLiteral("300"));
    EditCell(*dialog, 1, CCamTableDlg::kSlaveColumn, QStringLiteral("0"));
    Click(*dialog, CCamTableDlg::kIdWrite);
    SetField(*dialog, CCamTableDlg::kIdCycle, QStringLiteral("200"));
    Click(*dialog, CCamTableDlg::kIdWrite);
    EXPECT_EQ(writes, 0);
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0], FormatMessageArgs(kMsgCamLastPointShortOfCycle, {1024}));
    EXPECT_EQ(ui.shown[1], FormatMessageArgs(kMsgCamMasterAboveCycle, {200}));
}

// OK stores the edited table when it passes its check and stays open with
// the check's message otherwise; Cancel leaves nothing.
TEST_F(CamTableDialog, OkChecksTheTableAndCancelKeepsNothing) {
    struct Case {
        const char* name;
        int row;
        const char* master;
        const char* slave;
        std::string message;
    };
    const Case cases[] = {
        {"empty slave cell", 2, "300", "", FormatMessageArgs(kMsgCamRowIncomplete, {3})},
        {"master above the cycle", 1, "2000", "5", FormatMessageArgs(kMsgCamMasterAboveCycle, {1024})},
        {"descending master", 1, "50", "5", ResourceString(kMsgCamMasterDescending)},
    };
    for (const Case& c : cases) {
        auto dialog = Open();
        SetField(*dialog, CCamTableDlg::kIdCycle, QStringLiteral("1024"));
        EditCell(*dialog, 0, CCamTableDlg::kMasterColumn, QStringLiteral("100"));
        EditCell(*dialog, 0, CCamTableDlg::kSlaveColumn, QStringLiteral("5"));
        EditCell(*dialog, c.row, CCamTableDlg::kMasterColumn, QString::fromLatin1(c.master));
        EditCell(*dialog, c.row, CCamTableDlg::kSlaveColumn, QString::fromLatin1(c.slave));
        ui.shown.clear();
        Click(*dialog, kIdOk);
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        ASSERT_EQ(ui.shown.size(), 1u) << c.name;
        EXPECT_EQ(ui.shown[0], c.message) << c.name;
        Click(*dialog, kIdCancel);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }

    auto dialog = Open();
    EnterCurve(*dialog);
    SetField(*dialog, CCamTableDlg::kIdValue1022, QStringLiteral("-20"));
    Click(*dialog, kIdOk);
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Tables().master[0][3], 400);
    EXPECT_EQ(dialog->Tables().slave[0][2], -60);
    EXPECT_EQ(dialog->Tables().cycleLength[0], 400);
    EXPECT_EQ(dialog->Tables().value1022[0], -20);
}

// Escape and the title bar's close button ask before dropping a typed
// field, a typed cell (also one still being edited) or a table switched
// away from: Cancel keeps the dialog, No drops the edits, Yes is OK. The
// dialog as it opened closes at once.
TEST_F(CamTableDialog, EscapeAndCloseAskBeforeDroppingEdits) {
    const std::string question = ResourceString(70200);
    auto unedited = Open();
    QTest::keyClick(unedited.get(), Qt::Key_Escape);
    EXPECT_TRUE(ui.shown.empty());
    EXPECT_EQ(unedited->result(), QDialog::Rejected);

    const std::vector<std::function<void(CCamTableDlg&)>> edits = {
        [](CCamTableDlg& d) { SetField(d, CCamTableDlg::kIdValue1093, QStringLiteral("7")); },
        [](CCamTableDlg& d) { EditCell(d, 0, CCamTableDlg::kMasterColumn, QStringLiteral("100")); },
        [](CCamTableDlg& d) {
            CGridListCtrl* list = d.List();
            const Rect cell = list->Geometry().SubItemRect(0, CCamTableDlg::kSlaveColumn);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              QPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2));
            ASSERT_NE(list->OpenEditor(), nullptr);
            TypeText(list->OpenEditor(), QStringLiteral("5"));
        },
        [](CCamTableDlg& d) {
            EnterCurve(d);
            FindControl<QComboBox>(d, CCamTableDlg::kIdTable)->setCurrentIndex(1);
        },
    };
    for (size_t i = 0; i < edits.size(); ++i) {
        SCOPED_TRACE(i);
        auto dialog = Open();
        edits[i](*dialog);
        ui.shown.clear();
        ui.answers = {MsgBox::IdCancel};
        dialog->close();
        EXPECT_EQ(ui.shown, std::vector<std::string>{question});
        EXPECT_TRUE(dialog->isVisible());
        ui.answers = {MsgBox::IdNo};
        QTest::keyClick(dialog.get(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }

    auto dialog = Open();
    EnterCurve(*dialog);
    ui.shown.clear();
    ui.answers = {MsgBox::IdYes};
    dialog->close();
    EXPECT_EQ(ui.shown, std::vector<std::string>{question});
    ASSERT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->Tables().master[0][3], 400);
    EXPECT_EQ(dialog->Tables().cycleLength[0], 400);
}

// The numbers of the dialog at the limits of the 32 bits a point or a
// header value is stored and sent in, and one past: past is refused in the
// dialog, naming the range (and the point), never saturated.
TEST_F(CamTableDialog, NumbersAtTheirLimitsAndOnePast) {
    const std::string range = IntegerRangeMessage(INT32_MIN, INT32_MAX);
    const struct {
        int field; // 0: the slave cell of point 2
        const char* text;
        bool taken;
    } cases[] = {
        {CCamTableDlg::kIdValue1093, "2147483647", true},
        {CCamTableDlg::kIdValue1093, "2147483648", false},
        {CCamTableDlg::kIdValue1022, "-2147483648", true},
        {CCamTableDlg::kIdValue1022, "-2147483649", false},
        {0, "2147483647", true},
        {0, "2147483648", false},
        {0, "-2147483648", true},
        {0, "-2147483649", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.field) + " " + c.text);
        auto dialog = Open();
        EnterCurve(*dialog);
        if (c.field)
            SetField(*dialog, c.field, QString::fromLatin1(c.text));
        else
            EditCell(*dialog, 1, CCamTableDlg::kSlaveColumn, QString::fromLatin1(c.text));
        ui.shown.clear();
        Click(*dialog, kIdOk);
        if (c.taken) {
            EXPECT_TRUE(ui.shown.empty());
            ASSERT_EQ(dialog->result(), QDialog::Accepted);
            if (!c.field) {
                EXPECT_EQ(std::to_string(dialog->Tables().slave[0][1]), c.text);
            }
            continue;
        }
        EXPECT_EQ(ui.shown,
                  std::vector<std::string>{c.field ? range : FormatMessageNumber(70201, 2) + " " + range});
        EXPECT_TRUE(dialog->isVisible());
        if (c.field) continue;
        // Neither saved to a file nor written: the same refusal.
        ui.shown.clear();
        Click(*dialog, CCamTableDlg::kIdSave);
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_TRUE(ui.saveRequests.empty());
        Click(*dialog, kIdCancel);
    }
}

// Switching away from a table stores it when it passes its check, keeps its
// rows taken so far when it fails, and shows the chosen table with an
// empty chart.
TEST_F(CamTableDialog, SwitchingTables) {
    tables.master[3][0] = 42;
    tables.slave[3][0] = 43;
    tables.cycleLength[3] = 100;
    auto dialog = Open();
    EnterCurve(*dialog);
    auto* table = FindControl<QComboBox>(*dialog, CCamTableDlg::kIdTable);
    table->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(table, Qt::Key_Down);
    EXPECT_EQ(dialog->CurrentTable(), 3);
    EXPECT_EQ(dialog->Tables().cycleLength[0], 400) << "table 0 passed and was stored";
    EXPECT_EQ(dialog->Tables().master[0][1], 200);
    EXPECT_EQ(dialog->List()->GetItemText(0, 2), "42");
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("100"));
    EXPECT_FALSE(dialog->Chart()->Chart().hasCurve);

    // Table 3 fails (a master value above 100): its rows are taken, its
    // parameters are not.
    EditCell(*dialog, 1, CCamTableDlg::kMasterColumn, QStringLiteral("500"));
    SetField(*dialog, CCamTableDlg::kIdValue1093, QStringLiteral("9"));
    ui.shown.clear();
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Up);
    EXPECT_EQ(dialog->CurrentTable(), 2);
    EXPECT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(dialog->Tables().master[3][1], 500);
    EXPECT_EQ(dialog->Tables().value1093[3], 0);
}

TEST_F(CamTableDialog, DrawingACurve) {
    auto dialog = Open();
    EnterCurve(*dialog);
    Click(*dialog, CCamTableDlg::kIdDraw);
    const CamChartData& chart = dialog->Chart()->Chart();
    EXPECT_TRUE(chart.hasCurve);
    EXPECT_EQ(chart.pointCount, 4);
    EXPECT_EQ(chart.masterRange, 400);
    EXPECT_EQ(chart.slaveRange, 150);
    EXPECT_TRUE(chart.bipolarSlave);
    EXPECT_FLOAT_EQ(chart.slopes[1], -210.0f);
    EXPECT_FLOAT_EQ(chart.peakSlope, 210.0f);
    EXPECT_FALSE(test::SaveScreenshot(*dialog, QStringLiteral("dialog_30757_cam_curve")).isEmpty());
}

// A file saved from the dialog loads back whole; a damaged file is refused
// with its message and leaves the tables as they were; a file that cannot be
// saved is said as a failed save is, with the file and the reason.
TEST_F(CamTableDialog, SaveAndLoadCamFiles) {
    test::TempDir dir;
    const std::string path = dir.File("cams.ecm");
    {
        auto dialog = Open();
        EnterCurve(*dialog);
        const std::string nowhere = dir.File("no folder/cams.ecm");
        ui.saveFiles.push_back(nowhere);
        Click(*dialog, CCamTableDlg::kIdSave);
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0], CannotSaveFileText(nowhere, FileErrorReason(ENOENT)));
        EXPECT_EQ(ui.flags[0], unsigned(MsgBox::Ok | MsgBox::IconWarning));
        ui.saveRequests.clear();
        ui.saveFiles.push_back(path);
        Click(*dialog, CCamTableDlg::kIdSave);
        ASSERT_EQ(ui.saveRequests.size(), 1u);
        EXPECT_EQ(ui.saveRequests[0].defaultExtension, "ecm");
        EXPECT_NE(ui.saveRequests[0].filter.find("*.ecm"), std::string::npos);
        Click(*dialog, kIdCancel);
    }
    const CamFileRead saved = ReadCamFile(path);
    ASSERT_EQ(saved.message, 0);
    EXPECT_EQ(saved.tables.set.master[0][3], 400);

    auto dialog = Open();
    ui.openFiles.push_back(path);
    Click(*dialog, CCamTableDlg::kIdLoad);
    EXPECT_EQ(dialog->List()->GetItemText(2, 3), "-60");
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("400"));

    const std::string damaged = dir.File("damaged.ecm");
    ASSERT_TRUE(WriteFileAtomically(damaged, std::string(100, '\0')));
    ui.openFiles.push_back(damaged);
    ui.shown.clear();
    Click(*dialog, CCamTableDlg::kIdLoad);
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "不是有效的凸轮表文件!");
    EXPECT_EQ(dialog->List()->GetItemText(2, 3), "-60");
}

// The transfer host of the test: records the messages, agrees to every
// question.
class CamDialogHost : public CamTransferHost {
public:
    void ShowMessage(int32_t id) override {
        std::lock_guard lock(mutex);
        messages.push_back(id);
    }
    bool AskOkCancel(int32_t, int32_t) override { return true; }
    void SetRunStatePane(int32_t) override {}
    std::vector<int32_t> Messages() {
        std::lock_guard lock(mutex);
        return messages;
    }

private:
    std::mutex mutex;
    std::vector<int32_t> messages;
};

// Write the current table to the fake controller and read it back into
// another table's rows, each on the link worker. Parameters B and C have no
// place in the controller's table: the write says they were not sent, and
// after the read their fields keep the window's values, which the read says.
TEST_F(CamTableDialog, WriteAndReadAgainstTheFakeController) {
    test::FakeLinkRig rig;
    ASSERT_TRUE(rig.Connect(test::Transport::Pty));
    rig.Fake().SetModelCode(test::kMv300Code);
    rig.Fake().SetVersion(8);
    RoadRunner runner;
    CamDialogHost host;
    CCamTableDlg::Transfers transfers;
    transfers.write = [&](CamTableWrite write, std::function<void(bool)> done) {
        return runner.Start<bool>([&, write] { return WriteCamTableToPlc(rig.state, host, write); },
                                  std::move(done), false);
    };
    transfers.read = [&](int32_t table, std::function<void(CamTableRead)> done) {
        return runner.Start<CamTableRead>([&, table] { return ReadCamTableFromPlc(rig.state, host, table); },
                                          std::move(done), false);
    };
    tables.master[5][30] = 77; // past the table read into it: cleared
    auto dialog = Open(transfers);
    EnterCurve(*dialog);
    SetField(*dialog, CCamTableDlg::kIdValue1093, QStringLiteral("12"));
    SetField(*dialog, CCamTableDlg::kIdValue1142, QStringLiteral("-1"));
    SetField(*dialog, CCamTableDlg::kIdValue1144, QStringLiteral("123456789"));
    Click(*dialog, CCamTableDlg::kIdWrite);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->TransferRunning(); }, 20000));
    EXPECT_EQ(host.Messages(), (std::vector<int32_t>{kMsgCamWrittenWithoutBc}));
    EXPECT_EQ(rig.Fake().Cam(0).pointCount, 4);
    EXPECT_EQ(rig.Fake().Cam(0).value1093, 12);

    // The controller's table 0 read into table 5's rows.
    rig.Fake().SetCam(5, rig.Fake().Cam(0));
    auto* table = FindControl<QComboBox>(*dialog, CCamTableDlg::kIdTable);
    table->setCurrentIndex(5);
    Click(*dialog, CCamTableDlg::kIdRead);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->TransferRunning(); }, 20000));
    EXPECT_EQ(host.Messages(), (std::vector<int32_t>{kMsgCamWrittenWithoutBc, kMsgCamReadWithoutBc}));
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdValue1142)->text(), QStringLiteral("0"));
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdValue1144)->text(), QStringLiteral("0"));
    EXPECT_EQ(dialog->List()->GetItemText(3, 2), "400");
    EXPECT_EQ(dialog->List()->GetItemText(2, 3), "-60");
    EXPECT_EQ(dialog->List()->GetItemText(30, 2), "0");
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdValue1093)->text(), QStringLiteral("12"));
    EXPECT_EQ(FindControl<QLineEdit>(*dialog, CCamTableDlg::kIdCycle)->text(), QStringLiteral("400"));

    // A write without points is refused before the line.
    rig.Fake().ClearFrames();
    table->setCurrentIndex(6);
    ui.shown.clear();
    Click(*dialog, CCamTableDlg::kIdWrite);
    EXPECT_FALSE(dialog->TransferRunning());
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0], "未输入数据!");
    EXPECT_TRUE(rig.Fake().Frames().empty());
}

TEST_F(CamTableDialog, ScreenshotsInEachLanguage) {
    for (const test::InterfaceLanguage& language : test::kInterfaceLanguages) {
        SCOPED_TRACE(language.name);
        test::InterfaceLanguageScope scope(language.language);
        auto dialog = Open();
        EnterCurve(*dialog);
        Click(*dialog, CCamTableDlg::kIdDraw);
        EXPECT_FALSE(dialog->windowTitle().isEmpty());
        EXPECT_FALSE(
            test::SaveScreenshot(*dialog, QStringLiteral("dialog_30757_cam_tables_%1").arg(language.name))
                .isEmpty());
        test::ExpectTextsFitWithoutOverlap(*dialog);
        Click(*dialog, kIdCancel);
    }
}

} // namespace
} // namespace qv
