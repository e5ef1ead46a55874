#pragma once
// The rig of the program transfer benchmarks: a fake controller on a
// pseudo-terminal at 115200 baud, a project holding one IL program of a given
// number of words, a road host and prompt that say yes to everything, and the
// timing of the program's code frames set against their time on the line.
#include "compile/InstallCompileHooks.h"
#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "core/services/CVorbixLib.h"
#include "document/ProjectCommandHost.h"
#include "document/ProjectDocument.h"
#include "link/RoadHost.h"
#include "link/RoadPrompt.h"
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

namespace qv::bench {

using Clock = std::chrono::steady_clock;

constexpr uint32_t kBaud = 115200;

// Loads the compile hooks and the resource library once per program.
inline void PrepareTransferBench() {
    static const bool ready = [] {
        InstallCompileHooks();
        LoadResourceModule(kResourceLibraryName);
        return true;
    }();
    (void)ready;
}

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
inline std::vector<TextEntry> ProgramOfWords(int32_t words) {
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
inline Timing CodeFrameTiming(const std::vector<test::FakeController::Frame>& frames, size_t from,
                              uint8_t function, Clock::time_point end) {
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

// The run's time and counters; roadName: the counter of the whole command.
inline void ReportTiming(benchmark::State& state, const Timing& t, int32_t words, const char* roadName) {
    state.SetIterationTime(t.measured);
    state.counters["payload_Bps"] = double(2 * words) / t.measured;
    state.counters["line_s"] = t.line;
    state.counters["ratio"] = t.measured / t.line;
    state.counters[roadName] = t.road;
    state.counters["frames"] = double(t.frames);
}

// One run's set-up: the fake controller of the model on the line, and a
// project of one IL program of the given words, with the request that writes
// it to the controller.
struct PtyTransferRig {
    test::FakeLinkRig rig;
    CControllerModel model;
    std::unique_ptr<Host> host;
    Prompt prompt;
    TransferProgress progress;
    std::unique_ptr<ProjectDocument> doc;
    WriteRoadRequest write;

    // False when the link to the fake controller could not be opened.
    bool Start(int32_t modelCode, int32_t words, bool ascii) {
        const int32_t family = ModelModeOf(modelCode);
        if (!rig.Connect(test::Transport::Pty, ascii, family, 1000, kBaud)) return false;
        rig.Fake().SetModelCode(uint16_t(modelCode));
        rig.Fake().SetVersion(25);
        rig.Fake().SetFirmware(2500);
        model.SetModelCode(modelCode);
        model.SetModelMode(family);
        host = std::make_unique<Host>(model);
        doc = std::make_unique<ProjectDocument>(model);
        doc->AddProgram(0, "largest", ProgramKind::IL);
        doc->programs[0].program->m_steps = ProgramOfWords(words);
        doc->ActivateProgram(0);

        write.document = doc.get();
        write.modelCode = modelCode;
        write.projectPassword.readAllowed = 1;
        write.qhOpenStep = std::chrono::milliseconds(1);
        write.flashSaveStep = std::chrono::milliseconds(0);
        return true;
    }

    test::FakeController& Fake() { return rig.Fake(); }

    // Writes the project to the controller; false when the write failed.
    bool Write() { return WriteProjectToPlc(write, rig.state, *host, prompt, progress).written == 1; }
};

} // namespace qv::bench
