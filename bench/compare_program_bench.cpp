// Comparing the largest program of a family-5 controller (24,000 words)
// with the project, over a pseudo-terminal at 115200 baud in RTU form, with
// the fake controller pacing its bytes at that rate.
//
// The time measured is that of the compare's code read frames (function
// 0x66): from the arrival of the first at the controller to the arrival of
// the frame after the last one. It is set against the time the same frames'
// bytes (requests and replies) take on the line at 10 bits a byte: "ratio"
// is measured / line time, and the goal is at most 1.10. "compare_s" is the
// whole command, compile and decoding included.
#include "PtyTransferRig.h"
#include "link/SyncUpdate.h"
#include "link/TransferExchange.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace qv {
namespace {

using namespace qv::bench;

// Answers every question with OK and compiles the project itself.
class CompareHost : public SyncUpdateHost {
public:
    explicit CompareHost(ProjectDocument& d) : doc(d) {}
    int Ask(int32_t, unsigned) override { return MsgBox::IdOk; }
    void Show(const std::string& text) override { shown = text; }
    bool AskPassword(std::string&) override { return false; }
    bool ShowInstructionTable() override { return true; }
    void ShowProgress(bool) override {}
    bool CompileAll() override { return doc.CompileAll(commands) == 1; }
    bool ReadProjectFromPlc() override { return false; }

    ProjectDocument& doc;
    ProjectCommandHost commands;
    std::string shown;
};

// args: model code, words.
void BM_CompareWithPlc(benchmark::State& state) {
    PrepareTransferBench();
    const int32_t modelCode = int32_t(state.range(0));
    const int32_t words = int32_t(state.range(1));

    for (auto _ : state) {
        PtyTransferRig rig;
        if (!rig.Start(modelCode, words, false)) {
            state.SkipWithError("no link to the fake controller");
            return;
        }
        rig.Fake().SetLineRate(0);
        if (!rig.Write()) {
            state.SkipWithError(("the write failed: " + TransferErrorText(*rig.doc)).c_str());
            return;
        }
        const size_t from = rig.Fake().Frames().size();
        rig.Fake().SetLineRate(kBaud);
        CompareHost compareHost(*rig.doc);
        const auto start = Clock::now();
        const CompareOutcome outcome = CompareWithPlc(*rig.doc, rig.rig.state, compareHost, rig.progress);
        const auto end = Clock::now();
        if (!outcome.show || !outcome.same) {
            state.SkipWithError(("the compare failed: " + compareHost.shown).c_str());
            return;
        }
        Timing t = CodeFrameTiming(rig.Fake().Frames(), from, 0x66, end);
        t.road = std::chrono::duration<double>(end - start).count();
        ReportTiming(state, t, words, "compare_s");
    }
}

BENCHMARK(BM_CompareWithPlc)
    ->ArgNames({"model", "words"})
    ->Args({4609, 24000})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
