#pragma once
// A project document, a running fake controller of one model and a
// connected online state, for the comment and parameter transfer tests; the
// message boxes and progress the transfers post are recorded.
#include "ProgramTransferSupport.h"
#include "core/controller/ControllerModel.h"
#include "document/ProjectDocument.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "support/FakeLinkRig.h"
#include "support/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace qv::test {

// A model code of each family, and its program capacity.
struct FamilyModel {
    int32_t family;
    int32_t code;
};
inline constexpr FamilyModel kFamily0{0, 0};    // 8000 steps
inline constexpr FamilyModel kQH{2, 0x01};      // 4000 steps
inline constexpr FamilyModel kVB8{3, 0x1001};   // 4000 steps
inline constexpr FamilyModel kMV200{4, 0x1101}; // 8000 steps
inline constexpr FamilyModel kMV300{5, 0x1201}; // 24000 steps

// Function, address and count (or the first payload word) of a request.
using FrameKey = std::tuple<uint8_t, uint16_t, uint16_t>;

struct DataBench {
    ScriptedUiServices ui;
    FakeLinkRig rig;
    std::unique_ptr<ProjectDocument> doc;
    ScriptedTransferPrompt prompt;
    std::vector<ProgressUpdate> updates;
    TransferProgress progress{[this](const ProgressUpdate& u) { updates.push_back(u); }};

    // The document of the model, the fake of its family at version and
    // firmware, and the link to it.
    bool Connect(Transport transport, bool ascii, FamilyModel model, uint16_t version = 30,
                 uint16_t firmware = 2000) {
        UseProgramTransferEnvironment();
        CControllerModel m;
        m.SetModelCode(model.code);
        m.SetModelMode(model.family);
        doc = std::make_unique<ProjectDocument>(m);
        // Only the replies the fake withholds wait the reply time-out.
        rig.faultTimed = true;
        if (!rig.Connect(transport, ascii, model.family)) return false;
        Fake().SetModelCode(uint16_t(model.code));
        Fake().SetVersion(version);
        Fake().SetFirmware(firmware);
        return true;
    }

    FakeController& Fake() { return rig.Fake(); }
    OnlineState& Online() { return rig.state; }
    const std::string& Error() const { return TransferErrorText(*doc); }

    std::vector<FrameKey> FrameKeys() const {
        std::vector<FrameKey> keys;
        for (const FakeController::Frame& f : rig.fake->Frames())
            keys.emplace_back(f.Function(), f.Address(), f.Count());
        return keys;
    }
    // The requests of one function, in order.
    std::vector<FakeController::Frame> FramesOf(uint8_t function) const {
        std::vector<FakeController::Frame> out;
        for (const FakeController::Frame& f : rig.fake->Frames())
            if (f.Function() == function) out.push_back(f);
        return out;
    }
};

} // namespace qv::test
