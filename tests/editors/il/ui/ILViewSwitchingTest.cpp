// Switching a program between IL and ladder with both real editors: the view
// commands convert and compile, the ladder editor changes the program, and
// the IL view shows the statements that come back. A failed compile or
// conversion leaves program and editor as they were, with its message.
#include "ILViewFixture.h"

#include "controls/ui/CIOComboBox.h"
#include "editors/ladder/ui/CLadderIODlg.h"
#include "platform/qt/QtControls.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ILViewSwitching : public ILViewWindow {
protected:
    std::vector<std::string> Statements() {
        std::vector<std::string> texts;
        for (const TextEntry& row : Doc().programs[size_t(firstIL)].program->m_steps)
            if (row.kind == BoolRowStatement) texts.push_back(row.text);
        return texts;
    }
    int32_t KindOfShown() { return Doc().programs[size_t(Doc().activeProgramIndex)].kind; }

    // The ladder editor's open-contact key (F9) on the cell at row, column:
    // the entry dialog answered with the device.
    void ContactInLadder(int32_t row, int32_t column, const QString& statement) {
        auto* ladder = window.findChild<CLadderView*>();
        ASSERT_NE(ladder, nullptr);
        CLadderProgram* program = ladder->GetCurrentProgram();
        ASSERT_NE(program, nullptr);
        program->cursorRow = row;
        program->cursorColumn = column;
        bool answered = false;
        WhenModal<CLadderIODlg>(
            [statement](CLadderIODlg& dialog) {
                auto* box = FindControl<CIOComboBox>(dialog, CLadderIODlg::kStatementBoxId);
                ASSERT_NE(box, nullptr);
                box->lineEdit()->selectAll();
                QTest::keyClick(box->lineEdit(), Qt::Key_Backspace);
                QTest::keyClicks(box->lineEdit(), statement);
                box->hidePopup();
                QTest::mouseClick(FindControl<QPushButton>(dialog, kIdOk), Qt::LeftButton);
                if (dialog.isVisible()) {
                    ADD_FAILURE() << "the entry dialog refused " << statement.toStdString() << " error "
                                  << dialog.ErrorCode() << " box " << box->lineEdit()->text().toStdString();
                    dialog.reject();
                }
            },
            &answered);
        ladder->setFocus();
        QTest::keyClick(ladder, Qt::Key_F9);
        QApplication::processEvents();
        EXPECT_TRUE(answered);
    }
};

TEST_F(ILViewSwitching, AProgramEditedAsLadderComesBackAsItsStatements) {
    FillIL({"LD X000", "OUT Y000", "END"});
    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewLadder));
    QApplication::processEvents();
    EXPECT_EQ(IL(), nullptr);
    ASSERT_NE(window.findChild<CLadderView*>(), nullptr);
    EXPECT_EQ(KindOfShown(), ProgramKind::Ladder);

    // The contact of the first rung becomes X001 in the ladder editor.
    ContactInLadder(0, 0, QStringLiteral("X001"));

    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewIL));
    QApplication::processEvents();
    ASSERT_NE(IL(), nullptr);
    EXPECT_EQ(KindOfShown(), ProgramKind::IL);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X001", "OUT Y000", "END"}));
    // The view shows them, from the first item.
    EXPECT_EQ(ItemTexts(0)[1], "LD");
    EXPECT_EQ(ItemTexts(0)[2], "X001");

    // The program menu's conversions go the same way and back.
    ASSERT_TRUE(window.RunCommand(FrameCommand::ILToLadder));
    QApplication::processEvents();
    EXPECT_EQ(IL(), nullptr);
    EXPECT_EQ(KindOfShown(), ProgramKind::Ladder);
    ASSERT_TRUE(window.RunCommand(FrameCommand::LadderToIL));
    QApplication::processEvents();
    ASSERT_NE(IL(), nullptr);
    EXPECT_EQ(Statements(), (std::vector<std::string>{"LD X001", "OUT Y000", "END"}));
    EXPECT_EQ(List().Content().ItemCount(), IL()->Editor().Grid().ItemCount());
}

TEST_F(ILViewSwitching, ALadderThatDoesNotCompileStaysLadderWithItsMessage) {
    FillIL({"LD X000", "OUT Y000", "END"});
    ASSERT_TRUE(window.RunCommand(FrameCommand::ViewLadder));
    QApplication::processEvents();
    // A contact without a coil in a rung of its own.
    ContactInLadder(2, 0, QStringLiteral("X002"));
    auto* ladder = window.findChild<CLadderView*>();
    ASSERT_NE(ladder, nullptr);
    ui.shown.clear();
    window.RunCommand(FrameCommand::ViewIL);
    QApplication::processEvents();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_FALSE(ui.shown[0].empty());
    EXPECT_EQ(ui.shown[0], Doc().compileErrorText);
    EXPECT_EQ(window.findChild<CLadderView*>(), ladder) << "the ladder editor stays";
    EXPECT_EQ(IL(), nullptr);
    EXPECT_EQ(KindOfShown(), ProgramKind::Ladder);
}

TEST_F(ILViewSwitching, IlThatCannotBecomeLadderStaysInTheIlView) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"output without a condition", {"OUT Y000", "END"}},
        {"condition without an output", {"LD X000", "END"}},
        {"MPP without MPS", {"LD X000", "MPP", "OUT Y000", "END"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(IL(), nullptr);
        CBooleanView* view = IL();
        FillIL(c.lines);
        const std::vector<TextEntry> before = ILProgram().Rows();
        ui.shown.clear();
        window.RunCommand(FrameCommand::ViewLadder);
        QApplication::processEvents();
        EXPECT_EQ(IL(), view) << "the IL view stays";
        EXPECT_EQ(KindOfShown(), ProgramKind::IL);
        EXPECT_EQ(ILProgram().Rows(), before);
        ASSERT_EQ(ui.shown.size(), 1u) << "a failure says so";
        EXPECT_FALSE(ui.shown[0].empty());
    }
}

} // namespace
} // namespace qv::test
