#pragma once
// A controller for tests: it answers the link protocol from a memory image,
// over a pseudo-terminal or a loopback TCP link (127.0.0.1 only), in RTU or
// Modbus ASCII form, on its own thread. Every wait is bounded.
//
// Memory image (word addresses, each area 64 Ki words):
//   Program   program words, 0x65 write / 0x66 read at 0x8000 upward; kept
//             unmasked: the words of a masked transfer (opened by 0x67,
//             closed by 0x68) are unmasked on the way in and masked on the
//             way out.
//   Data      data words, 0x6A write / 0x6B read: program directory
//             (0xF000 + 16i, 0xF400 + 16(i - 8)), program count 0xF080,
//             password level 0xF0EA, transfer mask word 0xF0EB, comment
//             area, parameters.
//   Register  holding registers, 0x03 read / 0x06, 0x10 write: model
//             0x6279, version 0x627A, error and warning codes, error step
//             0x62BC, firmware 0x6477, clock 0x6285-0x628B (second ...
//             year, weekday; the clock command sets them) ...
//   Coil      coils, 0x01 read / 0x05, 0x0F write; status coils at 0x0F00.
// System commands (0x6C): run, stop, status, station number, clock, memory
// cartridge and flash save, clear, further parameter settings, the "PS"
// password frame and the "PW" identification frames. Loop test (0x3A),
// station query (0x11), port query (0x12: each port's station number), echo
// (0x08). The CANopen gateway's frames (0x30-0x32) go to its FakeCanGateway.
//
// Rules it keeps as a controller would: a request it refuses gets an
// exception reply ([st][function | 0x80][code], 5 bytes with the CRC); a
// controller locked by a password (level word 1-3) opens no masked transfer;
// the transfer open must carry a sound check byte and a mask E AND M that is
// not 0, the controller's own mask word (0xF0EB) when it has one, and the
// long form (10 bytes) exactly for families 3-5 from version 5 on; its reply
// is the bare envelope (4 bytes). A frame whose CRC or LRC is wrong gets no
// answer, as on a real line. One frame, chosen by its index or by its
// function and occurrence, can be answered with a fault.
#include "support/ByteChannel.h"
#include "support/FakeControllerImage.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class FakeController {
public:
    using Area = FakeControllerImage::Area;

    enum class Fault {
        None,
        NoReply,       // no answer: the link times out
        BadCrc,        // the reply's CRC (RTU) or LRC (ASCII) is wrong
        Truncated,     // only the first half of the reply is sent
        Exception,     // an exception reply: function | 0x80, code 4
        WrongFunction, // byte 1 of the reply is not the request's function
        WrongCount,    // byte 5 of an echo reply is not the request's count
        ShortData,     // a read's reply lacks its last data word (coil byte), its byte count and check sound
        Vanish,        // the port vanishes / the peer hangs up, no answer
    };

    // One request as it arrived, in binary form (an ASCII request is
    // converted, with its CRC computed here); ascii tells the form on the line.
    struct Frame {
        std::vector<uint8_t> bytes;
        bool crcOk = false; // the CRC (or LRC) on the line was right
        bool ascii = false;
        size_t lineLength = 0;     // characters or bytes on the line
        std::vector<uint8_t> line; // as it came over the line
        // When its first character arrived, and the characters or bytes of
        // the reply sent (0: none), for timing the line.
        std::chrono::steady_clock::time_point arrived;
        size_t replyLength = 0;
        uint8_t Function() const { return bytes.size() > 1 ? bytes[1] : 0; }
        uint16_t Address() const { return bytes.size() > 3 ? uint16_t(bytes[2] << 8 | bytes[3]) : 0; }
        uint16_t Count() const { return bytes.size() > 5 ? uint16_t(bytes[4] << 8 | bytes[5]) : 0; }
    };

    // program: program words from 0x8000 (the words a program read returns,
    // before masking).
    explicit FakeController(ByteChannel& channel, std::vector<uint16_t> program = {});
    ~FakeController();
    FakeController(const FakeController&) = delete;
    FakeController& operator=(const FakeController&) = delete;

    // Settings; set them before Start (or between exchanges).
    void SetAscii(bool on);           // requests starting with ":" are ASCII frames
    void SetStation(uint8_t station); // 1 at first; frames to other stations get no answer
    void SetLinePort(int port);       // 0-3, 0 at first: the port the line is on; it takes the station
    // The four ports' station numbers (1 at first), as the port query (0x12)
    // answers them; the line's port's becomes the station.
    void SetPortStations(const std::array<uint8_t, 4>& stations);
    void SetFamily(int32_t family);      // 0-5
    void SetModelCode(uint16_t code);    // register 0x6279
    void SetVersion(uint16_t version);   // register 0x627A (23: version 2.3)
    void SetFirmware(uint16_t firmware); // register 0x6477
    void SetErrorStep(uint16_t step);    // register 0x62BC: the step of a program error, 0 none
    // Replies go out one byte per character time at baud (10 bits a byte),
    // as on a real line; 0 (the default) sends them at once.
    void SetLineRate(uint32_t baud);
    // Replies to function come ms later (a controller saving to flash).
    void DelayReplies(uint8_t function, uint32_t ms);
    // Every reply comes ms later.
    void DelayEveryReply(uint32_t ms);
    // While held, the controller keeps each reply until the test releases
    // it (ReleaseReplies); requests keep arriving and are logged. Stop
    // drops a held reply.
    void HoldReplies();
    // Holds only the replies to function (a frame the test acts on while it
    // is on the line), until ReleaseReplies.
    void HoldReplies(uint8_t function);
    void ReleaseReplies();
    // Waits (at most timeoutMs) until a reply is held back.
    bool WaitForHeldReply(int timeoutMs) const;
    // The coil and register addresses the model has, as (start, count)
    // spans: a read or write touching another address gets an
    // illegal-address exception, as a controller without those devices
    // answers. Until set, every address answers.
    void SetModelAddresses(std::vector<std::pair<uint32_t, uint32_t>> coilSpans,
                           std::vector<std::pair<uint32_t, uint32_t>> registerSpans);
    // The completion reply of a memory cartridge command (0x6C 0xFF 0x04,
    // not the flash save) comes ms later: the controller copying.
    void DelayCartridgeCompletion(uint32_t ms);
    // Asked as each frame arrives: while it returns false the controller
    // does not understand the line (a port at another format) and answers
    // nothing; the frame is still recorded. Empty (the default): it hears all.
    void SetHearing(std::function<bool()> hears);
    // Called with each frame as it arrives, before it is answered (from the
    // fake's thread, with the fake locked: it must not call the fake).
    void SetArrival(std::function<void(const Frame&)> arrived);

    // Answers the CANopen gateway's SDO frames (function 0x31, binary
    // without the CRC) instead of the plain acknowledgement; an empty reply
    // leaves the frame to the controller. Runs on the fake's thread with the
    // fake locked; it must not call the fake.
    void SetSdoResponder(std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> respond);

    // The controller password ("PS" with level 4 unlocks when it matches) and
    // its level (data word 0xF0EA); "" and 0: none.
    void SetPassword(const std::string& hexText, uint16_t level);
    std::string Password() const;
    // The "PW" identification frames. Sub-function 1 sets the controller
    // identification code (4 bytes, most significant first); sub-function 4
    // checks the high half of a program identification code against it and
    // answers with its low half when they match. SetIdentification(1, code)
    // presets the code; Identification(1) gives it ({} while none is set),
    // Identification(4) the 2 bytes of the last check.
    void SetIdentification(uint8_t subFunction, const std::vector<uint8_t>& code);
    std::vector<uint8_t> Identification(uint8_t subFunction) const;

    // Faults: frame number index (from 0, every frame counted), or the
    // occurrence-th frame (from 0) of a function.
    void FailFrame(size_t index, Fault fault);
    void FailFunction(uint8_t function, size_t occurrence, Fault fault);
    // The later-th frame (from 0) of a function that arrives from now on: for
    // a test that fails a read of a cycle that runs meanwhile, whose count
    // of frames so far it cannot know.
    void FailFunctionFromNow(uint8_t function, size_t later, Fault fault);
    // The reply to frame number index comes ms after the frame arrived, or
    // as soon as the next frame starts to arrive, whichever is first: a
    // controller that answers after the link gave up waiting, its reply
    // still on its way when the next request goes out.
    void ReplyLate(size_t index, uint32_t ms);
    // The reply to frame number index (binary, before its check is added) is
    // changed by edit: a controller answering other than it should. edit
    // runs on the fake's thread with the fake locked; it must not call the
    // fake.
    void EditReply(size_t index, std::function<void(std::vector<uint8_t>&)> edit);

    // Whether each of the next `frames` frames, requests to station of
    // function, will get its reply within ms, as far as the settings tell:
    // not when a fault withholds or cuts it (or, for a reader that takes
    // only a reply of the full length, makes it shorter), it goes to another
    // station, the controller does not hear the line, or replies are delayed
    // by ms or more, or the reply is one the test edits, an SDO responder's,
    // or the fake is not running. A held reply counts as coming (the test
    // releases it).
    bool RepliesWithin(size_t frames, uint8_t station, uint8_t function, uint32_t ms, bool fullLength) const;

    void Start();
    // Stops after the frame in hand and waits for the thread.
    void Stop();

    // Memory image.
    uint16_t Word(Area area, uint16_t address) const;
    std::vector<uint16_t> Words(Area area, uint16_t address, size_t count) const;
    void SetWord(Area area, uint16_t address, uint16_t value);
    void SetWords(Area area, uint16_t address, const std::vector<uint16_t>& values);
    // Program words written by 0x65, by address, unmasked.
    std::map<uint16_t, uint16_t> ProgramMemory() const;

    // The cam tables (0x20 writes, 0x21 reads).
    using CamTable = FakeControllerImage::CamTable;
    CamTable Cam(size_t table) const;
    void SetCam(size_t table, const CamTable& cam);

    // The CANopen gateway: its configuration and the devices on its bus.
    FakeCanGateway& CanGateway();

    // State the system commands set (and a test may preset).
    bool Running() const;
    void SetRunning(bool running);
    uint8_t Station() const;
    std::array<uint8_t, 4> PortStations() const;
    bool Unlocked() const;        // a "PS" frame with level 4 matched
    uint8_t TransferMask() const; // 0 while no masked transfer is open
    size_t FlashSaves() const;
    size_t Clears() const;

    std::vector<Frame> Frames() const;
    // Forgets the frames logged so far (a test counting one refresh's frames).
    void ClearFrames();

    // The mask a transfer-open frame announces: byte 2 AND byte 3.
    static uint8_t MaskOf(const Frame& open) { return uint8_t(open.bytes[2] & open.bytes[3]); }

private:
    struct Impl;
    std::unique_ptr<Impl> m; // the frame handling, out of this header
};

} // namespace qv::test
