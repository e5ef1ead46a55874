#pragma once
// A chart program as a new user leaves it: drawn from its statements, then
// every transition's condition taken away, so that every compile of it
// fails with the chart's structure error.
#include "TestProjects.h"

#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "document/ProjectDocument.h"

#include <gtest/gtest.h>

namespace qv::test {

inline void AddChartWithoutConditions(ProjectDocument& doc, const std::string& name) {
    AddTestProgram(doc, ProgramKind::IL, name,
                   {"LD M8002", "SET S0", "STL S0", "OUT Y001", "LD X001", "SET S20", "STL S20", "OUT Y002",
                    "LD X002", "OUT S0", "RET"});
    const int32_t index = int32_t(doc.programs.size()) - 1;
    doc.ActivateProgram(index);
    ASSERT_EQ(doc.ConvertToSFC(), 1);
    auto& program = static_cast<CSFCProgram&>(*doc.programs[size_t(index)].program);
    CSFCChart* chart = program.GetChart();
    ASSERT_NE(chart, nullptr);
    int32_t emptied = 0;
    for (const CSFCRow* row : chart->Rows())
        for (const auto& element : row->Elements())
            if (element->GetType() == SfcKind::Transition && element->GetLadderBlock()) {
                element->CreateBlock(1);
                ++emptied;
            }
    ASSERT_GT(emptied, 0);
}

} // namespace qv::test
