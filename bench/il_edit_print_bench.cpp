// Laying out and drawing the print of an IL program of 24,000 steps with all
// its comment lines shown: the begin of a job (the step range, the printed
// rows and the pages) and one page in the middle.
#include "core/il/CBooleanProgram.h"
#include "document/PrintSettings.h"
#include "editors/il/ILEditor.h"
#include "editors/il/ILPrintJob.h"
#include "print/PrintHost.h"
#include "print/PrintJobInfo.h"
#include "print/PrintState.h"
#include "support/IlCorpus.h"
#include "support/RecordingDrawContext.h"
#include "tests/editors/il/FakeILEditorHost.h"

#include <benchmark/benchmark.h>

namespace qv {
namespace {

// Supplies the print job with real settings and a print state only. The document and the active
// view are null, so a print path that needs either can't be measured with this host.
class BenchPrintHost : public PrintHost {
public:
    BenchPrintHost() {
        // The reset comes first, because it could otherwise overwrite the two comment flags set
        // after it.
        settings.Reset();
        settings.bBlockComments = 1;
        settings.bOutputComments = 1;
    }
    ProjectDocument* GetProjectDoc() override { return nullptr; }
    PrintSettings& GetPrintSettings() override { return settings; }
    PrintState& GetPrintState() override { return state; }
    int32_t GetCurrentProgram() const override { return 0; }
    void ActivateProgram(int32_t) override {}
    PrintableView* GetActivePrintableView() override { return nullptr; }
    int32_t GetModelCode() const override { return 0; }
    std::string GetProjectPath() const override { return {}; }

    PrintSettings settings;
    PrintState state;
};

// The order of the members matters: the editor is constructed on the host, and the job on the
// editor and the frame. Destruction runs the other way, so the job goes before what it refers to.
struct Rig {
    test::FakeILEditorHost host;
    ILEditor editor{host};
    BenchPrintHost frame;
    ILPrintJob job{editor, frame};

    Rig() {
        host.program.Rows() = test::IlCorpusProgram(24000);
        host.program.commentsShown = 1;
        // Refreshed last, so that the editor's list is built from the new rows with their comments
        // shown.
        editor.RefreshList(0, 0);
    }
};

void BM_BeginPrinting(benchmark::State& state) {
    Rig rig;
    test::RecordingDrawContext dc;
    for (auto _ : state) {
        // A new info for each pass keeps the page count of the previous job out of this one.
        PrintJobInfo info;
        info.pageWidthMm = 210;
        info.pageHeightMm = 297;
        rig.job.BeginPrinting(dc, info);
        benchmark::DoNotOptimize(info.nMaxPage);
        // Closes the job begun in the same pass, so its cost is included in the result.
        rig.job.EndPrinting(dc, info);
    }
}
BENCHMARK(BM_BeginPrinting)->Unit(benchmark::kMillisecond);

void BM_PrintOnePage(benchmark::State& state) {
    Rig rig;
    test::RecordingDrawContext dc;
    PrintJobInfo info;
    info.pageWidthMm = 210;
    info.pageHeightMm = 297;
    rig.job.BeginPrinting(dc, info);
    // Can be computed only after BeginPrinting, which supplies the page count. The division drops
    // the remainder: 41 pages give page 20.
    info.nCurPage = info.nMaxPage / 2;
    for (auto _ : state) {
        // The context records what is drawn; without emptying it, the records would grow with the
        // number of passes.
        dc.calls.clear();
        dc.texts.clear();
        dc.styledTexts.clear();
        rig.job.PrintPage(dc, info);
        benchmark::DoNotOptimize(dc.calls.size());
    }
    rig.job.EndPrinting(dc, info);
}
BENCHMARK(BM_PrintOnePage)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
