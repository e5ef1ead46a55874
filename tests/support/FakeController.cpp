/*
 * One thread reads requests from the channel, logs them, lets the memory image answer and sends
 * the replies in the form the request came in, adding the faults and delays a test has scripted.
 * Start launches Run, which takes each frame through ReadRtu or ReadAscii, then the image,
 * LineForm and SendPaced, until Stop or a vanished line ends it. The setters and getters work on
 * the same state from the test's thread under one mutex, which Run gives up while it reads, sleeps
 * or sends. Scripts are looked up as a frame arrives, so they must be in place before it does.
 */
#include "support/FakeController.h"

#include "core/file/Crc16.h"
#include "support/AsciiFrame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>

namespace qv::test {

namespace {

using Clock = std::chrono::steady_clock;

// Longest single wait in the polling loops. They look at stop between slices, which keeps the join
// in Stop short.
constexpr int kSliceMs = 20;
// Silence that ends a request of a function whose length the fake does not
// know, and the wait for the last two bytes of a long transfer-open frame.
constexpr int kUnknownGapMs = 30;
// Cap for the readers that do not know a length beforehand. The longest counted binary frame is 11
// + 255 = 266 bytes, which takes 533 characters in ASCII form, so it still fits.
constexpr size_t kMaxFrame = 600;

// The last two bytes are the CRC of all bytes before them, low byte first: a CRC of 0x1234 must
// arrive as 34 12. The size test keeps n from wrapping below zero.
bool CrcOk(const std::vector<uint8_t>& bytes) {
    if (bytes.size() < 3) return false;
    const size_t n = bytes.size() - 2;
    const uint16_t crc = Crc16Modbus(n, bytes.data());
    return bytes[n] == uint8_t(crc & 0xFF) && bytes[n + 1] == uint8_t(crc >> 8);
}

} // namespace

// The mutex guards the scripts, the image, the log and the counters. carried and carriedAt belong
// to the fake's thread alone, and stop and running are atomic because they are read without the
// lock.
struct FakeController::Impl {
    explicit Impl(ByteChannel& c) : channel(c) {}

    // Not owned: the channel must outlive the fake, whose destructor still waits for the thread
    // using it.
    ByteChannel& channel;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false}; // between Start and Stop
    mutable std::mutex mutex;
    FakeControllerImage image;
    bool ascii = false;
    uint32_t baud = 0;
    std::map<uint8_t, uint32_t> delays;
    uint32_t cartridgeDelay = 0;
    uint32_t everyDelay = 0;
    bool holding = false;
    int holdFunction = -1; // while holding: the function held, -1 every one
    // Replies being held back at this moment, 0 or 1 since one thread answers. WaitForHeldReply
    // waits for it to leave 0.
    size_t heldNow = 0;
    mutable std::condition_variable heldChanged;
    std::function<bool()> hears;
    std::function<void(const Frame&)> onArrival;
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> sdoResponder;
    // Keyed by frame index, while functionFaults is keyed by function and occurrence. Entries stay
    // after use; they cannot match twice in one run because both counts only grow.
    std::map<size_t, Fault> frameFaults;
    std::map<std::pair<uint8_t, size_t>, Fault> functionFaults;
    std::map<size_t, uint32_t> lateReplies;
    std::map<size_t, std::function<void(std::vector<uint8_t>&)>> replyEdits;
    // The first byte of the next frame, when it came while a late reply
    // waited, and when it came.
    std::vector<uint8_t> carried;
    Clock::time_point carriedAt;
    std::map<uint8_t, size_t> seen; // frames received per function
    size_t received = 0;            // frames received, ClearFrames aside
    std::vector<Frame> frames;

    void Run();
    bool ReadBytes(std::vector<uint8_t>& into, size_t count);
    bool ReadUntilSilence(std::vector<uint8_t>& into);
    void WaitLate(Clock::time_point until);
    bool ReadRtu(Frame& f);
    bool ReadAscii(Frame& f);
    std::vector<uint8_t> LineForm(const std::vector<uint8_t>& reply, bool asAscii, Fault fault) const;
    void Pace(Clock::time_point start, size_t characters) const;
    void SendPaced(const std::vector<uint8_t>& bytes);
};

// count is the total size into shall reach, not the number of bytes to add, so a caller can ask
// for more step by step. It must not be below the size already read, as that returns false, which
// Run takes as the end. There is no time-out here: a short request waits for its remaining bytes
// or for stop.
bool FakeController::Impl::ReadBytes(std::vector<uint8_t>& into, size_t count) {
    while (into.size() < count && !stop) {
        const auto before = Clock::now();
        const auto piece = channel.Receive(count - into.size(), kSliceMs);
        into.insert(into.end(), piece.begin(), piece.end());
        // A closed link answers at once with nothing: do not spin on it.
        if (piece.empty() && Clock::now() - before < std::chrono::milliseconds(kSliceMs / 2))
            std::this_thread::sleep_for(std::chrono::milliseconds(kSliceMs / 2));
    }
    return into.size() == count;
}

// Takes the first wait of kUnknownGapMs without a byte as the end of the frame.
bool FakeController::Impl::ReadUntilSilence(std::vector<uint8_t>& into) {
    while (into.size() < kMaxFrame && !stop) {
        const auto piece = channel.Receive(kMaxFrame - into.size(), kUnknownGapMs);
        if (piece.empty()) return true;
        into.insert(into.end(), piece.begin(), piece.end());
    }
    // Reached at the size cap, which still counts as a frame, or on stop, which does not.
    return !stop;
}

// A late reply goes out at until, or as soon as the next frame starts to
// arrive: its first byte is kept for it.
void FakeController::Impl::WaitLate(Clock::time_point until) {
    while (carried.empty() && !stop) {
        const auto now = Clock::now();
        if (now >= until) return;
        // Rounded up, so that a remainder of 0.3 ms waits 1 ms instead of asking for 0 ms over and
        // over.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
        const int sliceMs = int(std::min<long long>(left, kSliceMs));
        carried = channel.Receive(1, sliceMs);
        if (!carried.empty()) {
            // Noted now because Run gets to this frame only after the late reply is sent; a later
            // time would make the request look as if it had arrived after that.
            carriedAt = Clock::now();
        } else if (Clock::now() - now < std::chrono::milliseconds(sliceMs / 2)) {
            // A closed link answers at once with nothing: do not spin on it.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::max(1, sliceMs / 2)));
        }
    }
}

// The length of a binary request follows from its function and, for the
// variable ones, from its byte count, length byte or command letters.
bool FakeController::Impl::ReadRtu(Frame& f) {
    std::vector<uint8_t>& b = f.bytes;
    if (!ReadBytes(b, 2)) return false;
    // Totals include the CRC. 8 is the plain form: station, function, two 2-byte fields and the
    // CRC. Each case below reads just far enough to see its length field, and the final ReadBytes
    // fetches the rest.
    size_t length = 8;
    switch (b[1]) {
    case 0x0F:
    case 0x10:
    case 0x65:
    case 0x6A:
        // Seven bytes up to and including the byte count, the data, then the CRC. A write of 2
        // words has b[6] = 4 and is 13 bytes long.
        if (!ReadBytes(b, 7)) return false;
        length = 9 + size_t(b[6]);
        break;
    case 0x69:
        if (!ReadBytes(b, 9)) return false;
        length = 11 + size_t(b[8]);
        break;
    case 0x20: // cam table write: header 28, block of m points 8m + 9, end 8
    case 0x21: // cam table read: a block request 9, the others 8
        // The length byte b[4] of a write block counts what follows it up to the CRC, so the total
        // is 5 + b[4] + 2. Ten points give b[4] = 82 and 89 bytes, which is 8 * 10 + 9.
        if (!ReadBytes(b, 5)) return false;
        if (b[1] == 0x20)
            length = b[3] == 0 ? 28 : b[3] == 1 ? 7 + size_t(b[4]) : 8;
        else
            length = b[3] == 1 ? 9 : 8;
        break;
    case 0x30:
    case 0x31:
    case 0x32:
        // The length byte counts itself and all after it except the CRC: with b[2] = 6 the frame
        // is 2 + 6 + 2 = 10 bytes.
        if (!ReadBytes(b, 3)) return false;
        length = 4 + size_t(b[2]);
        break;
    case 0x11:
    case 0x12:
    case 0x3A:
    case 0x3B:
        length = 4;
        break;
    case 0x6C:
        // Bytes 2 and 3 select the command. Those not named here keep the plain 8 bytes, among
        // them FF 04, which Run recognises by that size.
        if (!ReadBytes(b, 4)) return false;
        if (b[2] == 'P' && b[3] == 'S')
            length = 12;
        else if ((b[2] == 'P' && b[3] == 'W') || (b[2] == 0xFF && b[3] == 0x03))
            length = 14;
        break;
    // Listed although they change nothing: in the default case each of these requests would cost
    // an extra silence wait.
    case 0x01:
    case 0x03:
    case 0x05:
    case 0x06:
    case 0x08:
    case 0x66:
    case 0x67:
    case 0x68:
    case 0x6B:
        break;
    default:
        if (!ReadUntilSilence(b)) return false;
        length = b.size();
    }
    if (!ReadBytes(b, length)) return false;
    // The transfer open comes in an 8- and a 10-byte form.
    if (b[1] == 0x67 && !CrcOk(b)) {
        // A failed check over 8 bytes is the only sign of the long form. If nothing more comes,
        // the check stays wrong and the frame is logged but not answered.
        const auto more = channel.Receive(2, kUnknownGapMs * 3);
        b.insert(b.end(), more.begin(), more.end());
    }
    f.crcOk = CrcOk(b);
    f.lineLength = b.size();
    f.line = b;
    return true;
}

// f.bytes must already hold the leading ":", since back() needs a character. Reading one character
// at a time keeps it from taking any of the next frame after the line feed.
bool FakeController::Impl::ReadAscii(Frame& f) {
    std::vector<uint8_t> text = std::move(f.bytes);
    while (text.back() != '\n' && text.size() < kMaxFrame) {
        if (!ReadBytes(text, text.size() + 1)) return false;
    }
    f.lineLength = text.size();
    f.line = text;
    f.ascii = true;
    std::vector<uint8_t> bytes;
    f.crcOk = DecodeAsciiFrame(std::string(text.begin(), text.end()), bytes);
    // A sound frame becomes binary with a CRC added, so Run can treat both forms alike. A bad one
    // keeps its text, for the log only.
    f.bytes = f.crcOk ? WithCrc(bytes) : text;
    return true;
}

// The content faults change the body before the check is computed, so such a reply is wrong but
// passes its check. BadCrc and Truncated act on the finished line. The reply must have at least 2
// bytes.
std::vector<uint8_t> FakeController::Impl::LineForm(const std::vector<uint8_t>& reply, bool asAscii,
                                                    Fault fault) const {
    std::vector<uint8_t> body = reply;
    if (fault == Fault::WrongFunction) body[1] ^= 0x01;
    // Byte 5 is the low byte of the count in an echo reply, so a count of 8 comes back as 9.
    // Shorter replies pass unchanged.
    if (fault == Fault::WrongCount && body.size() > 5) body[5] ^= 0x01;
    const bool wordRead = body[1] == 0x03 || body[1] == 0x66 || body[1] == 0x6B;
    // A read reply is station, function, byte count, data. Three words make 9 bytes with count 6;
    // the cut leaves 7 bytes with count 4. The minimum keeps the cut within the data, and replies
    // to other functions pass unchanged.
    if (fault == Fault::ShortData && (wordRead || body[1] == 0x01) && body.size() > 3) {
        const size_t cut = std::min<size_t>(wordRead ? 2 : 1, body.size() - 3);
        body.resize(body.size() - cut);
        body[2] = uint8_t(body[2] - cut);
    }
    std::vector<uint8_t> line;
    if (asAscii) {
        const std::string text = AsciiFrameOf(body);
        line.assign(text.begin(), text.end());
        // A wrong LRC: its last digit changed.
        if (fault == Fault::BadCrc) line[line.size() - 3] = line[line.size() - 3] == '0' ? '1' : '0';
    } else {
        line = WithCrc(body);
        if (fault == Fault::BadCrc) line.back() ^= 0xFF;
    }
    // Rounds down: a 5-byte exception reply leaves 2 bytes.
    if (fault == Fault::Truncated) line.resize(line.size() / 2);
    return line;
}

// Waits until characters could have crossed the line since start.
void FakeController::Impl::Pace(Clock::time_point start, size_t characters) const {
    if (baud == 0) return;
    std::this_thread::sleep_until(start +
                                  std::chrono::microseconds(uint64_t(characters) * 10'000'000 / baud));
}

// At 115200 baud a piece is 11 bytes. Below 10000 baud the division gives 0, and the maximum makes
// it 1, without which the loop would not advance.
void FakeController::Impl::SendPaced(const std::vector<uint8_t>& bytes) {
    if (baud == 0) {
        channel.Send(bytes);
        return;
    }
    // Pieces of about a millisecond each, each sent when the line could
    // have carried it.
    const size_t piece = std::max<size_t>(1, baud / 10'000);
    const auto start = Clock::now();
    for (size_t at = 0; at < bytes.size(); at += piece) {
        const size_t end = std::min(bytes.size(), at + piece);
        // A failed send drops the rest of the reply.
        if (!channel.Send(std::vector<uint8_t>(bytes.begin() + long(at), bytes.begin() + long(end)))) return;
        // end is the number of characters sent so far, not the size of this piece, because the
        // time counts from the start of the reply.
        Pace(start, end);
    }
}

void FakeController::Impl::Run() {
    bool connected = false;
    while (!connected && !stop)
        connected = channel.WaitConnected(kSliceMs);
    // The index that FailFrame, ReplyLate and EditReply refer to. It also advances for frames that
    // get no answer, since continue still runs the increment.
    for (size_t index = 0; !stop; ++index) {
        Frame f;
        const bool begun = !carried.empty();
        // Emptied as it is taken: WaitLate waits only while carried is empty, so a leftover byte
        // would end every later wait at once.
        f.bytes = std::exchange(carried, {});
        if (!ReadBytes(f.bytes, 1)) return;
        const auto start = begun ? carriedAt : Clock::now();
        f.arrived = start;
        bool asciiOn;
        {
            std::lock_guard lock(mutex);
            asciiOn = ascii;
        }
        // In ASCII form a frame starts with ":"; the loop test still comes
        // in binary.
        const bool asAscii = asciiOn && f.bytes[0] == ':';
        if (!(asAscii ? ReadAscii(f) : ReadRtu(f))) return;
        // The request took its time on the line before the controller acts.
        Pace(start, f.lineLength);

        Fault fault = Fault::None;
        std::vector<uint8_t> reply;
        uint32_t delayMs = 0;
        std::optional<Clock::time_point> lateUntil;
        size_t frameAt = 0;
        {
            std::lock_guard lock(mutex);
            // The place in the log, which differs from index once ClearFrames has run: if it
            // clears 5 frames, the next has index 5 and place 0.
            frameAt = frames.size();
            frames.push_back(f);
            received = index + 1;
            if (onArrival) onArrival(f);
            const size_t occurrence = seen[f.Function()]++;
            if (auto it = frameFaults.find(index); it != frameFaults.end()) fault = it->second;
            // Looked up second, so a fault set for the function wins over one set for the frame
            // index.
            if (auto it = functionFaults.find({f.Function(), occurrence}); it != functionFaults.end())
                fault = it->second;
            // A frame with a wrong check gets no answer, as on a real line.
            if (!f.crcOk) continue;
            // Both exits come after logging and counting, so an unanswered frame still uses up its
            // index and occurrence, along with a fault set for it, even Vanish.
            if (hears && !hears()) continue;
            if (fault == Fault::Exception) {
                // The image is not asked, so a request answered this way changes no memory.
                // Function 0x03 comes back as 0x83, and a frame to another station gets nothing.
                if (f.bytes[0] == image.station) reply = {f.bytes[0], uint8_t(f.bytes[1] | 0x80), 0x04};
            } else {
                // The image works without the CRC. ASCII requests have one to cut off too, since
                // ReadAscii added it.
                const std::vector<uint8_t> request(f.bytes.begin(), f.bytes.end() - 2);
                if (sdoResponder && f.Function() == 0x31) reply = sdoResponder(request);
                if (reply.empty()) reply = image.Answer(request);
            }
            // Runs before LineForm adds the check, so an edited reply still carries a right one. A
            // request without a reply cannot be given one here.
            if (auto it = replyEdits.find(index); it != replyEdits.end() && !reply.empty()) it->second(reply);
            if (auto it = lateReplies.find(index); it != lateReplies.end())
                lateUntil = start + std::chrono::milliseconds(it->second);
            if (auto it = delays.find(f.Function()); it != delays.end()) delayMs = it->second;
            // Replaces the delay of the function, while everyDelay is added later: with 50 for the
            // function, 200 here and 10 for every reply, the wait is 210 ms.
            if (cartridgeDelay > 0 && f.bytes.size() == 8 && f.bytes[1] == 0x6C && f.bytes[2] == 0xFF &&
                f.bytes[3] == 0x04 && !(f.bytes[4] == 0xFF && f.bytes[5] == 0x00))
                delayMs = cartridgeDelay;
        }
        // Ending Run also clears running in the thread's wrapper. The thread stays joinable, so a
        // new Start needs a Stop first.
        if (fault == Fault::Vanish) {
            channel.CloseLink();
            return;
        }
        // The request has already been carried out: with NoReply a write has taken effect and only
        // its answer is lost.
        if (reply.empty() || fault == Fault::NoReply) continue;
        {
            std::unique_lock lock(mutex);
            delayMs += everyDelay;
            if (holding && (holdFunction < 0 || holdFunction == f.Function())) {
                ++heldNow;
                heldChanged.notify_all();
                // Waits in slices because Stop sets its flag without notifying this condition.
                while (holding && !stop)
                    heldChanged.wait_for(lock, std::chrono::milliseconds(kSliceMs));
                // Counted down before the stop test, so that a dropped reply does not stay counted
                // as held.
                --heldNow;
                if (stop) return;
            }
        }
        // Not sliced: Stop waits this delay out.
        if (delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        if (lateUntil) WaitLate(*lateUntil);
        const std::vector<uint8_t> line = LineForm(reply, asAscii, fault);
        {
            std::lock_guard lock(mutex);
            // The log may have been cleared since the frame arrived. Only this thread adds frames,
            // so the log is then empty and the length is dropped, not given to another frame. It
            // is set before sending so that a test that has the reply can read it.
            if (frameAt < frames.size()) frames[frameAt].replyLength = line.size();
        }
        SendPaced(line);
    }
}

FakeController::FakeController(ByteChannel& channel, std::vector<uint16_t> program)
    : m(std::make_unique<Impl>(channel)) {
    for (size_t i = 0; i < program.size(); ++i)
        m->image.SetWord(Area::Program, uint16_t(0x8000 + i), program[i]);
}

// The thread uses the Impl and must be joined before that goes; destroying a joinable std::thread
// ends the program.
FakeController::~FakeController() {
    Stop();
}

void FakeController::SetAscii(bool on) {
    std::lock_guard lock(m->mutex);
    m->ascii = on;
}

// The station and the table entry of the line's port must stay equal. This setter and SetLinePort
// write the station into the table; SetPortStations goes the other way and takes the station from
// it.
void FakeController::SetStation(uint8_t station) {
    std::lock_guard lock(m->mutex);
    m->image.station = station;
    if (m->image.linePort >= 0 && m->image.linePort < 4)
        m->image.portStations[size_t(m->image.linePort)] = station;
}

void FakeController::SetLinePort(int port) {
    std::lock_guard lock(m->mutex);
    m->image.linePort = port;
    if (port >= 0 && port < 4) m->image.portStations[size_t(port)] = m->image.station;
}

void FakeController::SetPortStations(const std::array<uint8_t, 4>& stations) {
    std::lock_guard lock(m->mutex);
    m->image.portStations = stations;
    if (m->image.linePort >= 0 && m->image.linePort < 4)
        m->image.station = stations[size_t(m->image.linePort)];
}

void FakeController::SetFamily(int32_t family) {
    std::lock_guard lock(m->mutex);
    m->image.family = family;
}

// Takes no lock itself, like the three setters after it: SetWord locks, and a std::mutex must not
// be locked twice by one thread.
void FakeController::SetModelCode(uint16_t code) {
    SetWord(Area::Register, 0x6279, code);
}

void FakeController::SetVersion(uint16_t version) {
    SetWord(Area::Register, 0x627A, version);
}

void FakeController::SetFirmware(uint16_t firmware) {
    SetWord(Area::Register, 0x6477, firmware);
}

void FakeController::SetErrorStep(uint16_t step) {
    SetWord(Area::Register, 0x62BC, step);
}

void FakeController::SetLineRate(uint32_t baud) {
    std::lock_guard lock(m->mutex);
    m->baud = baud;
}

void FakeController::DelayReplies(uint8_t function, uint32_t ms) {
    std::lock_guard lock(m->mutex);
    m->delays[function] = ms;
}

void FakeController::DelayEveryReply(uint32_t ms) {
    std::lock_guard lock(m->mutex);
    m->everyDelay = ms;
}

void FakeController::HoldReplies() {
    std::lock_guard lock(m->mutex);
    m->holding = true;
    m->holdFunction = -1;
}

void FakeController::HoldReplies(uint8_t function) {
    std::lock_guard lock(m->mutex);
    m->holding = true;
    m->holdFunction = function;
}

// The notification lets a held reply go at once instead of at the end of its slice.
void FakeController::ReleaseReplies() {
    std::lock_guard lock(m->mutex);
    m->holding = false;
    m->heldChanged.notify_all();
}

bool FakeController::WaitForHeldReply(int timeoutMs) const {
    std::unique_lock lock(m->mutex);
    // The condition is tested first, so a reply already held returns true at once. The test is
    // also needed because ReleaseReplies notifies the same condition.
    return m->heldChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [this] { return m->heldNow > 0; });
}

void FakeController::SetModelAddresses(std::vector<std::pair<uint32_t, uint32_t>> coilSpans,
                                       std::vector<std::pair<uint32_t, uint32_t>> registerSpans) {
    std::lock_guard lock(m->mutex);
    m->image.modelAddressesOnly = true;
    m->image.coilSpans = std::move(coilSpans);
    m->image.registerSpans = std::move(registerSpans);
}

void FakeController::DelayCartridgeCompletion(uint32_t ms) {
    std::lock_guard lock(m->mutex);
    m->cartridgeDelay = ms;
}

void FakeController::SetArrival(std::function<void(const Frame&)> arrived) {
    std::lock_guard lock(m->mutex);
    m->onArrival = std::move(arrived);
}

void FakeController::SetSdoResponder(
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> respond) {
    std::lock_guard lock(m->mutex);
    m->sdoResponder = std::move(respond);
}

void FakeController::SetHearing(std::function<bool()> hears) {
    std::lock_guard lock(m->mutex);
    m->hears = std::move(hears);
}

void FakeController::SetPassword(const std::string& hexText, uint16_t level) {
    std::lock_guard lock(m->mutex);
    // Read as one 32-bit number, so short text is filled with zeros in front: "12AB" is stored as
    // 00 00 12 AB. std::stoul throws on text that does not start with a hex number, before
    // anything is changed.
    const uint32_t value = hexText.empty() ? 0 : uint32_t(std::stoul(hexText, nullptr, 16));
    m->image.password = {uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
    m->image.passwordLevel = hexText.empty() ? 0 : level;
    m->image.unlocked = false;
    m->image.UpdateLevelWord();
}

std::string FakeController::Password() const {
    std::lock_guard lock(m->mutex);
    // The level decides whether there is a password, not the bytes. The text always has 8
    // upper-case digits, so one set as "12ab" reads back as "000012AB".
    if (m->image.passwordLevel == 0) return {};
    char text[9];
    const auto& p = m->image.password;
    std::snprintf(text, sizeof text, "%02X%02X%02X%02X", p[0], p[1], p[2], p[3]);
    return text;
}

void FakeController::SetIdentification(uint8_t subFunction, const std::vector<uint8_t>& code) {
    std::lock_guard lock(m->mutex);
    if (subFunction != 1 || code.size() != 4) return;
    m->image.controllerId = uint32_t(code[0] << 24 | code[1] << 16 | code[2] << 8 | code[3]);
    m->image.hasControllerId = true;
}

std::vector<uint8_t> FakeController::Identification(uint8_t subFunction) const {
    std::lock_guard lock(m->mutex);
    if (subFunction == 4)
        return {uint8_t(m->image.lastProgramIdHigh >> 8), uint8_t(m->image.lastProgramIdHigh)};
    if (subFunction != 1 || !m->image.hasControllerId) return {};
    const uint32_t id = m->image.controllerId;
    return {uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id)};
}

void FakeController::FailFrame(size_t index, Fault fault) {
    std::lock_guard lock(m->mutex);
    m->frameFaults[index] = fault;
}

void FakeController::FailFunction(uint8_t function, size_t occurrence, Fault fault) {
    std::lock_guard lock(m->mutex);
    m->functionFaults[{function, occurrence}] = fault;
}

// Turns the relative position into the absolute occurrence Run looks up: after 7 frames of the
// function, later = 2 is stored as 9. One lock covers reading the count and storing, so no frame
// can be counted in between.
void FakeController::FailFunctionFromNow(uint8_t function, size_t later, Fault fault) {
    std::lock_guard lock(m->mutex);
    const auto it = m->seen.find(function);
    m->functionFaults[{function, (it == m->seen.end() ? 0 : it->second) + later}] = fault;
}

void FakeController::ReplyLate(size_t index, uint32_t ms) {
    std::lock_guard lock(m->mutex);
    m->lateReplies[index] = ms;
}

void FakeController::EditReply(size_t index, std::function<void(std::vector<uint8_t>&)> edit) {
    std::lock_guard lock(m->mutex);
    m->replyEdits[index] = std::move(edit);
}

// Foretells what Run will do with the coming frames, so a change to the faults or delays there
// must be matched here. It takes all of the next count frames to be of this function.
bool FakeController::RepliesWithin(size_t count, uint8_t station, uint8_t function, uint32_t ms,
                                   bool fullLength) const {
    std::lock_guard lock(m->mutex);
    const bool anyStation = function == 0x3A || function == 0x3B || function == 0x11;
    if (station != m->image.station && !anyStation) return false;
    if (m->hears && !m->hears()) return false;
    uint32_t delay = m->everyDelay;
    if (auto it = m->delays.find(function); it != m->delays.end()) delay += it->second;
    // A delay equal to ms already counts as too late. The function alone does not tell a cartridge
    // command from others, so the cartridge delay rules out every 0x6C request.
    if (delay >= ms || (m->cartridgeDelay >= ms && function == 0x6C)) return false;
    // Replies the fake cannot vouch for get the test's own time-out: those of
    // a fake not running, of an SDO responder, and replies a test edits.
    if (!m->running) return false;
    if (m->sdoResponder && function == 0x31) return false;
    // BadCrc, WrongFunction and WrongCount leave the reply at its length, so it counts as coming.
    // An exception or short reply matters only to a reader that waits for the full length.
    const auto withheld = [fullLength](Fault fault) {
        return fault == Fault::NoReply || fault == Fault::Truncated ||
               (fullLength && (fault == Fault::Exception || fault == Fault::ShortData));
    };
    const auto seenIt = m->seen.find(function);
    const size_t occurrence = seenIt == m->seen.end() ? 0 : seenIt->second;
    // received is the index of the next frame: after 12 frames, a count of 2 checks the scripts
    // for 12 and 13.
    for (size_t i = 0; i < count; ++i) {
        if (auto it = m->lateReplies.find(m->received + i); it != m->lateReplies.end() && it->second >= ms)
            return false;
        if (m->replyEdits.count(m->received + i)) return false;
        if (auto it = m->frameFaults.find(m->received + i);
            it != m->frameFaults.end() && withheld(it->second))
            return false;
        if (auto it = m->functionFaults.find({function, occurrence + i});
            it != m->functionFaults.end() && withheld(it->second))
            return false;
    }
    return true;
}

void FakeController::Start() {
    // Does nothing while a thread is unjoined, even one that has ended. Both flags are set before
    // the thread exists, or a Run that ends at once could have its running = false overwritten.
    if (!m->thread.joinable()) {
        m->stop = false;
        m->running = true;
        // A fake whose line vanished replies no more.
        m->thread = std::thread([this] {
            m->Run();
            m->running = false;
        });
    }
}

// The flag must be set before the join, which would otherwise wait for ever. A second call is
// harmless, and Start may follow. It must not come from a callback, as those run on the thread
// being joined.
void FakeController::Stop() {
    m->running = false;
    m->stop = true;
    if (m->thread.joinable()) m->thread.join();
}

uint16_t FakeController::Word(Area area, uint16_t address) const {
    std::lock_guard lock(m->mutex);
    return m->image.Word(area, address);
}

// One lock covers the whole read, so no request can change a word halfway. SetWords locks word by
// word and gives no such promise. Addresses wrap from 0xFFFF to 0.
std::vector<uint16_t> FakeController::Words(Area area, uint16_t address, size_t count) const {
    std::lock_guard lock(m->mutex);
    std::vector<uint16_t> words;
    for (size_t i = 0; i < count; ++i)
        words.push_back(m->image.Word(area, uint16_t(address + i)));
    return words;
}

void FakeController::SetWord(Area area, uint16_t address, uint16_t value) {
    std::lock_guard lock(m->mutex);
    m->image.SetWord(area, address, value);
    // Keeps the level in step with its data word: values above 4 stand for the level plus 4, so 6
    // gives level 2, while 1 to 4 are taken as they are.
    if (area == Area::Data && address == 0xF0EA)
        m->image.passwordLevel = value > 4 ? uint16_t(value - 4) : value;
}

void FakeController::SetWords(Area area, uint16_t address, const std::vector<uint16_t>& values) {
    for (size_t i = 0; i < values.size(); ++i)
        SetWord(area, uint16_t(address + i), values[i]);
}

std::map<uint16_t, uint16_t> FakeController::ProgramMemory() const {
    std::lock_guard lock(m->mutex);
    std::map<uint16_t, uint16_t> memory;
    for (const auto& [address, word] : m->image.programWrites)
        memory[address] = word;
    return memory;
}

FakeController::CamTable FakeController::Cam(size_t table) const {
    std::lock_guard lock(m->mutex);
    return m->image.camTables.at(table);
}

void FakeController::SetCam(size_t table, const CamTable& cam) {
    std::lock_guard lock(m->mutex);
    m->image.camTables.at(table) = cam;
}

void FakeController::SetRunning(bool running) {
    std::lock_guard lock(m->mutex);
    m->image.running = running;
}

// Returned without the lock because the gateway has a mutex of its own. The reference is good only
// as long as the fake lives.
FakeCanGateway& FakeController::CanGateway() {
    return m->image.canGateway;
}

// The run state of the simulated controller, not whether the fake's thread is running.
bool FakeController::Running() const {
    std::lock_guard lock(m->mutex);
    return m->image.running;
}

uint8_t FakeController::Station() const {
    std::lock_guard lock(m->mutex);
    return m->image.station;
}

std::array<uint8_t, 4> FakeController::PortStations() const {
    std::lock_guard lock(m->mutex);
    return m->image.portStations;
}

bool FakeController::Unlocked() const {
    std::lock_guard lock(m->mutex);
    return m->image.unlocked;
}

uint8_t FakeController::TransferMask() const {
    std::lock_guard lock(m->mutex);
    return m->image.transferMask;
}

size_t FakeController::FlashSaves() const {
    std::lock_guard lock(m->mutex);
    return m->image.flashSaves;
}

size_t FakeController::Clears() const {
    std::lock_guard lock(m->mutex);
    return m->image.clears;
}

std::vector<FakeController::Frame> FakeController::Frames() const {
    std::lock_guard lock(m->mutex);
    return m->frames;
}

// Clears the log only. The frame index and the counts per function go on, so faults already
// scripted keep their meaning.
void FakeController::ClearFrames() {
    std::lock_guard lock(m->mutex);
    m->frames.clear();
}

} // namespace qv::test
