#pragma once
// A project document, a fake controller with a connected online state, and
// what the program transfers are handed: the scripted password prompt, the
// progress (recorded) and the write options of a project whose programs may
// be read back.
#include "ProgramTransferSupport.h"
#include "core/services/CVorbixLib.h"
#include "document/ProjectDocument.h"
#include "link/MaskedTransfer.h"
#include "link/ProgramReadTransfer.h"
#include "link/ProgramWriteTransfer.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

namespace qv::test {

// A model code of each family, as register 0x6279 reports it.
inline uint16_t ModelCodeOfFamily(int32_t family) {
    switch (family) {
    case 2:
        return 0x41; // QH
    case 3:
        return 0x1000; // VB8
    case 4:
        return 0x1101; // MV200
    case 5:
        return 0x1201; // MV300
    default:
        return 0x10;
    }
}

struct ControllerSetup {
    int32_t family = 0;
    uint16_t version = 25;
    uint16_t firmware = 2500;
    bool ascii = false;
    Transport transport = Transport::Pty;
    uint32_t timeoutMs = 150;
};

class ProgramTransferRig {
public:
    ProgramTransferRig() {
        UseProgramTransferEnvironment();
        ReplaceVorbixLib(nullptr);
        doc.programCapacity = 8000;
        options.projectPassword.readAllowed = 1;
        options.flashSaveStep = std::chrono::milliseconds(1);
        // Only the replies the fake withholds wait the short reply time-out.
        rig.faultTimed = true;
    }

    bool Connect(const ControllerSetup& setup) {
        this->setup = setup;
        if (!rig.Connect(setup.transport, setup.ascii, setup.family, setup.timeoutMs)) return false;
        rig.Fake().SetModelCode(ModelCodeOfFamily(setup.family));
        rig.Fake().SetVersion(setup.version);
        rig.Fake().SetFirmware(setup.firmware);
        return true;
    }

    // A fresh document for the controller's programs, of the same capacity.
    std::unique_ptr<ProjectDocument> NewDocument(int32_t capacity = 8000) {
        auto fresh = std::make_unique<ProjectDocument>();
        fresh->programCapacity = capacity;
        return fresh;
    }

    // Families 2-5: the parameter write opens the masked transfer before the
    // program write.
    int32_t Write(ProjectDocument& document) {
        if (setup.family >= 2 && !OpenMaskedTransfer(document, rig.state, false)) return 0;
        return WriteProgramToPlc(document, rig.state, options, prompt, progress);
    }
    int32_t Write() { return Write(doc); }
    int32_t Read(ProjectDocument& document) {
        return ReadProgramsFromPlc(document, rig.state, prompt, progress);
    }

    std::vector<ProgressUpdate> Updates() {
        std::lock_guard<std::mutex> lock(*updatesMutex);
        return *updates;
    }

    // The function bytes of the frames the fake received, from index first on.
    std::vector<uint8_t> Functions(size_t first = 0) {
        std::vector<uint8_t> functions;
        const auto frames = rig.Fake().Frames();
        for (size_t i = first; i < frames.size(); ++i)
            functions.push_back(frames[i].Function());
        return functions;
    }

    ScriptedUiServices ui;
    FakeLinkRig rig;
    ControllerSetup setup;
    ProjectDocument doc;
    ScriptedTransferPrompt prompt;
    ProgramWriteOptions options;
    std::shared_ptr<std::mutex> updatesMutex = std::make_shared<std::mutex>();
    std::shared_ptr<std::vector<ProgressUpdate>> updates = std::make_shared<std::vector<ProgressUpdate>>();
    TransferProgress progress{[m = updatesMutex, u = updates](const ProgressUpdate& update) {
        std::lock_guard<std::mutex> lock(*m);
        u->push_back(update);
    }};
};

} // namespace qv::test
