// The FBD view's undo history on a program of at least 24,000 steps: taking
// the snapshot before an edit, undoing the edit and redoing it. States share
// the networks an edit left alone, so each costs the changed network, not
// the program. Measured at the history (FBDUndoHistory) and through the
// view's commands, which also lay the program out again.
#include "FbdBenchNetworks.h"
#include "core/fbd/CFBDProgram.h"
#include "core/program/TextEntry.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDUndoHistory.h"
#include "editors/fbd/FBDViewHost.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "instructions/data/CInstrMOV.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qv {
namespace {

// One network: (X AND X) OR X to a coil, which enables a MOV and drives Y.
void AddUndoBenchNetwork(CFBDProgram& program, int n) {
    program.m_networks.emplace_back();
    CFBDNetwork& net = program.m_networks.back();
    CLineComment comment;
    comment.SetText("network " + std::to_string(n));
    net.m_lineComments.push_back(comment);
    const std::string x = "X" + std::to_string(n % 8);
    auto* a = bench::AddFbdBenchElement<CInstrX>(net, x + "00");
    auto* b = bench::AddFbdBenchElement<CInstrX>(net, x + "01");
    auto* c = bench::AddFbdBenchElement<CInstrX>(net, x + "02");
    auto* both = bench::AddFbdBenchElement<CInstrAND>(net, "AND", 1);
    auto* either = bench::AddFbdBenchElement<CInstrOR>(net, "OR", 1);
    auto* coil = bench::AddFbdBenchElement<CInstrM>(net, "M" + std::to_string(n % 8000));
    auto* move = bench::AddFbdBenchElement<CInstrMOV>(net, "");
    move->m_input1 = "K" + std::to_string(n);
    move->m_output1 = "D" + std::to_string(n % 7000);
    auto* out = bench::AddFbdBenchElement<CInstrY>(net, "Y" + std::to_string(n % 8) + "00");
    bench::LinkFbdBenchElements(net, a, both);
    bench::LinkFbdBenchElements(net, b, both, 1);
    bench::LinkFbdBenchElements(net, both, either);
    bench::LinkFbdBenchElements(net, c, either, 1);
    bench::LinkFbdBenchElements(net, either, coil);
    bench::LinkFbdBenchElements(net, coil, move);
    bench::LinkFbdBenchElements(net, coil, out);
}

// Networks are added until the compiled program holds 24,000 steps.
CFBDProgram& UndoBenchProgram(int64_t& steps) {
    static CFBDProgram program;
    static const int64_t counted = bench::GrowFbdBenchProgram(program, 24000, AddUndoBenchNetwork);
    steps = counted;
    return program;
}

// The edit a view makes to one block's operand in the middle of the program.
void EditOneNetwork(CFBDProgram& program, int32_t round) {
    CFBDNetwork& net = program.m_networks[program.m_networks.size() / 2];
    net.m_elements[6]->m_input1 = "K" + std::to_string(round);
    net.MarkChanged();
}

void BM_FbdHistorySnapshotOfAnEdit(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = UndoBenchProgram(steps);
    FBDUndoHistory history;
    history.SaveUndo(program);
    int32_t round = 0;
    for (auto _ : state) {
        EditOneNetwork(program, ++round);
        history.SaveUndo(program);
    }
    state.counters["steps"] = double(steps);
    state.counters["networks"] = double(program.m_networks.size());
}
BENCHMARK(BM_FbdHistorySnapshotOfAnEdit)->Unit(benchmark::kMicrosecond);

void BM_FbdHistoryUndoOfAnEdit(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = UndoBenchProgram(steps);
    FBDUndoHistory history;
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        history.SaveUndo(program);
        EditOneNetwork(program, ++round);
        state.ResumeTiming();
        history.Undo(program);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_FbdHistoryUndoOfAnEdit)->Unit(benchmark::kMicrosecond);

void BM_FbdHistoryRedoOfAnEdit(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = UndoBenchProgram(steps);
    FBDUndoHistory history;
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        history.SaveUndo(program);
        EditOneNetwork(program, ++round);
        history.Undo(program);
        state.ResumeTiming();
        history.Redo(program);
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_FbdHistoryRedoOfAnEdit)->Unit(benchmark::kMicrosecond);

// Through the view's commands: snapshot, undo and redo with the layout after.
struct UndoBenchHost : FBDViewHost {};

void BM_FbdViewUndoRedoOfAnEdit(benchmark::State& state) {
    int64_t steps = 0;
    CFBDProgram& program = UndoBenchProgram(steps);
    UndoBenchHost host;
    CFBDViewController view(host);
    view.AttachProgram(&program);
    int32_t round = 0;
    const bool undo = state.range(0) == 0;
    for (auto _ : state) {
        state.PauseTiming();
        view.SaveUndo();
        EditOneNetwork(program, ++round);
        if (!undo) view.OnEditUndo();
        state.ResumeTiming();
        if (undo)
            view.OnEditUndo();
        else
            view.OnEditRedo();
    }
    state.counters["steps"] = double(steps);
}
BENCHMARK(BM_FbdViewUndoRedoOfAnEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace qv
