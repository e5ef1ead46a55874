/*
 * Carries out the single exchanges that longer transfers are built from, plus the password gate
 * before them and the notices after them. Both kinds of read go through ReadWords, which differs
 * only in the frame builder and the expected function code; each write builds its frame and checks
 * a short echo. The callers hold the link and pass the station, and they must stop at the first
 * false, since the reason is in the document's error text and a later step can replace it.
 */
#include "link/DataTransferSteps.h"

#include "core/services/ResourceStrings.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/PasswordGate.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferExchange.h"
#include "link/TransferPrompt.h"
#include "platform/UiServices.h"

#include <cstring>

namespace qv {

namespace {

constexpr uint8_t kFncReadRegisters = 0x03;
constexpr uint8_t kFncWriteRegisters = 0x10;
constexpr uint8_t kFncDataWrite = 0x6A;
constexpr uint8_t kFncDataRead = 0x6B;
constexpr uint32_t kDataEchoLength = 8;
constexpr int32_t kMsgCommentAreaTooSmall = 62765;
constexpr int32_t kMsgCommentAreaEnlarged = 70400;

// Large enough for the longest frame of 127 words, request or reply.
constexpr size_t kFrameBytes = 2 * kMaxFrameWords + 9;

using ReadBuilder = uint16_t (*)(uint8_t, int32_t, uint8_t*, uint8_t, uint8_t);

// Builder and function code must belong together: the reply is accepted against 'function',
// whatever 'build' put into the request. On failure 'words' is left untouched; on success it
// receives 2 * count bytes, so the caller's buffer must be that large.
bool ReadWords(ProjectDocument& document, CPlcLink& link, ReadBuilder build, uint8_t function,
               uint8_t station, uint16_t address, int32_t count, uint8_t* words, int32_t refusedText) {
    uint8_t request[kShortFrameLength];
    const uint16_t length = build(station, count, request, uint8_t(address >> 8), uint8_t(address));
    // A length of 0 means the builder made no frame. Nothing is sent then, and the caller sees the
    // same text as for a refused reply.
    if (length == 0) {
        SetTransferError(document, refusedText);
        return false;
    }
    uint8_t reply[kFrameBytes] = {};
    const uint32_t replyLength = ReadReplyLength(uint32_t(2 * count));
    if (!TransferExchange(document, link, request, length, reply, replyLength, function, refusedText))
        return false;
    // The data follows three header bytes: station, function and byte count.
    std::memcpy(words, reply + 3, size_t(2 * count));
    return true;
}

// Passes the questions on and keeps the password typed.
class RecordingPrompt : public TransferPrompt {
public:
    explicit RecordingPrompt(TransferPrompt& prompt) : m_prompt(prompt) {}
    bool AskPassword(std::string& password) override {
        // 'typed' follows the latest question only: after an accepted password and then a
        // cancelled question it is false, although 'text' still holds the earlier password.
        typed = m_prompt.AskPassword(password);
        if (typed) text = password;
        return typed;
    }

    bool typed = false;
    std::string text;

private:
    TransferPrompt& m_prompt;
};

} // namespace

// Reads the level first, then lets the gate decide with the chosen rule. The -1 of a failed level
// read is not handled here but handed to RunPasswordGate like any other level. The recorder stands
// between the gate and the real prompt because the gate's result does not carry the password.
bool PassDataTransferGate(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                          int32_t cancelText, GatePassword* asked,
                          bool (*asks)(int32_t level, int32_t passwordUnlocked)) {
    const int32_t level = ReadPasswordLevel(document, online);
    RecordingPrompt recorder(prompt);
    if (RunPasswordGate(document, online, recorder, level, cancelText, asks ? asks : PasswordLevelAsks) == 0)
        return false;
    // Without a typed password *asked keeps what the caller put there, so 'entered' stays false in
    // a fresh GatePassword. The level stored is the one read before the gate ran.
    if (asked != nullptr && recorder.typed) *asked = GatePassword{true, recorder.text, level};
    return true;
}

bool ReadDataWords(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t count, uint8_t* words, int32_t refusedText) {
    return ReadWords(document, link, BuildDataReadFrame, kFncDataRead, station, address, count, words,
                     refusedText);
}

bool ReadRegisters(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t count, uint8_t* words, int32_t refusedText) {
    return ReadWords(document, link, MakeReadRegsFrame, kFncReadRegisters, station, address, count, words,
                     refusedText);
}

bool ReadRegister(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                  int32_t& value, int32_t refusedText) {
    uint8_t word[2];
    if (!ReadRegisters(document, link, station, address, 1, word, refusedText)) return false;
    // High byte first: 0x12 and 0x34 give 0x1234, that is 4660. The result lies in 0-65535, never
    // negative.
    value = word[0] << 8 | word[1];
    return true;
}

bool WriteDataWords(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                    const uint8_t* words, int32_t count, int32_t refusedText) {
    uint8_t request[kFrameBytes];
    const uint16_t length =
        BuildDataWriteFrame(station, words, count, request, uint8_t(address >> 8), uint8_t(address));
    if (length == 0) {
        SetTransferError(document, refusedText);
        return false;
    }
    uint8_t reply[kDataEchoLength] = {};
    return TransferExchange(document, link, request, length, reply, kDataEchoLength, kFncDataWrite,
                            refusedText);
}

bool WriteDataWord(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                   int32_t value, int32_t refusedText) {
    // Only the low 16 bits go out; 0x1234 is sent as 0x12, 0x34, the reverse of ReadRegister.
    const uint8_t word[2] = {uint8_t(value >> 8), uint8_t(value)};
    return WriteDataWords(document, link, station, address, word, 1, refusedText);
}

bool WriteRegisters(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t address,
                    const uint8_t* words, int32_t count, int32_t refusedText) {
    uint8_t request[kFrameBytes];
    // This builder takes the length in bytes, unlike BuildDataWriteFrame, which takes words: 10
    // registers are passed as 20. Swapping the two conventions would send half or double the data.
    const uint16_t length =
        MakeWriteRegsFrame(station, words, 2 * count, request, uint8_t(address >> 8), uint8_t(address));
    if (length == 0) {
        SetTransferError(document, refusedText);
        return false;
    }
    uint8_t reply[kDataEchoLength] = {};
    return TransferExchange(document, link, request, length, reply, kDataEchoLength, kFncWriteRegisters,
                            refusedText);
}

void PostNotice(std::string text) {
    // The closure owns the text, so the message does not depend on the caller's string still
    // existing when the UI thread runs it.
    Ui().PostToUiThread([text = std::move(text)] { Ui().MessageBox(text, {}, MsgBox::Ok); });
}

namespace {

// A text of the resource library with its "%d" filled by hand, never by
// printf: the format comes from outside the program.
std::string WithCount(int32_t textId, int32_t count) {
    const std::string format = ResourceString(textId);
    std::string text;
    for (size_t i = 0; i < format.size(); ++i) {
        // At the last character compare sees only one character and finds no match, so a trailing
        // "%" is copied as it is. Each "%d" gets the same number.
        if (format.compare(i, 2, "%d") == 0) {
            text += std::to_string(count);
            // Steps over the "d"; the loop's own increment steps over the "%".
            ++i;
        } else {
            text += format[i];
        }
    }
    return text;
}

} // namespace

std::string CommentAreaTooSmallText(int32_t count) {
    return WithCount(kMsgCommentAreaTooSmall, count);
}

std::string CommentAreaEnlargedText(int32_t capacity) {
    return WithCount(kMsgCommentAreaEnlarged, capacity);
}

} // namespace qv
