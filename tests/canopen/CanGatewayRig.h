#pragma once
// A fake controller with a CANopen gateway on a link, and a transfer host
// that records what the network's gateway transfers show and ask.
#include "canopen/CanTransferHost.h"
#include "support/FakeLinkRig.h"
#include "support/ModelCodes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qv::test {

class RecordingCanHost : public CanTransferHost {
public:
    void ShowMessage(int32_t messageId) override { messages.push_back(messageId); }
    void ShowMessageText(const std::string& text) override { texts.push_back(text); }
    bool AskOkCancel(int32_t messageId, int32_t captionId) override {
        questions.push_back(messageId);
        captions.push_back(captionId);
        return answer;
    }
    void SetRunStatePane(int32_t messageId) override { panes.push_back(messageId); }
    void ShowProgress(int32_t textId, int32_t range) override {
        progressText = textId;
        progressRange = range;
        progressVisible = true;
    }
    void SetProgress(int32_t position) override { positions.push_back(position); }
    void HideProgress() override { progressVisible = false; }
    // The test's clock: a pause is noted, not waited.
    void Pause(uint32_t ms) override { pauses.push_back(ms); }

    bool answer = true;
    std::vector<int32_t> messages;
    std::vector<std::string> texts;
    std::vector<int32_t> questions;
    std::vector<int32_t> captions;
    std::vector<int32_t> panes;
    int32_t progressText = 0;
    int32_t progressRange = 0;
    bool progressVisible = false;
    std::vector<int32_t> positions;
    std::vector<uint32_t> pauses;
};

// A connected rig whose controller is an MV300 with its gateway ready.
inline bool ConnectCanRig(FakeLinkRig& rig, Transport transport = Transport::Pty, bool running = false) {
    // Replies the fake gives are waited for as long as the guard: on a busy
    // machine a late one must not end a transfer that the test expects whole.
    rig.faultTimed = true;
    if (!rig.Connect(transport)) return false;
    rig.Fake().SetModelCode(uint16_t(kMv300Code));
    rig.Fake().SetWord(FakeController::Area::Register, 0x628C, 3);
    rig.Fake().SetRunning(running);
    return true;
}

// The gateway frames (functions 0x30-0x32) the fake received, in order,
// without their CRC.
inline std::vector<std::vector<uint8_t>> GatewayFrames(const FakeController& fake) {
    std::vector<std::vector<uint8_t>> frames;
    for (const FakeController::Frame& f : fake.Frames())
        if (f.Function() >= 0x30 && f.Function() <= 0x32)
            frames.emplace_back(f.bytes.begin(), f.bytes.end() - 2);
    return frames;
}

} // namespace qv::test
