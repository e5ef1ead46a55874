// Opening and saving the largest project the models allow: an IL, a ladder
// and an FBD program of 24,000 steps each and a 50-character comment on
// every device of the MV300 family (55,104 comment records of 2,004 bytes).
// The baselines move the same number of bytes as one buffered file in the
// same run: the whole file read into one buffer, or streamed through a
// reused 1 MiB buffer, and one write of the file's bytes followed by the
// same flush to disk that a save makes. Opening is also measured part by
// part (the comments, each program) to show where its time goes.
#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "support/IlCorpus.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace qv {
namespace {

constexpr int32_t kSteps = 24000;
constexpr int32_t kMv300Code = 4609;

std::string Octal(int n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return digits;
}

// Rungs of contacts and coils, one step a statement.
std::vector<TextEntry> FbdSource() {
    std::vector<TextEntry> rows;
    for (int rung = 0; int(rows.size()) < kSteps; ++rung) {
        for (std::string text : {"LD X" + Octal(rung % 256), "AND M" + std::to_string(rung % 3000),
                                 "OR Y" + Octal((rung + 3) % 256), "OUT Y" + Octal((rung + 1) % 256)})
            rows.push_back(TextEntry{1, TextEntryKind::Statement, std::move(text), 0});
        rows.push_back(TextEntry{1, TextEntryKind::Statement, "NOP", 0});
    }
    return rows;
}

// Every device of the MV300 family: X and Y 0-377 (octal), M 0-7679 and
// 8000-8511, S 0-4095, T and C 0-511, D 0-7999 and 8000-8511, W 0-32767.
std::vector<std::string> Mv300Devices() {
    std::vector<std::string> devices;
    for (int n = 0; n < 256; ++n) {
        devices.push_back("X" + Octal(n));
        devices.push_back("Y" + Octal(n));
    }
    auto range = [&](const char* letter, int first, int last) {
        for (int n = first; n <= last; ++n)
            devices.push_back(letter + std::to_string(n));
    };
    range("M", 0, 7679);
    range("M", 8000, 8511);
    range("S", 0, 4095);
    range("T", 0, 511);
    range("C", 0, 511);
    range("D", 0, 8511);
    range("W", 0, 32767);
    return devices;
}

struct LargestProject {
    LargestProject() {
        CurrentModel().SetModelCode(kMv300Code);
        CurrentModel().SetModelMode(ModelModeOf(kMv300Code));
        doc = std::make_unique<ProjectDocument>();
        auto il = std::make_unique<CBooleanProgram>();
        il->m_steps = test::IlCorpusProgram(kSteps);
        auto ladder = std::make_unique<CLadderProgram>(ProgramStandalone);
        std::vector<TextEntry> statements = il->m_steps;
        CBooleanToLadder builder;
        builder.statements = &statements;
        builder.program = ladder.get();
        builder.Convert();
        auto fbd = std::make_unique<CFBDProgram>();
        const std::vector<TextEntry> fbdRows = FbdSource();
        CBooleanToFBD converter;
        converter.m_program = fbd.get();
        converter.m_rows = &fbdRows;
        converter.Convert();
        fbd->LayoutNetworks();
        doc->programs.push_back({ProgramKind::IL, std::move(il), "IL", 0});
        doc->programs.push_back({ProgramKind::Ladder, std::move(ladder), "Ladder", 1});
        doc->programs.push_back({ProgramKind::FBD, std::move(fbd), "FBD", 2});
        doc->SelectProgram(0);
        const std::string comment(50, 'c');
        for (const std::string& device : Mv300Devices())
            doc->comments->SetComment(device, comment);
        records.canNodes = {MakeMasterNode()};
        path = JoinPath(std::filesystem::temp_directory_path().string(),
                        "project_file_bench_" + std::to_string(::getpid()) + ".zrc");
        doc->WriteProjectFile(path, records);
        ReadWholeFile(path, bytes);
        // One file per part: the comments alone, and each program alone.
        std::vector<ProgramEntry> all = std::move(doc->programs);
        doc->programs.clear();
        doc->activeProgramIndex = -1;
        doc->WriteProjectFile(PartPath(1), records);
        auto comments = std::move(doc->comments);
        doc->comments = std::make_unique<CDeviceCommentStore>();
        for (int part = 2; part <= 4; ++part) {
            doc->programs.clear();
            doc->programs.push_back(std::move(all[size_t(part - 2)]));
            doc->programs[0].position = 0;
            doc->WriteProjectFile(PartPath(part), records);
            all[size_t(part - 2)] = std::move(doc->programs[0]);
        }
        doc->programs = std::move(all);
        for (size_t i = 0; i < doc->programs.size(); ++i)
            doc->programs[i].position = int32_t(i);
        doc->comments = std::move(comments);
        doc->ActivateProgram(0);
    }
    ~LargestProject() {
        std::remove(path.c_str());
        std::remove((path + ".copy").c_str());
        for (int part = 1; part <= 4; ++part)
            std::remove(PartPath(part).c_str());
    }
    // 0 the whole project, 1 the comments, 2 IL, 3 ladder, 4 FBD.
    std::string PartPath(int part) const { return part == 0 ? path : path + "." + std::to_string(part); }
    std::unique_ptr<ProjectDocument> doc;
    ProjectRecords records;
    std::string path;
    std::string bytes;
};

LargestProject& Project() {
    static LargestProject project;
    return project;
}

void SaveProject(benchmark::State& state) {
    LargestProject& p = Project();
    for (auto _ : state)
        benchmark::DoNotOptimize(p.doc->WriteProjectFile(p.path, p.records));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes.size()));
    state.counters["MB"] = double(p.bytes.size()) / 1e6;
}

void WriteBaseline(benchmark::State& state) {
    LargestProject& p = Project();
    const std::string target = p.path + ".copy";
    for (auto _ : state) {
        CFile file;
        file.Open(target, CFile::modeWrite | CFile::modeCreate);
        file.Write(p.bytes.data(), uint32_t(p.bytes.size()));
        file.Flush();
        file.Close();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes.size()));
}

// Argument: 0 the whole project, 1 its comments alone, 2 to 4 its IL,
// ladder or FBD program alone (the parts of the open's time).
void OpenProject(benchmark::State& state) {
    LargestProject& p = Project();
    const std::string path = p.PartPath(int(state.range(0)));
    int32_t opened = 0;
    for (auto _ : state) {
        auto doc = std::make_unique<ProjectDocument>();
        ProjectRecords records;
        opened = doc->ReadProjectFile(path, records);
        benchmark::DoNotOptimize(opened);
        state.PauseTiming(); // closing the project is not part of opening it
        doc.reset();
        state.ResumeTiming();
    }
    if (!opened) state.SkipWithError("the project did not open");
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(std::filesystem::file_size(path)));
}

// The whole file read into one buffer of its size.
void ReadBaseline(benchmark::State& state) {
    LargestProject& p = Project();
    for (auto _ : state) {
        std::string bytes;
        ReadWholeFile(p.path, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes.size()));
}

// The whole file streamed through one reused buffer.
void StreamBaseline(benchmark::State& state) {
    LargestProject& p = Project();
    std::vector<char> buffer(size_t(1) << 20);
    for (auto _ : state) {
        CFile file;
        file.Open(p.path, CFile::modeRead);
        uint64_t total = 0;
        while (uint32_t n = file.Read(buffer.data(), uint32_t(buffer.size())))
            total += n;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(p.bytes.size()));
}

BENCHMARK(WriteBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveProject)->Unit(benchmark::kMillisecond);
BENCHMARK(ReadBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(StreamBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenProject)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace qv
