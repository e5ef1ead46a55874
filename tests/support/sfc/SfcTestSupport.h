#pragma once
// What the compile and conversion tests share: the compile hooks and the
// conversion library, charts written as text with a block on every step and
// transition (step n acts on M(1000 + n), transition t reads M t), and a
// compile report that records what it would show.
#include "compile/CBooleanToLadder.h"
#include "compile/InstallCompileHooks.h"
#include "compile/SFCChartCompiler.h"
#include "compile/SFCCompileReport.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCRow.h"
#include "tests/support/LadderRowText.h"
#include "tests/support/StepTexts.h"
#include "tests/support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::test {

inline std::vector<TextEntry> Lines(const std::vector<std::string>& texts) {
    std::vector<TextEntry> lines;
    for (const std::string& text : texts)
        lines.push_back({GetVorbixLib().GetStepCount(text), TextEntryKind::Statement, text, 0});
    return lines;
}

struct RecordingReport {
    std::vector<int32_t> messages;
    std::vector<int32_t> chartErrors;
    SFCCompileReport Report(int32_t compileAll) {
        SFCCompileReport report;
        report.compileAllRunning = [compileAll] { return compileAll; };
        report.showMessage = [this](int32_t id) { messages.push_back(id); };
        report.showChartError = [this](const CSFCChart&, int32_t showText) {
            chartErrors.push_back(showText);
        };
        return report;
    }
};

class SfcTestBase : public ::testing::Test {
protected:
    static void SetUpTestSuite() { InstallCompileHooks(); }

    // Rebuilds the ladder program from IL statements; the test fails when
    // they cannot be drawn.
    void SetStatements(CLadderProgram& ladder, const std::vector<std::string>& texts) {
        ladder.m_steps = Lines(texts);
        converter.statements = &ladder.m_steps;
        converter.program = &ladder;
        ASSERT_EQ(converter.Convert(), 1) << ::testing::PrintToString(texts);
        converter.statements = nullptr;
        converter.program = nullptr;
    }
    void SetBlock(CSFCChart& chart, int32_t row, int32_t column, const std::vector<std::string>& texts) {
        SetStatements(*chart.GetLadderBlockAt(row, column), texts);
    }
    // The chart of the text, with the default action of every step and the
    // default condition of every transition.
    bool BuildChart(CSFCChart& chart, const char* text) {
        if (!ChartFromText(chart, text)) return false;
        for (const CSFCRow* row : chart.Rows())
            for (const auto& element : row->Elements()) {
                const int32_t kind = element->GetType();
                const int32_t n = std::atoi(element->GetText().c_str());
                if (kind == SfcKind::InitialStep || kind == SfcKind::Step)
                    SetStatements(*element->GetLadderBlock(), {"OUT M" + std::to_string(1000 + n)});
                else if (kind == SfcKind::Transition)
                    SetStatements(*element->GetLadderBlock(), {"LD M" + std::to_string(n), "TRAN"});
            }
        return !::testing::Test::HasFatalFailure();
    }
    // Rows that the ladder compile refuses: a contact that leads nowhere.
    static void BreakBlock(CLadderProgram& ladder) {
        BuildRows(ladder, {". X:X0 - - - .", ". . . . . ."});
        ladder.maxColumns = 5;
        ladder.networkRanges.push_back({0, 0});
    }

    CBooleanToLadder converter;
};

} // namespace qv::test
