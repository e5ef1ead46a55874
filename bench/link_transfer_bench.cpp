// Writing and reading the largest program of a family-0 controller (16,000
// words) and of a family-5 controller (24,000 words) through the Write and
// Read commands, over a pseudo-terminal at 115200 baud in RTU and in ASCII
// form, with the fake controller pacing its bytes at that rate.
//
// The time measured is that of the program's code frames: from the arrival
// of the first code frame at the controller to the arrival of the frame
// after the last one. It is set against the time the same frames' bytes
// (requests and replies) take on the line at 10 bits a byte: "ratio" is
// measured / line time, and the goal is at most 1.10. "payload_Bps" is the
// program bytes moved per second; the line carries 11,520 bytes a second.
#include "PtyTransferRig.h"
#include "link/ReadRoad.h"
#include "link/TransferExchange.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace qv {
namespace {

using namespace qv::bench;

// args: model code, words, ASCII, read (else write).
void BM_ProgramTransfer(benchmark::State& state) {
    PrepareTransferBench();
    const int32_t modelCode = int32_t(state.range(0));
    const int32_t words = int32_t(state.range(1));
    const bool ascii = state.range(2) != 0;
    const bool read = state.range(3) != 0;

    for (auto _ : state) {
        PtyTransferRig rig;
        if (!rig.Start(modelCode, words, ascii)) {
            state.SkipWithError("no link to the fake controller");
            return;
        }
        // The write of a read's case runs at full speed.
        rig.Fake().SetLineRate(read ? 0 : kBaud);
        auto start = Clock::now();
        if (!rig.Write()) {
            state.SkipWithError(("the write failed: " + TransferErrorText(*rig.doc)).c_str());
            return;
        }
        auto end = Clock::now();
        size_t from = 0;
        if (read) {
            from = rig.Fake().Frames().size();
            rig.Fake().SetLineRate(kBaud);
            ReadRoadRequest request;
            request.modelCode = modelCode;
            request.modelFamily = ModelModeOf(modelCode);
            start = Clock::now();
            const ReadRoadOutcome outcome =
                ReadProjectFromPlc(request, rig.rig.state, *rig.host, rig.prompt, rig.progress);
            end = Clock::now();
            if (outcome.result != 1 || !rig.host->made || rig.host->made->programs.size() != 1) {
                state.SkipWithError("the read failed");
                return;
            }
        }
        Timing t = CodeFrameTiming(rig.Fake().Frames(), from, read ? 0x66 : 0x65, end);
        t.road = std::chrono::duration<double>(end - start).count();
        ReportTiming(state, t, words, "road_s");
    }
}

BENCHMARK(BM_ProgramTransfer)
    ->ArgNames({"model", "words", "ascii", "read"})
    ->ArgsProduct({{144}, {16000}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramTransfer)
    ->ArgNames({"model", "words", "ascii", "read"})
    ->ArgsProduct({{4609}, {24000}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
