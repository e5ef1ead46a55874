// Laying out and wrapping a ladder program of 10,000 rows, and writing and
// reading its block: as built (rows of two widths, which reading widens to
// one) and as reading gives it back.
#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qv;

// Times layout, full relayout, block writing and block reading on one synthetic ladder program,
// built before each measured loop starts. The two layout benchmarks change the program, so each
// pass works on a new copy. The block benchmarks go through a scrambled file laid over an
// in-memory one, which keeps disk time out of the figures. The even-row pair repeats them on a
// program that has already been written and read once.
constexpr int32_t kRows = 10'000;
// kRows has to be a multiple of this: BuildProgram finds the number of networks by integer
// division, so leftover rows would belong to no network.
constexpr int32_t kRowsPerNetwork = 10;

// 1,000 networks of ten linked rows; the first row of most networks is
// twice as wide as the column count (as after a compile joined it).
void BuildProgram(CLadderProgram& program) {
    // Emptying the program first makes the index of each pushed row equal to its rowNumber.
    program.ClearNetworkLists();
    program.DeleteAllRows();
    for (int32_t r = 0; r < kRows; ++r) {
        auto row = std::make_unique<CLadderRow>(&program);
        row->rowNumber = r;
        const bool first = r % kRowsPerNetwork == 0;
        const bool last = r % kRowsPerNetwork == kRowsPerNetwork - 1;
        // Nine networks in ten start with a wide row: row 80 opens network 8 and gets 2 *
        // maxColumns + 1 cells, while row 90 opens network 9 and gets maxColumns + 1.
        const int32_t cells =
            first && (r / kRowsPerNetwork) % 10 != 9 ? 2 * program.maxColumns + 1 : program.maxColumns + 1;
        for (int32_t c = 0; c < cells; ++c) {
            CLadderCell& cell = row->AppendEmptyCell();
            // Cell 0 stays as appended, and the last cell is left for the coil set after the loop.
            if (c >= 1 && c < cells - 1) {
                cell.kind = CellOpenContact;
                cell.text = "X" + std::to_string(c);
            }
        }
        row->cells.back()->kind = CellCoil;
        row->cells.back()->text = "Y" + std::to_string(r % 256);
        // The last row of a network gets no link, so that it is not tied to the network below.
        if (!last) row->cells[2]->verticalLink = 1;
        program.rows.push_back(std::move(row));
    }
    // The rows went straight into the vector, so the count is set by hand.
    program.rowCount = kRows;
    // Network 3, for example, covers rows 30 to 39. The two statements are the same for every
    // network, whatever its cells hold.
    for (int32_t n = 0; n < kRows / kRowsPerNetwork; ++n)
        program.compiledNetworks.push_back({n * kRowsPerNetwork,
                                            n * kRowsPerNetwork + kRowsPerNetwork - 1,
                                            0,
                                            0,
                                            0,
                                            0,
                                            {"LD X1", "OUT Y0"}});
    program.RebuildRowGroups();
}

void BM_LayoutNetworks(benchmark::State& state) {
    CLadderProgram source;
    BuildProgram(source);
    for (auto _ : state) {
        // Layout wraps the wide rows in place, so a second pass over the same program would find
        // that work already done; the copy restores it outside the measured time.
        state.PauseTiming();
        CLadderProgram program;
        program.CopyFrom(source);
        state.ResumeTiming();
        program.LayoutNetworks();
        benchmark::DoNotOptimize(program.rowCount);
    }
}
BENCHMARK(BM_LayoutNetworks)->Unit(benchmark::kMillisecond);

void BM_RelayoutAllNetworks(benchmark::State& state) {
    CLadderProgram source;
    BuildProgram(source);
    for (auto _ : state) {
        state.PauseTiming();
        CLadderProgram program;
        program.CopyFrom(source);
        // Set again on each pass, so that every relayout starts from the same cursor, row 5000 and
        // column 3.
        int32_t cursorRow = kRows / 2, cursorColumn = 3;
        state.ResumeTiming();
        program.RelayoutAllNetworks(cursorRow, cursorColumn);
        benchmark::DoNotOptimize(cursorRow);
    }
}
BENCHMARK(BM_RelayoutAllNetworks)->Unit(benchmark::kMillisecond);

void BM_WriteBlock(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    program.LayoutNetworks();
    size_t bytes = 0;
    for (auto _ : state) {
        // A new memory file per pass keeps the size to that of one block instead of a growing
        // total.
        CMemFile mem;
        CScrambledFile file(mem);
        program.Write(file);
        bytes = mem.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_WriteBlock)->Unit(benchmark::kMillisecond);

void BM_ReadBlock(benchmark::State& state) {
    CLadderProgram program;
    BuildProgram(program);
    program.LayoutNetworks();
    CMemFile mem;
    CScrambledFile file(mem);
    program.Write(file);
    // The block is prepared once; each pass then reads from its own memory file made from these
    // bytes.
    const std::string block = mem.Data();
    for (auto _ : state) {
        CMemFile in(block);
        CScrambledFile inFile(in);
        CLadderProgram read;
        std::string error;
        if (!read.Read(inFile, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read.rowCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * block.size()));
}
BENCHMARK(BM_ReadBlock)->Unit(benchmark::kMillisecond);

// The same program as reading gives it back: every row widened to the widest
// (231,000 cells), so that reading creates as many cells as writing stores.
void ReadBack(CLadderProgram& program) {
    CLadderProgram source;
    BuildProgram(source);
    source.LayoutNetworks();
    CMemFile mem;
    CScrambledFile file(mem);
    source.Write(file);
    CMemFile in(mem.Data());
    CScrambledFile inFile(in);
    program.Read(inFile);
}

void BM_WriteBlockOfEvenRows(benchmark::State& state) {
    CLadderProgram program;
    ReadBack(program);
    size_t bytes = 0;
    for (auto _ : state) {
        CMemFile mem;
        CScrambledFile file(mem);
        program.Write(file);
        bytes = mem.Data().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes));
}
BENCHMARK(BM_WriteBlockOfEvenRows)->Unit(benchmark::kMillisecond);

void BM_ReadBlockOfEvenRows(benchmark::State& state) {
    CLadderProgram program;
    ReadBack(program);
    CMemFile mem;
    CScrambledFile file(mem);
    program.Write(file);
    const std::string block = mem.Data();
    for (auto _ : state) {
        CMemFile in(block);
        CScrambledFile inFile(in);
        CLadderProgram read;
        std::string error;
        if (!read.Read(inFile, &error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(read.rowCount);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * block.size()));
}
BENCHMARK(BM_ReadBlockOfEvenRows)->Unit(benchmark::kMillisecond);

} // namespace
