// The FBD view's host on the main frame: a find that runs on into an SFC
// program searches the program's ladder blocks and shows the hit at the
// chart node that holds it.
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCProgram.h"
#include "document/FindAllSearch.h"
#include "document/ProjectDocument.h"
#include "editors/fbd/ui/FBDViewHostAdapter.h"
#include "support/FakeEditorHost.h"
#include "support/LadderRowText.h"
#include "support/sfc/SfcChartText.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv::test {
namespace {

TEST(FbdHostAdapterFind, AHitInAnSfcProgramIsShownAtItsNode) {
    FakeEditorHost host;
    host.doc = std::make_unique<ProjectDocument>();
    auto sfc = std::make_unique<CSFCProgram>();
    ASSERT_TRUE(ChartFromText(*sfc->GetChart(), "1: I0\n2: T0\n3: |\n4: S10 S11\n7: IL\n"));
    BuildRows(*sfc->GetChart()->GetLadderBlockAt(4, 2), {". X:X005 (:Y005"});
    host.doc->programs.push_back({ProgramKind::SFC, std::move(sfc), "sfc", 0});
    FBDViewHostAdapter adapter(host);
    struct Case {
        const char* text;
        bool instruction, downwards, found;
    };
    const Case cases[] = {
        {"X005", false, true, true},
        {"OUT Y005", true, false, true},
        {"X006", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host.findHits.clear();
        ASSERT_EQ(adapter.SearchOtherProgram(0, c.text, c.instruction, c.downwards), c.found);
        if (!c.found) continue;
        adapter.ShowHitInProgram(0);
        ASSERT_EQ(host.findHits.size(), 1u);
        EXPECT_EQ(host.findHits[0].kind, ProgramKind::SFC);
        EXPECT_EQ(host.findHits[0].nodeRow, 4);
        EXPECT_EQ(host.findHits[0].nodeColumn, 2);
    }
}

} // namespace
} // namespace qv::test
