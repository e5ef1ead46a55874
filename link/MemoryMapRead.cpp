/*
 * Reads a controller's contents by request and reply and saves the bytes as one map image.
 * ReadMemoryMap fetches the version and model words first, then runs the four parts in a fixed
 * order. The parts share the image, the progress display and the document's error text, through
 * which a failing part hands back its reason. Each part passes the link and password checks in
 * StartPart, then sends its reads through one MapExchange and takes the data from the fourth reply
 * byte on. Program code is placed from a fixed offset in the image, while the other data is
 * appended as it is read.
 */
#include "link/MemoryMapRead.h"
#include "link/FunctionCodes.h"

#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/MaskedTransfer.h"
#include "link/MemoryMapDecoding.h"
#include "link/MemoryMapImage.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ProgramReadTransfer.h"
#include "link/ReplyAcceptance.h"
#include "link/ReplyCrc.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kParametersFailedText = 61541;
constexpr int32_t kProgramsFailedText = 61538;
constexpr int32_t kCommentsFailedText = 61539;
constexpr int32_t kInvalidSizeText = 62715;
constexpr int32_t kModelFailedText = 62731;
constexpr int32_t kCannotSaveText = 62702;
constexpr int32_t kParametersCaption = 61553;
constexpr int32_t kProgramsCaption = 61551;
constexpr int32_t kCommentsCaption = 61552;
constexpr int32_t kDeviceMemoryCaption = 62815;

constexpr uint8_t kProgramRead = 0x66;
constexpr uint8_t kMemoryMapReadRegisterRead = 0x03;
constexpr uint8_t kCoilRead = 0x01;
constexpr uint16_t kMemoryMapReadModelRegister = 0x6279;
constexpr uint16_t kCommentCountAddress = 0xF081;
constexpr uint16_t kCommentAreaAddress = 0xF082;
constexpr uint16_t kLatchRangesAddress = 0xF084;
constexpr uint16_t kModuleListAddress = 0xF0B0;
constexpr uint16_t kTableCountAddress = 0xF08E;
constexpr uint16_t kTableHeadersAddress = 0xF090;
constexpr uint16_t kAnalogueBlockRegister = 0x6378;
constexpr uint16_t kIoEndRegisters = 0x62E6;
constexpr uint16_t kCheckCoils = 0x1001;
// Length of one comment in the controller, so each takes 20 bytes in a reply and in the image.
constexpr int32_t kCommentWords = 10;

// One part's exchanges with the controller.
class MapExchange {
public:
    MapExchange(ProjectDocument& document, OnlineState& online, CPlcLink& link)
        : m_doc(document), m_online(online), m_link(link) {}

    // Reads words words (or registers, or coils) at address with function
    // into reply, which receives replyLength bytes. refusedText: the text of
    // a reply with a wrong function byte (0 keeps the part's text).
    bool Read(uint8_t function, uint16_t address, int32_t words, std::vector<uint8_t>& reply,
              uint32_t replyLength, int32_t refusedText = kMsgTransferComm) {
        uint8_t request[kShortFrameLength] = {};
        const auto high = uint8_t(address >> 8);
        const auto low = uint8_t(address);
        uint16_t length = 0;
        switch (function) {
        case kDataRead:
            length = BuildDataReadFrame(m_online.station, words, request, high, low);
            break;
        case kProgramRead:
            length = BuildProgramReadFrame(m_online.station, words, request, high, low);
            break;
        case kMemoryMapReadRegisterRead:
            length = MakeReadRegsFrame(m_online.station, words, request, high, low);
            break;
        // Any other function, here the coil read, gets the plain Modbus request: station,
        // function, then address and count with the high byte first. Two coils at 0x1001 give 01
        // 10 01 00 02 after the station byte, and the CRC fills the last two bytes.
        default:
            request[0] = m_online.station;
            request[1] = function;
            request[2] = high;
            request[3] = low;
            request[4] = uint8_t(words >> 8);
            request[5] = uint8_t(words);
            AppendFrameCrc(request, 6);
            length = kShortFrameLength;
            break;
        }
        // The buffer is cleared and resized for every exchange, so no bytes of an earlier reply
        // remain. Pointers taken into the previous reply must not be used after this. Callers size
        // it as the data plus 5 bytes: station, function and byte count in front, the CRC behind.
        reply.assign(replyLength, 0);
        return TransferExchange(m_doc, m_link, request, length, reply.data(), replyLength, function,
                                refusedText);
    }

private:
    ProjectDocument& m_doc;
    OnlineState& m_online;
    // Not owned: the part's shared_ptr from StartPart must outlive the exchange.
    CPlcLink& m_link;
};

// The first steps of every part: the link, the part's own failure text and
// the password gate. Null when the part cannot start.
std::shared_ptr<CPlcLink> StartPart(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                                    int32_t failedText) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return nullptr;
    // Set before the gate and the first exchange, so that the part has a reason of its own in
    // place when a later step leaves the text alone.
    if (failedText != 0) SetTransferError(document, failedText);
    if (!PassPasswordGate(document, online, prompt, kReadCancelledText)) return nullptr;
    return link;
}

// Makes only the last folder of the path, so its parent must exist. A path that is already there
// counts as success.
bool MakeFolder(const std::string& path) {
    return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

} // namespace

int32_t MemMapReadParameters(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                             TransferProgress& progress, MemoryMapImage& image) {
    const std::shared_ptr<CPlcLink> link = StartPart(document, online, prompt, kParametersFailedText);
    if (!link) return 0;
    MapExchange exchange(document, online, *link);
    std::vector<uint8_t> reply;
    progress.Start(3, kParametersCaption);

    // A refused first reply ends the part without a message.
    if (!exchange.Read(kDataRead, kCommentAreaAddress, 1, reply, 7, 0)) {
        // The first read passes 0 as its refused text, so a refusal leaves the part's own text in
        // place. Finding that text here therefore means a refusal, and clearing it makes
        // ReadMemoryMap add no message. A different text, such as that of a failed link, is kept
        // and shown.
        if (TransferErrorText(document) == ResourceString(kParametersFailedText))
            SetTransferErrorText(document, {});
        return 0;
    }
    image.Append(reply.data() + 3, 2);
    progress.SetPosition(1);
    if (!exchange.Read(kDataRead, kLatchRangesAddress, 10, reply, 25)) return 0;
    image.Append(reply.data() + 3, 20);
    progress.SetPosition(2);
    if (!exchange.Read(kDataRead, kModuleListAddress, 32, reply, 69)) return 0;
    // Decoded before the next read, which overwrites the reply. The result also tells whether the
    // coil read further down is needed.
    const ModuleField modules = DecodeModuleField(reply.data() + 3);
    image.Append(modules.bytes.data(), modules.bytes.size());
    progress.SetPosition(3);
    if (!exchange.Read(kMemoryMapReadRegisterRead, kAnalogueBlockRegister, 24, reply, 53)) return 0;
    const std::array<uint8_t, 48> block = ArrangeAnalogueBlock(reply.data() + 3);
    image.Append(block.data(), block.size());
    // Only the success of this read counts; its data does not go into the image. The two coils fit
    // in one data byte, hence a reply of 6 bytes.
    if (!modules.analogue && !exchange.Read(kCoilRead, kCheckCoils, 2, reply, 6)) return 0;

    // The version is read again here because the part gets no version from its caller; together
    // with the model family it decides whether the I/O end registers can be asked for.
    if (!exchange.Read(kMemoryMapReadRegisterRead, kVersionRegister, 1, reply, 7)) return 0;
    const int32_t version = ReplyWord(reply.data(), 0);
    if (!HasIoEndRegisters(online.ModelFamily(), version)) {
        // Stands in for the two registers, 4 bytes, so that the data after it keeps the same place
        // in the image for every model.
        image.AppendZeros(4);
        return 1;
    }
    if (!exchange.Read(kMemoryMapReadRegisterRead, kIoEndRegisters, 2, reply, 9)) return 0;
    image.Append(reply.data() + 3, 4);
    return 1;
}

int32_t MemMapReadPrograms(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                           TransferProgress& progress, MemoryMapImage& image) {
    const std::shared_ptr<CPlcLink> link = StartPart(document, online, prompt, kProgramsFailedText);
    if (!link) return 0;
    MapExchange exchange(document, online, *link);
    std::vector<uint8_t> reply;

    if (!exchange.Read(kDataRead, kProgramCountAddress, 1, reply, 7)) return 0;
    image.Append(reply.data() + 3, 2);
    const MemoryMapProgramCount count = DecodeMemoryMapProgramCount(ReplyWord(reply.data(), 0));
    // The count word is already in the image at this point and stays there when the count is
    // refused.
    if (count.refusal != 0) {
        SetTransferError(document, count.refusal);
        return 0;
    }
    // Every program gets an equal share of the bar whatever its size: kHeaderProgress of it for
    // the header, the rest for the code.
    progress.Start(kProgressPerProgram * count.programs, kProgramsCaption);
    // Must come before the first header read; the matching close follows after the last program.
    if (!OpenMaskedTransfer(document, online, true)) return 0;

    const int32_t block = ProgramReadBlockWords(online.ModelFamily());
    // Counts words, while codePosition counts bytes in the image. After programs of 300 and 200
    // words it stands at 500, and codePosition has moved on by 1000.
    int32_t offsetWords = 0; // from 0x8000
    size_t codePosition = kMemoryMapCodeOffset;
    for (int32_t i = 0; i < count.programs; ++i) {
        if (!exchange.Read(kDataRead, ProgramHeaderAddress(i), kProgramHeaderWords, reply,
                           2 * kProgramHeaderWords + 5))
            return 0;
        // Points into the shared reply buffer, so everything needed from the header is taken
        // before the first code block is read.
        const uint8_t* record = reply.data() + 3;
        // The size is held high byte first: 0x01 and 0x2C give 300 words. Only these two bytes go
        // into the image before the size is checked.
        const int32_t words = record[1] << 8 | record[2];
        image.Append(record + 1, 2);
        if (words > document.programCapacity) {
            SetTransferError(document, kInvalidSizeText);
            return 0;
        }
        // The programs lie one after another in the program area; one that
        // would run past its end is not read.
        if (!ProgramFitsArea(offsetWords, words)) {
            SetTransferError(document, kProgramsFailedText);
            return 0;
        }
        const std::array<uint8_t, 6> protection = ProgramProtectionBytes(record);
        image.Append(protection.data(), protection.size());
        progress.SetPosition(kProgressPerProgram * i + kHeaderProgress);

        // The program is gathered whole before it enters the image, so a read that fails halfway
        // leaves none of its code there. A size of 0 skips the loop, which also keeps the division
        // by words from meeting zero.
        std::vector<uint8_t> code(2 * size_t(words), 0);
        for (int32_t done = 0; done < words;) {
            // The last block is cut to what is left: with blocks of 100 words, a program of 250 is
            // read as 100, 100 and 50.
            const int32_t n = std::min(block, words - done);
            if (!exchange.Read(kProgramRead, uint16_t(kProgramArea + offsetWords + done), n, reply,
                               2 * uint32_t(n) + 5))
                return 0;
            std::copy_n(reply.begin() + 3, 2 * size_t(n), code.begin() + 2 * std::ptrdiff_t(done));
            done += n;
            // Multiplied before dividing, because done / words in whole numbers would stay 0 until
            // the last block. With 90 steps for the code, 50 of 200 words give 22.
            progress.SetPosition(kProgressPerProgram * i + kHeaderProgress +
                                 (kProgressPerProgram - kHeaderProgress) * done / words);
        }
        // Applied once over the whole program, after its last block, rather than block by block.
        MaskCodeWords(code.data(), words, document.transferMask);
        image.PutAt(codePosition, code.data(), code.size());
        codePosition += code.size();
        offsetWords += words;
        progress.SetPosition(kProgressPerProgram * (i + 1));
    }
    // Ends the image right behind the last program's code; with no programs that is
    // kMemoryMapCodeOffset itself.
    image.SetLength(codePosition);
    if (!CloseMaskedTransfer(document, online, kReadCloseValue)) {
        SetTransferError(document, kMsgTransferComm);
        return 0;
    }
    return 1;
}

int32_t MemMapReadComments(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                           TransferProgress& progress, MemoryMapImage& image) {
    const std::shared_ptr<CPlcLink> link = StartPart(document, online, prompt, kCommentsFailedText);
    if (!link) return 0;
    MapExchange exchange(document, online, *link);
    std::vector<uint8_t> reply;

    if (!exchange.Read(kDataRead, kCommentCountAddress, 1, reply, 7)) return 0;
    image.Append(reply.data() + 3, 2);
    const int32_t count = MemoryMapCommentCount(ReplyWord(reply.data(), 0), online.ModelFamily());
    progress.Start(count, kCommentsCaption);
    if (!exchange.Read(kDataRead, kCommentAreaAddress, 1, reply, 7)) return 0;
    // The parameters part stores this same word as well; here it follows the comment count.
    image.Append(reply.data() + 3, 2);
    const int32_t areaWords = ReplyWord(reply.data(), 0);

    // The comment area sits at the top of the program area; an area larger
    // than the capacity, or comments that run past the program area, are
    // not read.
    const int32_t start = CommentAreaStart(document.programCapacity, areaWords);
    // start is an address, while ProgramFitsArea takes an offset within the program area, hence
    // the subtraction. The negative case is tested first and never reaches it.
    if (start < 0 || !ProgramFitsArea(start - kProgramArea, kCommentWords * count)) {
        SetTransferError(document, kCommentsFailedText);
        return 0;
    }
    // Only whole comments are asked for, so none is split over two replies: a block of 64 words
    // would carry 6 comments, 60 words in a reply of 125 bytes. The loop below moves on only if
    // this is at least 1.
    const int32_t perBlock = ProgramReadBlockWords(online.ModelFamily()) / kCommentWords;
    for (int32_t done = 0; done < count;) {
        const int32_t n = std::min(perBlock, count - done);
        const int32_t words = kCommentWords * n;
        if (!exchange.Read(kDataRead, uint16_t(start + kCommentWords * done), words, reply,
                           2 * uint32_t(words) + 5))
            return 0;
        image.Append(reply.data() + 3, 2 * size_t(words));
        done += n;
        progress.SetPosition(done);
    }
    return 1;
}

int32_t MemMapReadDeviceMemory(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                               TransferProgress& progress, MemoryMapImage& image) {
    const std::shared_ptr<CPlcLink> link = StartPart(document, online, prompt, kMsgTransferComm);
    if (!link) return 0;
    MapExchange exchange(document, online, *link);
    std::vector<uint8_t> reply;

    if (!exchange.Read(kDataRead, kTableCountAddress, 1, reply, 7)) return 0;
    image.Append(reply.data() + 3, 2);
    const int32_t count = MemoryMapTableCount(ReplyWord(reply.data(), 0));
    progress.Start(count, kDeviceMemoryCaption);
    for (int32_t j = 0; j < count; ++j) {
        // Headers lie 8 words apart, so the third one (j = 2) is at 0xF0A0. Of the 16 data bytes
        // received, only the first 5 are kept.
        if (!exchange.Read(kDataRead, uint16_t(kTableHeadersAddress + 8 * j), 8, reply, 21)) return 0;
        image.Append(reply.data() + 3, 5);
        progress.SetPosition(j + 1);
    }
    return 1;
}

MemoryMapReadResult ReadMemoryMap(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                                  TransferProgress& progress, const std::string& dataFolder) {
    MemoryMapReadResult result;
    MemoryMapImage image;
    // Adds the final message and returns a copy of the result, with written still false. keepText
    // takes the reason already in the document; otherwise text names the string to load.
    const auto fail = [&](bool keepText, int32_t text) {
        result.messages.push_back(keepText ? TransferErrorText(document) : ResourceString(text));
        return result;
    };

    SetTransferError(document, kMsgTransferComm);
    const RegisterReading version = ReadControllerRegister(document, online, kVersionRegister);
    if (version.linkFailed) return fail(true, 0);
    if (version.value < 0) return fail(false, kMsgTransferComm);
    const RegisterReading model = ReadControllerRegister(document, online, kMemoryMapReadModelRegister);
    if (model.linkFailed) return fail(true, 0);
    if (model.value < 0) return fail(false, kModelFailedText);
    // These two words open the image, so they are added only once both reads have succeeded.
    image.AppendWord(uint16_t(version.value));
    image.AppendWord(uint16_t(model.value));

    using Part =
        int32_t (*)(ProjectDocument&, OnlineState&, TransferPrompt&, TransferProgress&, MemoryMapImage&);
    // The order of this list is the order of the data in the image. A part that returns 0 with an
    // empty error text ends silently, and the next one runs in either case.
    for (Part part : {MemMapReadParameters, MemMapReadPrograms, MemMapReadComments, MemMapReadDeviceMemory}) {
        if (!part(document, online, prompt, progress, image) && !TransferErrorText(document).empty())
            result.messages.push_back(TransferErrorText(document));
    }

    const std::string folder = dataFolder + "/temp";
    if (!MakeFolder(folder) || !image.WriteFile(folder + "/Mem.map")) return fail(false, kCannotSaveText);
    // Says only that the file exists; messages may still hold the reasons of parts that failed.
    result.written = true;
    return result;
}

} // namespace qv
