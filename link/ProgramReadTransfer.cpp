/*
 * Reads the controller's programs over the link and puts them in place of the project's own. After
 * the password gate the old programs are removed, the count word is checked against the
 * controller's limit, and a masked transfer is opened. For each program the directory record comes
 * first, because it gives the code length; then the words are read, unmasked, decoded into
 * statements, rebuilt and appended. The record and code reads are free functions that need no
 * ProgramReader, and the names are decoded at the end, even after a partial read.
 */
#include "link/ProgramReadTransfer.h"
#include "link/FunctionCodes.h"

#include "compile/CBooleanToFBD.h"
#include "compile/CBooleanToLadder.h"
#include "core/il/CBooleanProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "document/ProjectDocument.h"
#include "link/ControllerReadTexts.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkResultMessages.h"
#include "link/MaskedTransfer.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ProgramRebuild.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <string>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kReadFailedText = 61538;
constexpr int32_t kProgramReadTransferInvalidSizeText = 62715;
constexpr int32_t kBadCodeText = 61493;
constexpr uint8_t kProgramReadTransferProgramRead = 0x66;

// Keeps the reading position across programs. The directory record gives a length but no start
// address, so the programs must be read in order, each with its full length, for the next one to
// start at the right word.
class ProgramReader {
public:
    ProgramReader(ProjectDocument& document, OnlineState& online, CPlcLink& link, TransferProgress& progress)
        : m_doc(document), m_online(online), m_link(link), m_progress(progress),
          m_work(2 * size_t(kCodeImageWords), 0) {}

    // The program count the controller's count word gives, or -1 (error text set).
    int32_t ReadProgramCount() {
        uint16_t word = 0;
        if (!ReadProgramCountWord(m_doc, m_link, m_online.station, word)) return -1;
        const DecodedProgramCount count = DecodeProgramCount(word);
        if (count.refusal != 0) {
            // The refusal code doubles as the number of the message shown.
            SetTransferError(m_doc, count.refusal);
            return -1;
        }
        return count.programs;
    }

    // Leaves header unchanged when the exchange fails.
    bool ReadHeader(int32_t position, ProgramHeader& header) {
        uint8_t record[2 * kProgramHeaderWords] = {};
        if (!ReadProgramDirectoryRecord(m_doc, m_link, m_online.station, position, record)) return false;
        header = UnpackProgramHeader(record);
        return true;
    }

    // Reads the program's words into the work area from the cursor on.
    bool ReadCode(int32_t position, int32_t words) {
        // The callback runs only after a piece has been read, so a program of zero words never
        // divides by words. Halfway through the program at position 2, progress stands at 2 * 1000
        // + 50 + 950 / 2 = 2525.
        return ReadProgramCodePieces(
            m_doc, m_link, m_online.station, ProgramReadBlockWords(m_online.ModelFamily()), m_address, words,
            WorkAt(WorkOffset()), m_progress, kReadFailedText, [&](int32_t done, int32_t, int32_t) {
                m_progress.SetPosition(position * kProgressPerProgram + kHeaderProgress +
                                       (kProgressPerProgram - kHeaderProgress) * done / words);
            });
    }

    // Offsets count words while the buffer holds bytes, two for each word.
    uint8_t* WorkAt(int32_t offset) { return m_work.data() + 2 * size_t(offset); }
    int32_t WorkOffset() const { return int32_t(m_address - kProgramArea); }

private:
    ProjectDocument& m_doc;
    OnlineState& m_online;
    CPlcLink& m_link;
    TransferProgress& m_progress;
    // Sized once for a full code image and not grown later; the caller's room check keeps the
    // reads inside it.
    std::vector<uint8_t> m_work;
    // Word address of the next piece; ReadProgramCodePieces moves it on through a reference.
    uint32_t m_address = kProgramArea;
};

} // namespace

bool ReadProgramCountWord(ProjectDocument& document, CPlcLink& link, uint8_t station, uint16_t& word) {
    uint8_t request[kShortFrameLength];
    const uint16_t length =
        BuildDataReadFrame(station, 1, request, kProgramCountAddress >> 8, kProgramCountAddress & 0xFF);
    // Three bytes stand before the data and two after it, so one word makes a reply of 7 bytes.
    // The directory record's 32 data bytes make 37 in the same way.
    uint8_t reply[7] = {};
    if (!TransferExchange(document, link, request, length, reply, sizeof reply, kDataRead)) return false;
    word = ReplyWord(reply, 0);
    return true;
}

bool ReadProgramDirectoryRecord(ProjectDocument& document, CPlcLink& link, uint8_t station, int32_t position,
                                uint8_t* record) {
    const uint16_t address = ProgramHeaderAddress(position);
    uint8_t request[kShortFrameLength];
    const uint16_t length =
        BuildDataReadFrame(station, kProgramHeaderWords, request, address >> 8, address & 0xFF);
    uint8_t reply[2 * kProgramHeaderWords + 5] = {};
    if (!TransferExchange(document, link, request, length, reply, sizeof reply, kDataRead)) return false;
    std::copy_n(reply + 3, 2 * kProgramHeaderWords, record);
    return true;
}

bool ReadProgramCodePieces(ProjectDocument& document, CPlcLink& link, uint8_t station, int32_t block,
                           uint32_t& address, int32_t words, uint8_t* code, const TransferProgress& progress,
                           int32_t cancelText, const ProgramPieceRead& pieceRead) {
    // Sized for a full piece, block words, and used again for the shorter last one.
    std::vector<uint8_t> reply(2 * size_t(block) + 5);
    // With block 64 and 150 words the pieces are 64, 64 and 22. The block must be positive, or
    // done would never reach words; zero words succeed without an exchange.
    for (int32_t done = 0, piece = 0; done < words; ++piece) {
        if (TransferCancelled(document, progress, cancelText)) return false;
        const int32_t count = std::min(block, words - done);
        uint8_t request[kShortFrameLength];
        const uint16_t length =
            BuildProgramReadFrame(station, count, request, uint8_t(address >> 8), uint8_t(address));
        std::fill(reply.begin(), reply.end(), 0);
        if (!TransferExchange(document, link, request, length, reply.data(), 2 * uint32_t(count) + 5,
                              kProgramReadTransferProgramRead))
            return false;
        std::copy_n(reply.begin() + 3, 2 * size_t(count), code + 2 * size_t(done));
        // Moves on only after a good exchange, so after a failure address still points at the
        // piece that was not read.
        address += uint32_t(count);
        done += count;
        if (pieceRead) pieceRead(done, piece, count);
    }
    return true;
}

namespace {

void RemoveAllPrograms(ProjectDocument& document) {
    // Deletes from the back, so the index of the last program is worked out anew each time until
    // the list is empty.
    while (!document.programs.empty())
        document.DeleteProgram(int32_t(document.programs.size()) - 1);
    document.activeProgramIndex = -1;
}

// Appends the rebuilt program under its name; an IL program goes into the
// document's own IL program object, which reaches the comment stores.
// The program goes into the project with its name decoded in the project's
// code page, never as the controller's bytes: the window may show it before
// the read's texts all decide their code page (ControllerReadTexts.h).
void AppendProgram(ProjectDocument& document, RebuiltProgram rebuilt, const ProgramHeader& header,
                   int32_t position) {
    const std::string name = DecodeText(header.name, document.textCodePage);
    if (rebuilt.kind == ProgramKind::IL) {
        document.AddProgram(position, name, ProgramKind::IL);
        // Only the statements move over; the program object that AddProgram made stays in the
        // document.
        document.programs.back().program->m_steps = std::move(rebuilt.program->m_steps);
    } else {
        document.EnsureCommentStores();
        document.programs.push_back({rebuilt.kind, std::move(rebuilt.program), name, position});
    }
    // Both branches have put the new program last, so the password and the position are set here
    // for either kind.
    ProgramEntry& entry = document.programs.back();
    if (header.hasPassword) {
        entry.program->m_passwordState = 1;
        entry.program->m_password = header.password;
    }
    entry.position = position;
}

} // namespace

namespace {

// 'replaced' tells that the project's programs gave way to those read;
// 'namesRead' holds their names in the controller's bytes.
int32_t ReadProgramsReplacing(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                              TransferProgress& progress, bool& replaced,
                              std::vector<std::string>& namesRead) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    // Set in advance as the reason for the steps that follow; the cancel test below passes 0 and
    // so leaves this text standing.
    SetTransferError(document, kReadFailedText);
    if (TransferCancelled(document, progress, 0)) return 0;
    const int32_t level = ReadPasswordLevel(document, online);
    // A controller that refuses these reads is taken as old (-1); a link
    // failure ends the read. An unreadable level ends it at the gate.
    RegisterReading firmware, version;
    if (level != -1) {
        firmware = ReadControllerRegister(document, online, kFirmwareRegister);
        if (firmware.linkFailed) return 0;
        version = ReadControllerRegister(document, online, kVersionRegister);
        if (version.linkFailed) return 0;
    }
    if (!RunPasswordGate(document, online, prompt, level, kReadCancelledText)) return 0;

    // Comes after the password gate, so a refused or cancelled password leaves the project's
    // programs as they were. From here on a failure can leave the project with fewer programs or
    // none.
    RemoveAllPrograms(document);
    replaced = true;
    ProgramReader reader(document, online, *link, progress);
    // An accepted count is at least 1, because DecodeProgramCount refuses the words that hold no
    // program. The activation at the end depends on this.
    const int32_t count = reader.ReadProgramCount();
    if (count < 0) return 0;
    const int32_t limit = ControllerProgramLimit(online.ModelFamily(), version.value, firmware.value);
    if (count > limit) {
        SetTransferErrorText(document, TooManyProgramsText(limit));
        return 0;
    }
    progress.Start(count * kProgressPerProgram, kReadProgramCaption);

    if (TransferCancelled(document, progress, kReadFailedText)) return 0;
    if (!OpenMaskedTransfer(document, online, true)) return 0;
    // The programs lie one after another; together they must fit the
    // program capacity and the work area.
    const int32_t room = std::min(document.programCapacity, kCodeImageWords);
    // Stays 0 when no record is marked active; when several are, the last one wins.
    int32_t activeIndex = 0;
    CBooleanToFBD fbdConverter;
    for (int32_t i = 0; i < count; ++i) {
        if (TransferCancelled(document, progress, kReadFailedText)) return 0;
        ProgramHeader header;
        if (!reader.ReadHeader(i, header)) return 0;
        // Taken before ReadCode, which moves the offset to the end of this program.
        const int32_t start = reader.WorkOffset();
        // Checked before the code is read, since the length comes from the controller and ReadCode
        // writes straight into the work area. With room for 8000 words and a start of 7900, 100
        // words pass and 101 are refused.
        if (header.codeWords > room - start) {
            SetTransferError(document, kProgramReadTransferInvalidSizeText);
            return 0;
        }
        if (header.active) activeIndex = i;
        progress.SetPosition(i * kProgressPerProgram + kHeaderProgress);
        if (!reader.ReadCode(i, header.codeWords)) return 0;
        // Works in place on this program's words alone; decoding needs them unmasked, and masking
        // them twice could spoil them.
        MaskCodeWords(reader.WorkAt(start), header.codeWords, document.transferMask);
        std::vector<TextEntry> statements;
        if (!DecodeProgramCode(reader.WorkAt(start), header.codeWords, statements)) {
            SetTransferError(document, kBadCodeText);
            return 0;
        }
        // Stored in the controller's bytes and in program order, next to the append, so that each
        // name has its program even if a later read fails.
        namesRead.push_back(header.name);
        AppendProgram(
            document,
            RebuildProgram(std::move(statements), header.kind, document.GetLadderBuilder(), fbdConverter,
                           [&document](const std::vector<TextEntry>& steps) -> std::unique_ptr<CProgramUnit> {
                               return document.ConvertStatementsToSfc(steps);
                           }),
            header, i);
        progress.SetPosition((i + 1) * kProgressPerProgram);
    }
    if (TransferCancelled(document, progress, kReadFailedText)) return 0;
    if (!CloseMaskedTransfer(document, online, kReadCloseValue)) return 0;
    // Waits until the transfer has been closed, so a failed read activates nothing here.
    document.ActivateProgram(activeIndex);
    return 1;
}

} // namespace

int32_t ReadProgramsFromPlc(ProjectDocument& document, OnlineState& online, TransferPrompt& prompt,
                            TransferProgress& progress, ControllerReadTexts* together) {
    bool replaced = false;
    std::vector<std::string> namesRead;
    const int32_t result = ReadProgramsReplacing(document, online, prompt, progress, replaced, namesRead);
    // The old programs are still in place, so there are no names to decode.
    if (!replaced) return result;
    ControllerReadTexts alone;
    ControllerReadTexts& texts = together ? *together : alone;
    texts.programNames = std::move(namesRead);
    // With together given, the names are only handed over and the decoding is left to the caller,
    // who can decide on one code page for all the texts.
    if (!together) DecodeControllerTexts(document, alone);
    return result;
}

} // namespace qv
