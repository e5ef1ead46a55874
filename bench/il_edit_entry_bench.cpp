// Typing one statement into an IL program of 24,000 steps with its comments
// shown: the write with the rebuild of the grid behind it, the rebuild of the
// whole grid alone, and undo and redo of the typed statement.
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILStatementEntry.h"
#include "support/IlCorpus.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/editors/il/FakeILKeyCommands.h"

#include <benchmark/benchmark.h>

#include <string>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;

struct Rig {
    test::FakeILEditorHost host;
    ILEditor editor{host};
    test::FakeILKeyCommands commands{editor};
    ILStatementEntry entry{editor, commands};

    Rig() {
        host.program.Rows() = test::IlCorpusProgram(kSteps);
        host.program.commentsShown = 1;
        editor.ShowProgram(false);
        editor.Selection().DeselectAll();
        editor.Selection().Select(0);
    }
    // The user types LD X001 at the top of the program.
    void TypeAtTop() {
        host.statementAnswers.push_back(std::string("LD X001"));
        entry.EditStatement(0, 0, 0, "L");
    }
    void RemoveTop() {
        host.program.DeleteRows(0, 0);
        editor.RefreshList(0, 0);
    }
};

void BM_TypeStatementAtTop(benchmark::State& state) {
    Rig rig;
    for (auto _ : state) {
        rig.TypeAtTop();
        state.PauseTiming();
        if (rig.host.program.Rows()[0].text != "LD X001") state.SkipWithError("the statement was refused");
        rig.RemoveTop();
        state.ResumeTiming();
    }
    state.counters["items"] = double(rig.editor.ItemCount());
}
BENCHMARK(BM_TypeStatementAtTop)->Unit(benchmark::kMillisecond);

void BM_RebuildWholeGrid(benchmark::State& state) {
    Rig rig;
    for (auto _ : state)
        rig.editor.RefreshList(0, 0);
    state.counters["items"] = double(rig.editor.ItemCount());
}
BENCHMARK(BM_RebuildWholeGrid)->Unit(benchmark::kMillisecond);

void BM_UndoTypedStatement(benchmark::State& state) {
    Rig rig;
    rig.TypeAtTop();
    for (auto _ : state) {
        rig.editor.UndoOfProgram().Undo();
        state.PauseTiming();
        rig.editor.UndoOfProgram().Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoTypedStatement)->Unit(benchmark::kMillisecond);

void BM_RedoTypedStatement(benchmark::State& state) {
    Rig rig;
    rig.TypeAtTop();
    rig.editor.UndoOfProgram().Undo();
    for (auto _ : state) {
        rig.editor.UndoOfProgram().Redo();
        state.PauseTiming();
        rig.editor.UndoOfProgram().Undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RedoTypedStatement)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
