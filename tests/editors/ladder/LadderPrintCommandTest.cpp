/*
 * Runs ConfirmLadderPrint over a table of cases and checks its verdict together with the exact
 * list of messages it showed. The answer queued in the scripted UI is what the question gets back,
 * so no dialog waits for a user. Comparing the whole list makes an extra box fail a case just as a
 * missing one does.
 */
#include "editors/ladder/LadderPrintCommand.h"

#include "core/ladder/CLadderProgram.h"
#include "support/LadderRowText.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LadderPrintCommand, ChecksDependOnHowThePrintWasAskedFor) {
    const std::string uncompiled = std::string("存在未编译梯形图块,请在打印前编译!");
    const std::string question = std::string("是否打印梯形图程序?");
    struct Case {
        const char* name;
        bool uncompiledNetworks;
        LadderPrintStart start;
        // With 1 a Print start asks before going on, with 0 it goes straight ahead; the Preview
        // and Titled cases pass 1 and still show no question.
        int32_t confirm;
        int answer;
        bool goesOn;
        std::vector<std::string> shown;
    } cases[] = {
        {"print asks first", false, LadderPrintStart::Print, 1, MsgBox::IdYes, true, {question}},
        {"print answered no", false, LadderPrintStart::Print, 1, MsgBox::IdNo, false, {question}},
        {"print-all clears the question", false, LadderPrintStart::Print, 0, 0, true, {}},
        {"print of uncompiled networks", true, LadderPrintStart::Print, 1, 0, false, {uncompiled}},
        {"preview never asks", false, LadderPrintStart::Preview, 1, 0, true, {}},
        {"preview of uncompiled networks", true, LadderPrintStart::Preview, 1, 0, false, {uncompiled}},
        {"titled print checks nothing", true, LadderPrintStart::Titled, 1, 0, true, {}},
    };
    for (const Case& c : cases) {
        test::ScriptedUiServices ui;
        // An answer of 0 marks a case in which no question is due, so nothing is queued.
        if (c.answer != 0) ui.answers.push_back(c.answer);
        CLadderProgram program;
        test::BuildRows(program, {". X:X0 - - - - - - - - (:Y0", ". . . . . . . . . . ."});
        // A range over row 0 is what makes the program count as holding uncompiled networks.
        if (c.uncompiledNetworks) program.networkRanges = {{0, 0}};
        EXPECT_EQ(ConfirmLadderPrint(program, c.start, c.confirm), c.goesOn) << c.name;
        EXPECT_EQ(ui.shown, c.shown) << c.name;
    }
}

} // namespace
} // namespace qv
