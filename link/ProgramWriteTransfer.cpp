/*
 * Runs a program write as one straight sequence in Write: every step returns 0 at the first
 * failure, and nothing already sent is rolled back. Checks and the compiled plan come first; after
 * them go the directory records, the masked code blocks and the count word, each sent through
 * ProgramWriter. The family decides the order at the end: families 0 and 1 zero the count first
 * and write the real one after the masked transfer is closed, the others write count and password
 * before closing. The document carries shared state throughout, namely the error text and the
 * transfer mask.
 */
#include "link/ProgramWriteTransfer.h"
#include "link/FunctionCodes.h"

#include "core/services/ResourceStrings.h"
#include "document/ModelFitnessChecks.h"
#include "document/ProjectDocument.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/LinkMutex.h"
#include "link/LinkResultMessages.h"
#include "link/MaskedTransfer.h"
#include "link/OnlineState.h"
#include "link/PasswordGate.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramWritePlan.h"
#include "link/ReplyAcceptance.h"
#include "link/ReplyCrc.h"
#include "link/StatusPaneTexts.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

namespace {

constexpr int32_t kNoProgramsText = 61515;
constexpr int32_t kWriteFailedText = 61536;
constexpr int32_t kOldDevicesText = 62907;
constexpr int32_t kSetPasswordFailedText = 62726;
constexpr int32_t kVersionLabel = 62770;
constexpr int32_t kWriteNamesCaption = 61550;
constexpr int32_t kWriteProgramCaption = 61547;

constexpr uint8_t kProgramWrite = 0x65;
constexpr uint8_t kDataWrite = 0x6A;
constexpr uint32_t kProgramWriteTransferEchoReplyLength = 8;
// Compared with the version as a whole number, major times ten plus minor: 12 is shown as 1.2 in
// the status pane.
constexpr int32_t kFlashSaveVersion = 12;
// The progress range in Write counts on this number: five waits take positions blocks + 1 to
// blocks + 5, and the end is blocks + 6.
constexpr int32_t kFlashSaveSteps = 5;
constexpr uint32_t kFlashCommandTimeoutMs = 800;

bool ProgramWriteTransferOldFamily(int32_t family) {
    return family == 0 || family == 1;
}

// Builds and exchanges the single frames of the write. It holds references only, so document,
// online state and link must outlive it; Write keeps the link's shared pointer for that long.
class ProgramWriter {
public:
    ProgramWriter(ProjectDocument& document, OnlineState& online, CPlcLink& link)
        : m_doc(document), m_online(online), m_link(link) {}

    // The buffer has two bytes per word plus nine for the rest of the frame, so one word needs 11.
    // A frame length of 0 means the builder made no frame, and nothing is sent.
    bool WriteData(uint16_t address, const uint8_t* bytes, int32_t words) {
        std::vector<uint8_t> request(2 * size_t(words) + 9);
        const uint16_t length =
            BuildDataWriteFrame(Station(), bytes, words, request.data(), address >> 8, address & 0xFF);
        uint8_t reply[kProgramWriteTransferEchoReplyLength] = {};
        return length != 0 &&
               TransferExchange(m_doc, m_link, request.data(), length, reply, sizeof reply, kDataWrite);
    }

    // Writes the count word and reads it back.
    bool WriteProgramCount(uint16_t count) {
        const uint8_t bytes[2] = {uint8_t(count >> 8), uint8_t(count & 0xFF)};
        if (!WriteData(kProgramCountAddress, bytes, 1)) return false;
        uint8_t request[kShortFrameLength];
        const uint16_t length =
            BuildDataReadFrame(Station(), 1, request, kProgramCountAddress >> 8, kProgramCountAddress & 0xFF);
        uint8_t reply[7] = {};
        if (!TransferExchange(m_doc, m_link, request, length, reply, sizeof reply, kDataRead)) return false;
        // A controller that accepted the write but holds another value fails here too; the whole
        // encoded word is compared, not just a number of programs.
        return ReplyWord(reply, 0) == count;
    }

    // The address advances by the full block size even when this block is shorter, so only the
    // last block may hold fewer than blockWords words.
    bool WriteBlock(int32_t block, int32_t blockWords, const uint8_t* code, int32_t words) {
        const uint16_t address = uint16_t(kProgramArea + block * blockWords);
        std::vector<uint8_t> request(2 * size_t(words) + 9);
        const uint16_t length =
            BuildProgramWriteFrame(Station(), code, words, request.data(), address >> 8, address & 0xFF);
        uint8_t reply[kProgramWriteTransferEchoReplyLength] = {};
        if (length == 0 ||
            !TransferExchange(m_doc, m_link, request.data(), length, reply, sizeof reply, kProgramWrite))
            return false;
        // The reply's word count is a single byte, so a block of more than 255 words could never
        // be confirmed.
        return reply[5] == words;
    }

    // The controller password of families 2-5.
    bool SetControllerPassword(const ProgramWriteOptions& options) {
        // Password and level come from the same source, never mixed. A project without a password
        // still sends a frame, with the password and level from the options.
        const bool project = options.projectPassword.state != 0;
        const std::string& text = project ? options.projectPassword.password : options.controllerPassword;
        const int32_t level = project ? options.projectPassword.level : options.controllerPasswordLevel;
        uint8_t request[kPasswordFrameLength];
        const uint16_t length = MakePasswordFrame(Station(), text, uint16_t(level), request);
        if (length == 0) {
            SetTransferError(m_doc, kSetPasswordFailedText);
            return false;
        }
        uint8_t reply[kProgramWriteTransferEchoReplyLength] = {};
        if (!TransferExchange(m_doc, m_link, request, length, reply, sizeof reply, kSystemCommand,
                              kSetPasswordFailedText))
            return false;
        // Reached only after a successful exchange; a failed one leaves the flag as it was.
        m_doc.passwordUnlocked = 0;
        return true;
    }

    // The save to flash: the command, five waits, then the reply, with the
    // line held throughout so that no other exchange comes between.
    bool SaveToFlash(std::chrono::milliseconds step, TransferProgress& progress, int32_t firstPosition) {
        uint8_t request[kShortFrameLength];
        const uint16_t length = BuildCartridgeCommand(Station(), 0xFF, 0x00, request);
        // The mutex is recursive, so this thread may lock it again further down while other
        // threads stay out until the reply is read.
        std::lock_guard<std::recursive_mutex> lock(LinkMutex());
        if (m_link.WriteRaw(request, length, nullptr, nullptr, kFlashCommandTimeoutMs) != 0) {
            SetTransferError(m_doc, kMsgTransferComm);
            return false;
        }
        // With the default step of 400 ms the reply is read about two seconds after the command.
        for (int32_t i = 0; i < kFlashSaveSteps; ++i) {
            std::this_thread::sleep_for(step);
            progress.SetPosition(firstPosition + i);
        }
        uint8_t reply[kProgramWriteTransferEchoReplyLength] = {};
        // A missing, foreign or damaged reply returns false and leaves the document's error text
        // as it stands.
        return m_link.ReadRaw(reply, sizeof reply) == 0 && reply[1] == kSystemCommand &&
               CheckReplyCrc(reply, sizeof reply);
    }

private:
    uint8_t Station() const { return m_online.station; }

    ProjectDocument& m_doc;
    OnlineState& m_online;
    CPlcLink& m_link;
};

int32_t Write(ProjectDocument& document, OnlineState& online, const ProgramWriteOptions& options,
              TransferPrompt& prompt, TransferProgress& progress) {
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    if (TransferCancelled(document, progress, kWriteFailedText)) return 0;
    if (!PassPasswordGate(document, online, prompt, kWriteCancelledText)) return 0;
    const int32_t family = online.ModelFamily();
    // A controller that refuses these reads is taken as old (-1); a link
    // failure ends the write.
    const RegisterReading firmware = ReadControllerRegister(document, online, kFirmwareRegister);
    if (firmware.linkFailed) return 0;
    const RegisterReading firstVersion = ReadControllerRegister(document, online, kVersionRegister);
    if (firstVersion.linkFailed) return 0;

    // The programs to write, in write order: the chosen ones that exist in
    // the project, or every program when none were chosen.
    std::vector<int32_t> chosen;
    if (options.programs.empty()) {
        for (size_t i = 0; i < document.programs.size(); ++i)
            chosen.push_back(int32_t(i));
    } else {
        // Indexes outside the project are dropped silently, while duplicates stay and are counted
        // twice.
        for (const int32_t index : options.programs)
            if (index >= 0 && size_t(index) < document.programs.size()) chosen.push_back(index);
    }
    const int32_t programCount = int32_t(chosen.size());
    // This return must stay ahead of PrepareProgramWrite, which takes an empty list as every
    // program: a choice of only invalid indexes would otherwise write the whole project.
    if (programCount == 0) {
        SetTransferError(document, kNoProgramsText);
        return 0;
    }
    const int32_t limit = ControllerProgramLimit(family, firstVersion.value, firmware.value);
    if (programCount > limit) {
        SetTransferErrorText(document, TooManyProgramsText(limit));
        return 0;
    }

    ProgramWriter writer(document, online, *link);
    const RegisterReading versionRead = ReadControllerRegister(document, online, kVersionRegister);
    if (versionRead.linkFailed) return 0;
    // The earlier version reading may be -1 and only feeds the program limit; from here a real
    // version is needed, so a refusal ends the write.
    if (versionRead.value < 0) {
        SetTransferError(document, kMsgTransferComm);
        return 0;
    }
    const int32_t version = versionRead.value;
    progress.SetStatusPane(kVersionPane,
                           ResourceString(kVersionLabel) + Format("%d.%d", version / 10, version % 10));

    if (ProgramWriteTransferOldFamily(family) && version < 23) {
        std::vector<std::string> used, covered;
        document.CollectUsedDevices(used, covered);
        std::string failing;
        if (!CheckDevicesLargeModel(used, failing)) {
            SetTransferError(document, kOldDevicesText);
            return 0;
        }
    }

    ProgramWritePlan plan;
    if (!PrepareProgramWrite(document, {family, version, firmware.value}, plan, chosen)) return 0;

    // Set after the plan, whose own reason it would overwrite. Later steps that return false
    // without a text of their own are then reported as a failed write.
    SetTransferError(document, kWriteFailedText);
    progress.Start(programCount + 1, kWriteNamesCaption);
    if (ProgramWriteTransferOldFamily(family)) {
        // The count stays zero until the final count word is written, so a write that breaks off
        // in between leaves these controllers with a count of no programs.
        const uint8_t zero[2] = {0, 0};
        if (!writer.WriteData(kProgramCountAddress, zero, 1)) return 0;
        progress.SetPosition(1);
    }
    for (int32_t i = 0; i < programCount; ++i) {
        if (TransferCancelled(document, progress, kWriteFailedText)) return 0;
        // Directory slots follow the write order, not the project's: with programs {4, 1} chosen,
        // program 4 gets slot 0 and program 1 slot 1.
        if (!writer.WriteData(ProgramHeaderAddress(i), plan.records[size_t(i)].data(), kProgramHeaderWords))
            return 0;
        progress.SetPosition(i + 2);
    }

    const int32_t blockWords = ProgramWriteBlockWords(family);
    // Rounds up so that a partial block is sent too: 250 words in blocks of 100 would make 3
    // blocks, of 100, 100 and 50 words.
    const int32_t blocks = (plan.codeWords + blockWords - 1) / blockWords;
    if (TransferCancelled(document, progress, kWriteFailedText)) return 0;
    if (ProgramWriteTransferOldFamily(family) && !OpenMaskedTransfer(document, online, false)) return 0;
    // Masks the image in place, so it must run exactly once, and after the transfer is open, since
    // the mask is taken from the document.
    MaskCodeWords(plan.image.data(), plan.codeWords, document.transferMask);

    progress.Start(blocks + (ProgramWriteTransferOldFamily(family) ? 6 : 1), kWriteProgramCaption);
    for (int32_t k = 0; k < blocks; ++k) {
        if (TransferCancelled(document, progress, kWriteFailedText)) return 0;
        const int32_t words = std::min(blockWords, plan.codeWords - k * blockWords);
        // Block offsets count words and the image holds two bytes for each: with blocks of 100
        // words, block 2 would start at byte 400.
        if (!writer.WriteBlock(k, blockWords, plan.image.data() + 2 * size_t(k * blockWords), words))
            return 0;
        progress.SetPosition(k + 1);
    }

    ProgramCountInputs count;
    count.programCount = programCount;
    count.modelFamily = family;
    count.programPassword = plan.programPassword;
    count.readAllowed = options.projectPassword.readAllowed;
    count.identificationState = options.identificationState;
    const uint16_t countWord = EncodeProgramCount(count);
    // The last point where Write looks for a cancel; from here it runs on to success or a failed
    // step.
    if (TransferCancelled(document, progress, kWriteFailedText)) return 0;

    if (!ProgramWriteTransferOldFamily(family)) {
        if (!writer.WriteProgramCount(countWord)) return 0;
        if (!writer.SetControllerPassword(options)) return 0;
    }
    // Families 0 and 1 get their count word only after this close, the others have theirs by now.
    if (!CloseMaskedTransfer(document, online, uint16_t(plan.codeWords))) return 0;
    if (!ProgramWriteTransferOldFamily(family)) {
        progress.SetPosition(blocks + 1);
        return 1;
    }
    if (!writer.WriteProgramCount(countWord)) return 0;
    // The save comes after the count word, and a failed save makes the result 0 although programs
    // and count are already written. Older versions skip it, and progress jumps to the end.
    if (version >= kFlashSaveVersion && !writer.SaveToFlash(options.flashSaveStep, progress, blocks + 1))
        return 0;
    progress.SetPosition(blocks + 6);
    return 1;
}

} // namespace

int32_t WriteProgramToPlc(ProjectDocument& document, OnlineState& online, const ProgramWriteOptions& options,
                          TransferPrompt& prompt, TransferProgress& progress) {
    const int32_t result = Write(document, online, options, prompt, progress);
    // Cleared on every failure, even a refusal before anything was sent; success leaves the flag
    // as it was.
    if (!result) online.inStep = false;
    return result;
}

} // namespace qv
