// Writing a statement file to the controller and reading the first code
// words of its program back, over the caller's link. The link is reached
// through CSerial's virtual functions only; the library does not link the
// link library.
#include "portwick/CSerial.h"
#include "vorbix/CodeDecoder.h"
#include "vorbix/ModeSerial.h"
#include "vorbix/RandomSource.h"
#include "vorbix/StatementFile.h"
#include "vorbix/TransferFrames.h"
#include "vorbix/Vorbix.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qv::vorbix {

namespace {

constexpr uint16_t kProgramArea = 0x8000;
constexpr uint16_t kHeaderAddress = 0xF000;
constexpr uint16_t kHeaderFlagAddress = 0xF080;
constexpr size_t kHeaderWords = 16;
constexpr size_t kBlockWords = 120;
constexpr uint8_t kReadWords = 4;
constexpr uint16_t kReadCloseValue = 0xFF00;
constexpr size_t kReplyLength = 8;
constexpr size_t kOpenReplyLength = 5;

// One request and its reply; true when the link delivered the reply and it
// echoes the request's function code.
bool Exchange(CSerial& link, const Frame& request, std::vector<uint8_t>& reply, size_t replyLength) {
    reply.assign(replyLength, 0);
    const ErrType e =
        link.CommandSend(request.data(), uint32_t(request.size()), reply.data(), uint32_t(replyLength));
    return e == eErrNone && reply[1] == request[1];
}

void InitLinkWhenClosed(CSerial& link) {
    if (!link.IsOpen()) link.InitComm(std::string("COM1"), 19200, 8, 0, 2.0f, 2048, 2048);
}

// Transfer open: three random bytes whose AND of the first two, never zero,
// is the mask of this transfer.
bool OpenTransfer(CSerial& link, uint8_t& mask) {
    uint8_t r1, r2, r3;
    do {
        r1 = RandomByte();
        r2 = RandomByte();
        r3 = RandomByte();
    } while ((r1 & r2) == 0);
    mask = uint8_t(r1 & r2);
    std::vector<uint8_t> reply;
    return Exchange(link, MakeTransferOpenFrame(r1, r2, r3), reply, kOpenReplyLength);
}

bool CloseTransfer(CSerial& link, uint16_t value) {
    std::vector<uint8_t> reply;
    return Exchange(link, MakeTransferCloseFrame(value), reply, kReplyLength);
}

bool DataWrite(CSerial& link, uint16_t address, const uint8_t* data, uint8_t words) {
    std::vector<uint8_t> reply;
    return Exchange(link, MakeDataWriteFrame(address, data, words), reply, kReplyLength);
}

// The program header: 0x80, the word count, "main", then zeros.
std::vector<uint8_t> ProgramHeader(size_t words) {
    std::vector<uint8_t> h(2 * kHeaderWords, 0);
    h[0] = 0x80;
    h[1] = uint8_t(words >> 8);
    h[2] = uint8_t(words & 0xFF);
    std::memcpy(&h[3], "main", 4);
    return h;
}

int32_t WriteProgram(CSerial& link, std::vector<uint8_t>& code) {
    const size_t words = code.size() / 2;
    const uint8_t flag[2] = {0x01, 0x00};
    if (!DataWrite(link, kHeaderFlagAddress, flag, 1)) return 0;
    const std::vector<uint8_t> header = ProgramHeader(words);
    if (!DataWrite(link, kHeaderAddress, header.data(), kHeaderWords)) return 0;
    if (words == 0) return 1;
    uint8_t mask = 0;
    if (!OpenTransfer(link, mask)) return 0;
    for (uint8_t& b : code)
        b ^= mask;
    std::vector<uint8_t> reply;
    for (size_t first = 0; first < words; first += kBlockWords) {
        const uint8_t n = uint8_t(std::min(kBlockWords, words - first));
        const Frame f = MakeProgramWriteFrame(uint16_t(kProgramArea + first), &code[2 * first], n);
        if (!Exchange(link, f, reply, kReplyLength) || reply[5] != n) return 0;
    }
    return CloseTransfer(link, uint16_t(words)) ? 1 : 0;
}

// Writes the statements of the unmasked code words, one line each, ended by
// CR LF. A word that cannot start a statement and a statement that does not
// decode (one that runs past the words read among them) write no line; they
// make the result false, as does a file that cannot be written.
bool WriteStatements(const char* path, const uint8_t* code, int32_t words) {
    // Created when missing and truncated, so no earlier content survives.
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "wb"), &std::fclose);
    if (!f) return false;
    bool ok = true;
    for (int32_t p = 0; p < words;) {
        char text[200] = {};
        int32_t result = 0;
        const int32_t n = DecodeNextStatement(code + 2 * p, words - p, text, result);
        if (n == 0 || result != 0) {
            ok = false;
            p += n == 0 ? 1 : n;
            continue;
        }
        ok = std::fputs(text, f.get()) >= 0 && std::fputs("\r\n", f.get()) >= 0 && ok;
        p += n;
    }
    return std::fclose(f.release()) == 0 && ok;
}

int32_t ReadProgram(const char* path, CSerial& link) {
    uint8_t mask = 0;
    if (!OpenTransfer(link, mask)) return 0;
    std::vector<uint8_t> reply;
    if (!Exchange(link, MakeProgramReadFrame(kProgramArea, kReadWords), reply, 3 + 2 * kReadWords + 2))
        return 0;
    uint8_t code[2 * kReadWords];
    for (size_t i = 0; i < sizeof code; ++i)
        code[i] = uint8_t(reply[3 + i] ^ mask);
    const bool written = WriteStatements(path, code, kReadWords);
    // The transfer is closed whether or not every word decoded and the file
    // could be written.
    const bool closed = CloseTransfer(link, kReadCloseValue);
    return written && closed ? 1 : 0;
}

} // namespace

} // namespace qv::vorbix

using namespace qv::vorbix;

extern "C" {

VORBIX_API int32_t WriteProToPLC(const char* fileName, VorbixLink* link) {
    if (link == nullptr) return 0;
    InitLinkWhenClosed(*link);
    // The whole file is encoded before the first frame: a file that is too
    // large, a refused statement or a program that is too long sends nothing.
    std::vector<uint8_t> code;
    switch (BuildProgramCode(fileName, CurrentMode(), code)) {
    case ProgramFileStatus::Ok:
        return WriteProgram(*link, code);
    case ProgramFileStatus::BlankStatement:
        return -3;
    default:
        return 0;
    }
}

VORBIX_API int32_t ReadProFromPLC(const char* fileName, VorbixLink* link) {
    if (link == nullptr || fileName == nullptr) return 0;
    InitLinkWhenClosed(*link);
    return ReadProgram(fileName, *link);
}

} // extern "C"
