// Deleting one statement unit in the middle of an IL program of 24,000 steps
// with comments shown, and taking the delete back: the grid is rebuilt from
// the deleted unit on, the undo rebuilds it whole.
#include "core/il/CBooleanProgram.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILRowCommands.h"
#include "editors/il/ILUndoCommands.h"
#include "tests/editors/il/FakeILEditorHost.h"
#include "tests/support/IlCorpus.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;

void BM_DeleteUnitAndUndo(benchmark::State& state) {
    test::FakeILEditorHost host;
    host.program.Rows() = test::IlCorpusProgram(kSteps);
    host.program.commentsShown = 1;
    ILEditor editor(host);
    editor.ShowProgram(false);
    ILRowCommands rows(editor);
    ILUndoCommands undo(editor);
    int32_t item = editor.ItemCount() / 2;
    while (item < editor.ItemCount() && editor.GetItemRowKind(item) != BoolRowStatement)
        ++item;
    const int32_t rowCount = host.program.RowCount();
    for (auto _ : state) {
        editor.Selection().DeselectAll();
        editor.Selection().Select(item);
        rows.OnDeleteRows();
        undo.OnUndo();
        benchmark::DoNotOptimize(host.program.Rows().data());
    }
    if (host.program.RowCount() != rowCount) state.SkipWithError("the undo did not restore the rows");
    state.counters["items"] = double(editor.ItemCount());
}
BENCHMARK(BM_DeleteUnitAndUndo)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
