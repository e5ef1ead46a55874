// The error checks the user runs by command, in the real main window: a
// structural fault of an IL program (MPP without MPS) is listed by the IL
// view's check and by the project's check, and a click on an entry of the
// list shows the statement, in the IL view or in the ladder view.
#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/ReportListView.h"
#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "editors/il/ui/ILViewFixture.h"
#include "platform/ByteString.h"

#include <QApplication>
#include <QtTest/QTest>
#include <algorithm>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

constexpr uint32_t kILErrorCheck = 32749;
constexpr uint32_t kProjectErrorCheck = 32903;
constexpr int32_t kBranchStackError = 22;

const std::vector<std::string> kPopWithoutPush = {"LD X000", "OUT Y000", "MPP", "OUT Y001", "END"};
constexpr int32_t kPopRow = 2;

class ILErrorCheckWindow : public ILViewWindow {
protected:
    // The line of the project's error list for a record: the program's name
    // and the step at which the row stands before the error's text.
    std::string ProjectLine(int32_t program, int32_t row, int32_t code) {
        const ProgramEntry& entry = Doc().programs[size_t(program)];
        int32_t step = 0;
        for (int32_t r = 0; r < row; ++r)
            if (entry.program->m_steps[size_t(r)].kind == TextEntryKind::Statement)
                step += entry.program->m_steps[size_t(r)].stepCount;
        return Format(ResourceString(65050).c_str(), entry.name.c_str(), int(step),
                      CResTextService::Instance()->FindBooleanErrStr(code).c_str());
    }

    // Runs the command; in the error list it opens, clicks the line wanted
    // and notes the row the IL view selects then.
    void CheckAndClickTheStackError(uint32_t command, const std::string& wanted) {
        bool shown = false;
        WhenModal<CErrorListDlg>(
            [&](CErrorListDlg& dialog) {
                auto* list = FindControl<ReportListView>(dialog, CErrorListDlg::kIdList);
                ASSERT_NE(list, nullptr);
                for (int32_t item = 0; item < list->Content().ItemCount(); ++item)
                    texts.push_back(list->Content().ItemText(item, 0));
                const auto at = std::find(texts.begin(), texts.end(), wanted);
                if (at != texts.end()) {
                    const Rect line = list->Geometry().RowBounds(int32_t(at - texts.begin()));
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      QPoint(20, (line.top + line.bottom) / 2));
                    QApplication::processEvents();
                    selectedAfterClick = IL() ? IL()->Editor().FirstSelected() : -1;
                }
                dialog.reject();
            },
            &shown);
        EXPECT_TRUE(window.RunCommand(command)) << command;
        EXPECT_TRUE(shown) << command;
        EXPECT_NE(std::find(texts.begin(), texts.end(), wanted), texts.end()) << command;
    }

    std::vector<std::string> texts;
    int32_t selectedAfterClick = -1;
};

TEST_F(ILErrorCheckWindow, TheViewsErrorCheckShowsTheRowOfAnMppWithoutMps) {
    FillIL(kPopWithoutPush);
    // The view's own check lists the reason alone.
    CheckAndClickTheStackError(kILErrorCheck,
                               CResTextService::Instance()->FindBooleanErrStr(kBranchStackError));
    EXPECT_EQ(selectedAfterClick, IL()->Editor().RowToItem(kPopRow));
}

TEST_F(ILErrorCheckWindow, TheProjectErrorCheckShowsTheRowOfAnMppWithoutMps) {
    FillIL(kPopWithoutPush);
    // The click shows the IL program from the ladder program too.
    Activate(0);
    ASSERT_EQ(IL(), nullptr);
    CheckAndClickTheStackError(kProjectErrorCheck, ProjectLine(firstIL, kPopRow, kBranchStackError));
    EXPECT_EQ(Doc().activeProgramIndex, firstIL);
    EXPECT_EQ(selectedAfterClick, IL()->Editor().RowToItem(kPopRow));
}

// From the IL view, an entry of the project's error list that lies in the
// ladder program shows that program with the cursor on the statement's cell.
TEST_F(ILErrorCheckWindow, TheProjectErrorListShowsALadderStatementFromTheILView) {
    Activate(0);
    // The ladder program is shown in a ladder view of its own.
    view = window.findChild<CLadderView*>();
    ASSERT_NE(view, nullptr);
    // The second OUT Y000 is a double coil.
    CLadderProgram& ladder = Fill({"LD X000", "OUT Y000", "LD X001", "OUT Y000", "END"});
    Activate(firstIL);
    FillIL({"LD X002", "OUT Y002"});
    ASSERT_NE(IL(), nullptr);
    const std::string doubleCoil = ProjectLine(0, 3, 26);
    bool shown = false;
    WhenModal<CErrorListDlg>(
        [&](CErrorListDlg& dialog) {
            auto* list = FindControl<ReportListView>(dialog, CErrorListDlg::kIdList);
            ASSERT_NE(list, nullptr);
            ASSERT_GE(list->Content().ItemCount(), 1);
            ASSERT_EQ(list->Content().ItemText(0, 0), doubleCoil);
            const Rect line = list->Geometry().RowBounds(0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(20, (line.top + line.bottom) / 2));
            QApplication::processEvents();
            dialog.reject();
        },
        &shown);
    EXPECT_TRUE(window.RunCommand(kProjectErrorCheck));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Doc().activeProgramIndex, 0);
    EXPECT_EQ(ladder.cursorRow, 1);
    EXPECT_EQ(ladder.cursorColumn, ladder.GetRowCellCount(1) - 2);
}

} // namespace
} // namespace qv::test
