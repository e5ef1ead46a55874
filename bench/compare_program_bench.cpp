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
#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "link/RoadHost.h"
#include "link/RoadPrompt.h"
#include "link/SyncUpdate.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "link/WriteRoad.h"
#include "platform/ResourceModule.h"
#include "platform/UiServices.h"
#include "support/FakeLinkRig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;
using test::FakeController;

constexpr uint32_t kBaud = 115200;

class Host : public RoadHost {
public:
    explicit Host(const CControllerModel& m) : model(m) {}
    void SetModelCode(int32_t code) override { model.SetModelCode(code); }
    void SetModelMode(int32_t family) override { model.SetModelMode(family); }
    void SetControllerVersions(int32_t, int32_t) override {}
    bool SaveProject() override { return true; }
    void CloseProject() override {}
    ProjectDocument* NewDocument() override {
        made = std::make_unique<ProjectDocument>(model);
        return made.get();
    }
    void CloseProgramView() override {}
    void ClearProjectPath() override {}
    void ClearModified() override {}
    void MarkProjectModified() override {}
    void ShowReadProject() override {}
    void RepaintActiveView() override {}
    void SetWriting(bool) override {}
    ProjectCommandHost& CommandHost() override { return commands; }

    CControllerModel model;
    std::unique_ptr<ProjectDocument> made;
    ProjectCommandHost commands;
};

class Prompt : public RoadPrompt {
public:
    int Ask(int32_t, int32_t, unsigned) override { return MsgBox::IdOk; }
    bool ChooseReadParts(int32_t, ReadSelection& selection) override {
        selection = ReadSelection{1, 0, 0, 0, 0};
        return true;
    }
    bool ChooseWriteParts(int32_t, WriteSelection& selection) override {
        selection = WriteSelection{1, 0, 0, 0, 0, 0};
        return true;
    }
    bool AskPassword(std::string&) override { return false; }
};

// Statements of one to three words, filling words exactly (END closes it).
std::vector<TextEntry> ProgramOfWords(int32_t words) {
    const CVorbixLib& lib = GetVorbixLib();
    const std::string pattern[] = {"LD X000", "AND M100", "MOV K1234 D100", "OUT Y001"};
    std::vector<TextEntry> steps;
    int32_t used = 0;
    for (size_t i = 0; used < words - 1; ++i) {
        std::string text = pattern[i % 4];
        int32_t count = lib.GetStepCount(text);
        if (used + count > words - 1) {
            text = "LD X000";
            count = lib.GetStepCount(text);
        }
        steps.push_back({count, TextEntryKind::Statement, text, 0});
        used += count;
    }
    steps.push_back({lib.GetStepCount("END"), TextEntryKind::Statement, "END", 0});
    return steps;
}

struct Timing {
    double measured = 0; // seconds of the code frames
    double line = 0;     // their bytes' time on the line
    double road = 0;     // the whole command
    int64_t payload = 0; // program bytes
    size_t frames = 0;
};

// The code frames of function in frames[from..]: their span and their line
// time.
Timing CodeFrameTiming(const std::vector<FakeController::Frame>& frames, size_t from, uint8_t function,
                       Clock::time_point end) {
    Timing t;
    size_t first = frames.size(), last = frames.size();
    for (size_t i = from; i < frames.size(); ++i) {
        if (frames[i].Function() != function) continue;
        if (first == frames.size()) first = i;
        last = i;
        t.line += double(frames[i].lineLength + frames[i].replyLength) * 10.0 / kBaud;
        ++t.frames;
    }
    if (first == frames.size()) return t;
    const Clock::time_point stop = last + 1 < frames.size() ? frames[last + 1].arrived : end;
    t.measured = std::chrono::duration<double>(stop - frames[first].arrived).count();
    return t;
}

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
    static const bool ready = [] {
        InstallCompileHooks();
        LoadResourceModule(kResourceLibraryName);
        return true;
    }();
    (void)ready;
    const int32_t modelCode = int32_t(state.range(0));
    const int32_t words = int32_t(state.range(1));
    const int32_t family = ModelModeOf(modelCode);

    for (auto _ : state) {
        test::FakeLinkRig rig;
        if (!rig.Connect(test::Transport::Pty, false, family, 1000, kBaud)) {
            state.SkipWithError("no link to the fake controller");
            return;
        }
        rig.Fake().SetModelCode(uint16_t(modelCode));
        rig.Fake().SetVersion(25);
        rig.Fake().SetFirmware(2500);
        CControllerModel model;
        model.SetModelCode(modelCode);
        model.SetModelMode(family);
        Host host(model);
        Prompt prompt;
        TransferProgress progress;
        ProjectDocument doc(model);
        doc.AddProgram(0, "largest", ProgramKind::IL);
        doc.programs[0].program->m_steps = ProgramOfWords(words);
        doc.ActivateProgram(0);

        WriteRoadRequest write;
        write.document = &doc;
        write.modelCode = modelCode;
        write.modelFamily = family;
        write.projectPassword.readAllowed = 1;
        write.qhOpenStep = std::chrono::milliseconds(1);
        write.flashSaveStep = std::chrono::milliseconds(0);
        rig.Fake().SetLineRate(0);
        if (WriteProjectToPlc(write, rig.state, host, prompt, progress).written != 1) {
            state.SkipWithError(("the write failed: " + TransferErrorText(doc)).c_str());
            return;
        }
        const size_t from = rig.Fake().Frames().size();
        rig.Fake().SetLineRate(kBaud);
        CompareHost compareHost(doc);
        const auto start = Clock::now();
        const CompareOutcome outcome = CompareWithPlc(doc, rig.state, compareHost, progress);
        const auto end = Clock::now();
        if (!outcome.show || !outcome.same) {
            state.SkipWithError(("the compare failed: " + compareHost.shown).c_str());
            return;
        }
        Timing t = CodeFrameTiming(rig.Fake().Frames(), from, 0x66, end);
        t.road = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(t.measured);
        state.counters["payload_Bps"] = double(2 * words) / t.measured;
        state.counters["line_s"] = t.line;
        state.counters["ratio"] = t.measured / t.line;
        state.counters["compare_s"] = t.road;
        state.counters["frames"] = double(t.frames);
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
