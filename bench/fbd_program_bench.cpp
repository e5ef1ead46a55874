// Compiling an FBD program of 1,000 networks into statements, and saving and
// reloading it through the scrambled file.
#include "core/file/ElementRecordIO.h"
#include "editors/fbd/CFBDProgram.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace qv {
namespace {

template <typename T> T* Add(CFBDNetwork& net, const std::string& device, int32_t pins = 0) {
    auto owned = std::make_unique<T>();
    T* e = owned.get();
    e->m_mnemonic = device;
    if (pins > 0) e->SetInputPinCount(pins);
    net.m_elements.push_back(std::move(owned));
    return e;
}

void Link(CFBDNetwork& net, CElement* from, CElement* to, int32_t pin = 0) {
    if (pin == 0)
        to->m_input = from;
    else
        to->m_pinInputs[size_t(pin - 1)] = from;
    from->m_outputs.push_back(to);
    CFBDLink link;
    link.SetOutputElement(from);
    link.SetInputElement(to);
    link.m_pin = pin;
    net.m_links.push_back(link);
}

// Each network: (X AND X) OR X feeding a coil that also drives a second AND
// rung, with a line comment.
void Build(CFBDProgram& program, int networks) {
    for (int n = 0; n < networks; ++n) {
        program.m_networks.emplace_back();
        CFBDNetwork& net = program.m_networks.back();
        CLineComment comment;
        comment.SetText("network " + std::to_string(n));
        net.m_lineComments.push_back(comment);
        const std::string x = "X" + std::to_string(n % 8);
        auto* a = Add<CInstrX>(net, x + "00");
        auto* b = Add<CInstrX>(net, x + "01");
        auto* c = Add<CInstrX>(net, x + "02");
        auto* both = Add<CInstrAND>(net, "AND", 1);
        auto* either = Add<CInstrOR>(net, "OR", 1);
        auto* coil = Add<CInstrM>(net, "M" + std::to_string(n));
        auto* gate = Add<CInstrAND>(net, "AND", 1);
        auto* d = Add<CInstrX>(net, x + "03");
        auto* out = Add<CInstrY>(net, "Y" + std::to_string(n % 8) + "00");
        Link(net, a, both);
        Link(net, b, both, 1);
        Link(net, both, either);
        Link(net, c, either, 1);
        Link(net, either, coil);
        Link(net, coil, gate);
        Link(net, d, gate, 1);
        Link(net, gate, out);
    }
}

void BM_CompileFbdProgram(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.Compile());
        benchmark::DoNotOptimize(program.m_steps.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileFbdProgram)->Arg(1000);

// Each network: a contact enabling one box, the boxes cycling through every
// layout of the box classes.
void BuildBoxes(CFBDProgram& program, int networks) {
    const std::pair<int32_t, const char*> statements[] = {
        {166, "TRD D0"},
        {167, "TWRP D10"},
        {147, "DSWAP D0"},
        {12, "DMOV D0 D10"},
        {129, "DINT D0 D10"},
        {124, "DEXP D0 D10"},
        {157, "DPLSV D0 Y000 Y004"},
        {121, "DESUB D0 D2 D4"},
        {162, "TADD D0 D10 D20"},
        {111, "DEZCP D0 D2 D4 M0"},
        {156, "ZRN K1000 K100 X010 Y000"},
        {160, "TCMP K12 K30 K0 D0 M0"},
        {13, "SMOV D0 K4 K2 D10 K3"},
        {47, "ANR"},
    };
    for (int n = 0; n < networks; ++n) {
        program.m_networks.emplace_back();
        CFBDNetwork& net = program.m_networks.back();
        auto* x = Add<CInstrX>(net, "X" + std::to_string(n % 8) + "00");
        const auto& [type, statement] = statements[size_t(n) % std::size(statements)];
        std::unique_ptr<CElement> box = CreateElementOfType(type);
        box->SetFromStatement(statement);
        CElement* b = box.get();
        net.m_elements.push_back(std::move(box));
        Link(net, x, b);
    }
}

void BM_CompileFbdProgramOfBoxes(benchmark::State& state) {
    CFBDProgram program;
    BuildBoxes(program, int(state.range(0)));
    if (program.Compile() != 1) state.SkipWithError(program.m_errorText.c_str());
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.Compile());
        benchmark::DoNotOptimize(program.m_steps.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileFbdProgramOfBoxes)->Arg(1000);

void BM_SaveAndReloadFbdProgram(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    program.Compile();
    for (auto _ : state) {
        CMemFile mem;
        CScrambledFile file(mem);
        ElementRecordWriter writer(file);
        program.Write(writer);
        mem.Seek(0, CFile::begin);
        CFBDProgram back;
        ElementRecordReader reader(file);
        benchmark::DoNotOptimize(back.Read(reader));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveAndReloadFbdProgram)->Arg(1000);

} // namespace
} // namespace qv
