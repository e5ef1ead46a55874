// Replacing a device in an IL program of 24,000 steps with its comments
// shown, and taking the replacement back: the device is used by one
// statement in every rung, and it and its replacement have comments, so
// every changed statement gets its device-comment rows rebuilt both ways.
#include "core/il/CBooleanProgram.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILReplace.h"
#include "editors/il/ILReplaceHost.h"
#include "support/ScriptedUiServices.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qv {
namespace {

constexpr int kSteps = 24000;

// One object serves both interfaces, so the editor and the replace command work on the same
// program and comments. There is no program list, hence the null pointer and the index -1; the
// benchmark replaces within the single program.
class BenchHost : public ILEditorHost, public ILReplaceHost {
public:
    CBooleanProgram* Program() override { return &program; }
    CDeviceCommentStore* CommentStore() override { return &comments; }
    std::vector<ProgramEntry>* Programs() override { return nullptr; }
    int32_t CurrentProgramIndex() override { return -1; }

    CBooleanProgram program;
    CDeviceCommentStore comments;
};

void Build(BenchHost& host) {
    host.comments.SetComment("D0", "batch counter");
    host.comments.SetComment("D10", "spare counter");
    host.comments.SetComment("X000", "start");
    CBooleanProgram& program = host.program;
    // The comment store and the display flag are set before RebuildRows at the end, so that the
    // rebuild finds both in place.
    program.projectComments = &host.comments;
    program.commentsShown = 1;
    std::vector<TextEntry>& rows = program.Rows();
    int steps = 0;
    // Only statements add to the step total. Comment rows are pushed directly with a step count of
    // -1 and leave it unchanged.
    auto statement = [&](std::string text, int stepCount) {
        rows.push_back(TextEntry{stepCount, BoolRowStatement, std::move(text), 0});
        steps += stepCount;
    };
    // A rung has 1 + 1 + 1 + 1 + 7 + 5 = 16 steps, so the loop ends after 1,500 rungs.
    for (int n = 0; steps < kSteps - 1; ++n) {
        const std::string m = "M" + std::to_string(n % 3000);
        rows.push_back(TextEntry{-1, BoolRowBlockComment, "*section " + std::to_string(n), 0});
        statement("LD X000", 1);
        statement("OR " + m, 1);
        statement("OUT " + m, 1);
        rows.push_back(TextEntry{-1, BoolRowOutputComment, "<running", 0});
        statement("LD " + m, 1);
        // The destinations here and in the MOV start at D100 and D200. D0 therefore occurs just
        // once in a rung, and D10 in no statement before the replacement.
        statement("ADD D0 K1 D" + std::to_string(100 + n % 7000), 7);
        statement("MOV K" + std::to_string(n) + " D" + std::to_string(200 + n % 7000), 5);
    }
    statement("END", 1);
    program.RebuildRows();
}

void BM_ReplaceInProgramAndUndo(benchmark::State& state) {
    test::ScriptedUiServices ui;
    BenchHost host;
    Build(host);
    ILEditor editor(host);
    editor.ShowProgram(false);
    ILReplace replace(editor, host);
    for (auto _ : state) {
        replace.OnReplace(ReplaceRequest{1, "D0", "D10"}, ReplaceParam::InProgram);
        // Brings D0 back for the next pass, which would otherwise find nothing to replace.
        editor.UndoOfProgram().Undo();
        // Emptied in each pass so that the recorded entries don't pile up over a long run.
        ui.shown.clear();
    }
    state.counters["rows"] = double(host.program.RowCount());
}
BENCHMARK(BM_ReplaceInProgramAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
