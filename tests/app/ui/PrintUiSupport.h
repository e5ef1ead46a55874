#pragma once
// Pieces of the print dialog and print job tests: the resource library's
// texts, a frame stand-in with a small project, clicks on tree items.
#include "controls/TreeHitTest.h"
#include "controls/ui/CCJTreeCtrl.h"
#include "platform/ByteString.h"
#include "tests/print/PrintTestSupport.h"

#include <QtTest/QTest>

namespace qv::test {

// A project of four programs (MAIN ladder of 120 steps, SUB IL of 30, CHART
// SFC, BLOCKS FBD) and a few GBK device comments.
inline void FillSmallProject(FakePrintHost& host) {
    std::vector<ProgramEntry> programs;
    programs.push_back(LadderProgram("MAIN", {119}));
    programs.push_back(IlProgram("SUB", {10, 20}));
    programs.push_back(OtherProgram(ProgramKind::SFC, "CHART"));
    programs.push_back(OtherProgram(ProgramKind::FBD, "BLOCKS"));
    host.doc = ProjectOf(std::move(programs));
    CDeviceCommentStore& comments = host.doc->GetDeviceComments();
    const char* inputs[] = {"启动按钮", "停止按钮", "急停", "上限位开关", "下限位开关", "安全门已关闭"};
    for (int n = 0; n < 6; ++n)
        comments.SetComment(Format("X%d", n), std::string(inputs[n]));
    const char* outputs[] = {"电机正转", "电机反转", "运行指示灯", "故障报警"};
    for (int n = 0; n < 4; ++n)
        comments.SetComment(Format("Y%d", n), std::string(outputs[n]));
    comments.SetComment("M0", std::string("自动运行"));
    comments.SetComment("M8000", std::string("运行监控"));
    comments.SetComment("T0", std::string("启动延时 3 秒"));
    comments.SetComment("C0", std::string("产量计数"));
    comments.SetComment("D0", std::string("设定速度"));
    comments.SetComment(
        "D100", std::string("一个很长的注释，用来看它在打印时是否会越过自己的列而盖住右边的元件名称与注释"));
}

// A point of the item's row whose hit-test flags are part.
inline QPoint PointOn(const CCJTreeCtrl& tree, QTreeWidgetItem* item, unsigned part) {
    const QRect row = tree.visualItemRect(item);
    for (int x = 0; x < tree.viewport()->width(); ++x) {
        unsigned flags = 0;
        const QPoint at(x, row.center().y());
        if (tree.HitTest(at, &flags) == item && flags == part) return at;
    }
    ADD_FAILURE() << "no point with flags " << part;
    return {};
}

inline void ClickOn(CCJTreeCtrl& tree, QTreeWidgetItem* item, unsigned part) {
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, PointOn(tree, item, part));
}

} // namespace qv::test
