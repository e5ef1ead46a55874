// The IL editor's comment display on a program of 24,000 steps: hiding and
// showing every comment row, and giving the program's most used device its
// first comment (a row after every statement that uses it) and taking it
// away again.
#include "core/il/CBooleanProgram.h"
#include "document/CDeviceCommentStore.h"
#include "editors/il/ILComments.h"
#include "editors/il/ILCommentsHost.h"
#include "editors/il/ILEditor.h"
#include "support/IlCorpus.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;

class NoDocument : public ILCommentsHost {
public:
    void ShowAllComments(int32_t) override {}
    void DeleteSelectedRows() override {}
};

struct CommentedProgram {
    CommentedProgram() {
        host.program.Rows() = test::IlCorpusProgram(kSteps);
        host.comments = &store;
        host.program.projectComments = &store;
        // Every third device used has a comment; the most used one has none.
        std::map<std::string, int32_t> uses;
        for (int32_t row = 0; row < host.program.RowCount(); ++row)
            for (const std::string& device : host.program.GetRowDevices(row))
                ++uses[device];
        int32_t n = 0;
        for (const auto& [device, count] : uses) {
            if (count > uses[mostUsed]) mostUsed = device;
            if (++n % 3 == 0) store.SetComment(device, "comment of " + device);
        }
        store.SetComment(mostUsed, "");
        host.program.commentsShown = 1;
        host.program.RebuildRows();
        editor.RefreshList(0, 0);
    }

    CDeviceCommentStore store;
    test::FakeILEditorHost host;
    ILEditor editor{host};
    NoDocument document;
    ILComments comments{editor, document};
    std::string mostUsed;
};

void HideAndShowComments(benchmark::State& state) {
    CommentedProgram program;
    program.editor.Selection().Select(0);
    for (auto _ : state) {
        program.comments.OnToggleComments();
        program.comments.OnToggleComments();
    }
    state.counters["items"] = double(program.editor.ItemCount());
}

void FirstCommentOfTheMostUsedDevice(benchmark::State& state) {
    CommentedProgram program;
    int32_t uses = 0;
    for (int32_t row = 0; row < program.host.program.RowCount(); ++row)
        for (const std::string& device : program.host.program.GetRowDevices(row))
            uses += device == program.mostUsed ? 1 : 0;
    for (auto _ : state) {
        program.comments.AddDeviceCommentRows(program.mostUsed, "new");
        program.comments.UpdateDeviceCommentRows(program.mostUsed, "");
    }
    state.counters["uses"] = double(uses);
}

BENCHMARK(HideAndShowComments)->Unit(benchmark::kMillisecond);
BENCHMARK(FirstCommentOfTheMostUsedDevice)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
