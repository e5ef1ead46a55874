#pragma once
// What the Read and Write commands share: their own small exchanges, each
// ending in a message number, the controller's model and version reads, the
// messages they show without waiting for the user, and their status pane
// texts.
#include "link/OnlineState.h"
#include "link/StatusPaneTexts.h"

#include <cstdint>
#include <string>

namespace qv {

inline constexpr int32_t kModelReadFailedText = 62731; // "读PLC机型失败!"
inline constexpr int32_t kModelMismatchText = 62733;   // the model cannot be used
inline constexpr int32_t kModelAdoptedText = 62734;    // the controller's model replaces the project's

// One exchange of the command's own: 0 when the link delivered a reply;
// otherwise the message of the link result (61488, 61459, 61489), or 61486
// when no controller is connected (nothing is sent then).
int32_t RoadExchange(OnlineState& online, const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                     uint32_t replyLength);

// A register read of the command: message 0 with the word, the link
// message, or refusedText for a reply that is no register read.
struct RoadRegister {
    int32_t message = 0;
    int32_t value = 0;
};
RoadRegister ReadRoadRegister(OnlineState& online, uint16_t address, int32_t refusedText);
// The controller's model code (register 0x6279); 62731 for a refused read.
RoadRegister ReadControllerModelCode(OnlineState& online);

// Shows a message box with the text (or the text of a string-table number)
// on the UI thread; the command goes on at once.
void PostRoadMessage(int32_t messageId);
void PostRoadMessageText(std::string text);
// The same, waiting until the user has closed the box: for a message that a
// question follows, so that one stands on the screen at a time.
void ShowRoadMessageAndWait(int32_t messageId);

// The name of a model code, as status pane 1 and the document show it.
std::string ModelNameText(int32_t modelCode);
// Status pane 7: "PLC版本:" and the version word as major.minor (23: 2.3).
std::string VersionPaneText(int32_t version);

} // namespace qv
