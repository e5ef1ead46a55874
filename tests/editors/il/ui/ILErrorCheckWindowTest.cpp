// A structural fault of an IL program (MPP without MPS) found by the checks
// the user runs by command, in the real main window: the IL view's error
// check and the project's error check list it, and a click on the entry
// selects the statement's row.
#include "compile/ui/CErrorListDlg.h"
#include "controls/ui/ReportListView.h"
#include "core/services/CResTextService.h"
#include "editors/il/ui/ILViewFixture.h"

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
    // Runs the command; in the error list it opens, clicks the line of the
    // branch stack error and notes the row the IL view selects then.
    void CheckAndClickTheStackError(uint32_t command) {
        const std::string wanted = CResTextService::Instance()->FindBooleanErrStr(kBranchStackError);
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
    CheckAndClickTheStackError(kILErrorCheck);
    EXPECT_EQ(selectedAfterClick, IL()->Editor().RowToItem(kPopRow));
}

TEST_F(ILErrorCheckWindow, TheProjectErrorCheckShowsTheRowOfAnMppWithoutMps) {
    FillIL(kPopWithoutPush);
    // The click shows the IL program from the ladder program too.
    Activate(0);
    ASSERT_EQ(IL(), nullptr);
    CheckAndClickTheStackError(kProjectErrorCheck);
    EXPECT_EQ(Doc().activeProgramIndex, firstIL);
    EXPECT_EQ(selectedAfterClick, IL()->Editor().RowToItem(kPopRow));
}

} // namespace
} // namespace qv::test
