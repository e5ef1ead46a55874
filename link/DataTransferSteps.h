#pragma once
// The steps the comment and parameter transfers share: word reads and writes
// of the data area and the registers, each one exchange whose failure leaves
// its text in the document's error text, and the informative messages they
// show without waiting for the user.
#include "link/CPlcLink.h"

#include <cstdint>
#include <string>

namespace qv {

class OnlineState;
class ProjectDocument;
class TransferPrompt;

// What the password gate asked: the password typed and the controller's
// password level, when it asked.
struct GatePassword {
    bool entered = false;
    std::string password;
    int32_t level = 0;
};

// The general families (0, and 1 never chosen): their controllers grow the
// comment area on demand and keep the larger parameter set.
inline bool IsGeneralFamily(int32_t family) {
    return family == 0 || family == 1;
}

// The password gate of a transfer, with the text a cancelled question leaves
// (62729 for writes, 62730 for reads), telling what it asked. False with the
// error text set when the transfer must not go on.
// asks: the levels that ask (null: the common rule of PasswordLevelAsks).
bool PassDataTransferGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          int32_t cancelText, GatePassword* asked = nullptr,
                          bool (*asks)(int32_t level, int32_t passwordUnlocked) = nullptr);

// Data area (0x6B read, 0x6A write) and registers (0x03 read, 0x10 write),
// count words of 1-127, high byte first. A link failure leaves the link
// result's message, a reply of another function refusedText; false then.
bool ReadDataWords(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t count, uint8_t* words, int32_t refusedText);
bool WriteDataWords(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                    const uint8_t* words, int32_t count, int32_t refusedText);
bool WriteDataWord(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t value, int32_t refusedText);
bool ReadRegisters(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t count, uint8_t* words, int32_t refusedText);
bool ReadRegister(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                  int32_t& value, int32_t refusedText);
bool WriteRegisters(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                    const uint8_t* words, int32_t count, int32_t refusedText);

// Shows text in a message box on the UI thread; the transfer goes on.
void PostNotice(std::string text);

// Message 62765, "the comment area must be larger than count".
std::string CommentAreaTooSmallText(int32_t count);
// Message 70400, "the comment capacity was enlarged to capacity": what the
// user is told when the area grew to take the comments.
std::string CommentAreaEnlargedText(int32_t capacity);

} // namespace qv
