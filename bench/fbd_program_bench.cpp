// Compiling an FBD program of 1,000 networks into statements (gates and
// coils; boxes of every layout), and saving and reloading it through the
// scrambled file.
#include "FbdBenchNetworks.h"
#include "compile/CBooleanToFBD.h"
#include "core/catalogue/InstrCatalogue.h"
#include "core/fbd/CFBDProgram.h"
#include "core/file/ElementRecordIO.h"
#include "core/program/TextEntry.h"
#include "core/services/CVorbixLib.h"
#include "instructions/CBoxInstruction.h"
#include "instructions/CreateElementOfType.h"
#include "instructions/ElementForms.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace qv {
namespace {

// Each network: (X AND X) OR X feeding a coil that also drives a second AND
// rung, with a line comment.
void Build(CFBDProgram& program, int networks) {
    for (int n = 0; n < networks; ++n) {
        program.m_networks.emplace_back();
        // The reference is used within this pass alone, because adding the next network may move
        // the earlier ones.
        CFBDNetwork& net = program.m_networks.back();
        CLineComment comment;
        comment.SetText("network " + std::to_string(n));
        net.m_lineComments.push_back(comment);
        // Inputs and Y outputs repeat every eight networks, while each network has an M coil of
        // its own. Network 11 reads M11 = (X300 AND X301) OR X302 and Y300 = M11 AND X303.
        const std::string x = "X" + std::to_string(n % 8);
        auto* a = bench::AddFbdBenchElement<CInstrX>(net, x + "00");
        auto* b = bench::AddFbdBenchElement<CInstrX>(net, x + "01");
        auto* c = bench::AddFbdBenchElement<CInstrX>(net, x + "02");
        auto* both = bench::AddFbdBenchElement<CInstrAND>(net, "AND", 1);
        auto* either = bench::AddFbdBenchElement<CInstrOR>(net, "OR", 1);
        auto* coil = bench::AddFbdBenchElement<CInstrM>(net, "M" + std::to_string(n));
        auto* gate = bench::AddFbdBenchElement<CInstrAND>(net, "AND", 1);
        auto* d = bench::AddFbdBenchElement<CInstrX>(net, x + "03");
        auto* out = bench::AddFbdBenchElement<CInstrY>(net, "Y" + std::to_string(n % 8) + "00");
        bench::LinkFbdBenchElements(net, a, both);
        bench::LinkFbdBenchElements(net, b, both, 1);
        bench::LinkFbdBenchElements(net, both, either);
        bench::LinkFbdBenchElements(net, c, either, 1);
        bench::LinkFbdBenchElements(net, either, coil);
        // The coil is both the target of the OR and a source for the second AND, so one network
        // holds two rungs joined at M.
        bench::LinkFbdBenchElements(net, coil, gate);
        bench::LinkFbdBenchElements(net, d, gate, 1);
        bench::LinkFbdBenchElements(net, gate, out);
    }
}

void BM_CompileFbdProgram(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    for (auto _ : state) {
        // The same program is compiled again on each pass, so what is timed is a recompile over
        // existing steps, not a first compile.
        benchmark::DoNotOptimize(program.Compile());
        benchmark::DoNotOptimize(program.m_steps.data());
    }
    // Items are networks, so the reported rate is networks per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CompileFbdProgram)->Arg(1000);

// A statement of the class's stored form with the first device letter each
// catalogue operand row allows, when the conversion library takes it.
std::string SimpleStatement(const CBoxInstruction& box) {
    std::string statement = box.Descriptor().mnemonic;
    // An empty result stands for "no statement" throughout: for an unknown mnemonic, for an
    // operand without a catalogue row, and for a text the library refuses.
    const int32_t row = FindMnemonic(statement);
    if (row < 0) return "";
    const InstrMnemonicRow& mnemonic = InstrMnemonicTable[row];
    // Operand positions count from 1, both in the catalogue lookup and in the device numbers
    // below.
    for (int32_t position = 1; position <= mnemonic.operandCount; ++position) {
        const int32_t operand = FindOperandTableRow(mnemonic.code, position);
        if (operand < 0) return "";
        // Just the first permitted letter is tried. K and H become the constant 1, X and Y become
        // number 010, and other letters take ten times the position, so a D in second place is
        // D20.
        const char letter = InstrOperandTable[operand].devices[0];
        if (letter == 'K' || letter == 'H')
            statement += std::string(" ") + letter + "1";
        else if (letter == 'X' || letter == 'Y')
            statement += std::string(" ") + letter + "010";
        else
            statement += " " + std::string(1, letter) + std::to_string(10 * position);
    }
    return GetVorbixLib().IsValidStatement(statement) ? statement : "";
}

// One accepted statement for every box layout (inputs, outputs, connection
// points, the bare box) that some registered class can give one for.
std::vector<std::string> OneStatementPerLayout() {
    std::set<std::tuple<int32_t, int32_t, BoxPoints, int32_t>> seen;
    std::vector<std::string> statements;
    for (const ElementForm& form : ElementForms()) {
        auto e = CreateElementOfType(form.typeCode);
        const auto* box = dynamic_cast<const CBoxInstruction*>(e.get());
        if (!box) continue;
        const BoxOperands layout = box->Layout();
        const BoxDescriptor& d = box->Descriptor();
        const auto key = std::make_tuple(layout.inputs, layout.outputs, d.points, d.roles.count);
        // A layout is marked as seen only once a statement for it has been accepted. Marking it
        // here would shut out a later class of the same layout when the first one yields no
        // statement.
        if (seen.count(key)) continue;
        const std::string statement = SimpleStatement(*box);
        if (statement.empty()) continue;
        seen.insert(key);
        statements.push_back(statement);
    }
    return statements;
}

// Networks of a box each, behind a contact, the boxes cycling through the
// layouts: converted from IL so that the links are the converter's own.
void BM_CompileFbdProgramOfBoxes(benchmark::State& state) {
    const std::vector<std::string> statements = OneStatementPerLayout();
    // The list must not be empty, because its size is the divisor when the rows are built.
    if (statements.empty()) {
        state.SkipWithError("no box statement is accepted");
        return;
    }
    std::vector<TextEntry> rows;
    // Three rows make up one network: n = 10 gives LD X200, then the statement at 10 modulo the
    // number of layouts, then NOP.
    for (int64_t n = 0; n < state.range(0); ++n) {
        rows.push_back(TextEntry{1, TextEntryKind::Statement, "LD X" + std::to_string(n % 8) + "00", 0});
        rows.push_back(TextEntry{1, TextEntryKind::Statement, statements[size_t(n) % statements.size()], 0});
        rows.push_back(TextEntry{1, TextEntryKind::Statement, "NOP", 0});
    }
    CFBDProgram program;
    CBooleanToFBD converter;
    // The converter is given plain pointers to these locals, so both must be set before Convert
    // and stay alive through it.
    converter.m_program = &program;
    converter.m_rows = &rows;
    converter.Convert();
    program.LayoutNetworks();
    // A trial compile before the loop reports the program's own error text, so that a failing
    // compile is never timed as if it were a good one.
    if (!program.Compile()) {
        state.SkipWithError(program.m_errorText.c_str());
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(program.Compile());
        benchmark::DoNotOptimize(program.m_steps.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["layouts"] = double(statements.size());
}
BENCHMARK(BM_CompileFbdProgramOfBoxes)->Arg(1000);

void BM_SaveAndReloadFbdProgram(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    // The steps must exist before Write, since the stored block includes the compiled statements.
    program.Compile();
    for (auto _ : state) {
        CMemFile mem;
        CScrambledFile file(mem);
        ElementRecordWriter writer(file);
        program.Write(writer);
        // Writing leaves the position at the end of the buffer. The reader shares that buffer and
        // the same scrambled file, so it has to go back to the start first.
        mem.Seek(0, CFile::begin);
        // Reading goes into a new program, so each pass also pays for creating and destroying
        // 1,000 networks.
        CFBDProgram back;
        ElementRecordReader reader(file);
        benchmark::DoNotOptimize(back.Read(reader));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveAndReloadFbdProgram)->Arg(1000);

// The block alone, each way, for a compiled program of 3,000 networks (some
// 24,000 steps): the stored statements follow every network.
void BM_WriteFbdBlock(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    program.Compile();
    size_t bytes = 0;
    for (auto _ : state) {
        // The buffer starts empty on every pass, so its growth counts towards the time.
        CMemFile mem;
        CScrambledFile file(mem);
        ElementRecordWriter writer(file);
        program.Write(writer);
        bytes = mem.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    // The size comes from the last pass and stands for all of them, which holds because the
    // program does not change inside the loop.
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
    state.counters["steps"] = double(program.m_steps.size());
}
BENCHMARK(BM_WriteFbdBlock)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_ReadFbdBlock(benchmark::State& state) {
    CFBDProgram program;
    Build(program, int(state.range(0)));
    program.Compile();
    CMemFile mem;
    CScrambledFile file(mem);
    ElementRecordWriter writer(file);
    program.Write(writer);
    // The block is written once, outside the timing, and kept apart from the file that produced
    // it. Each pass then opens its own file over it and needs no seek.
    const std::string block = mem.Data();
    for (auto _ : state) {
        CMemFile in(block);
        CScrambledFile inFile(in);
        ElementRecordReader reader(inFile);
        CFBDProgram read;
        // A failed read ends the benchmark with the reader's message, so a broken block does not
        // show up as a fast result.
        if (!read.Read(reader)) state.SkipWithError(reader.Error().c_str());
        benchmark::DoNotOptimize(read.m_networks.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * block.size()));
}
BENCHMARK(BM_ReadFbdBlock)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
