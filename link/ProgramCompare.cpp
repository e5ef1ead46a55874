/*
 * Reads the controller's programs back as statements and compares them with the project's.
 * ReadProgramForCompare checks the program count, then for each program reads the directory
 * record, the code words, removes the mask, decodes and appends the statements to one list.
 * CompareReader carries the read address through this, so programs must be read in order and each
 * one completely. CollectProjectStatements builds the matching list from the document, and the two
 * comparison functions share SameEntry, so they agree on what counts as equal.
 */
#include "link/ProgramCompare.h"
#include "link/FunctionCodes.h"

#include "core/il/CBooleanProgram.h"
#include "core/services/ResourceStrings.h"
#include "document/ProjectDocument.h"
#include "link/ControllerWordReads.h"
#include "link/FrameBuilders.h"
#include "link/MaskedTransfer.h"
#include "link/OnlineState.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramCountWord.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ProgramReadTransfer.h"
#include "link/ReplyAcceptance.h"
#include "link/TransferExchange.h"
#include "link/TransferProgress.h"

#include <algorithm>
#include <string_view>

namespace qv {

namespace {

constexpr uint32_t kProgramArea = 0x8000;
// The program area runs to the end of the 64 Ki word address space.
constexpr uint32_t kProgramAreaWords = 0x10000 - kProgramArea;
constexpr uint8_t kFbdKindBits = 3;

// Strips blanks and tabs; a text of nothing else gives an empty view. The result points into the
// argument, so it is valid only as long as that text lives.
std::string_view Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Kind and extra are left out on purpose of the test: marks set by an earlier comparison do not
// make entries differ.
bool SameEntry(const TextEntry& a, const TextEntry& b) {
    return a.stepCount == b.stepCount && Trimmed(a.text) == Trimmed(b.text);
}

CompareProgramCount Refuse(int32_t message) {
    return {0, message, ResourceString(message)};
}

// Holds the image and the read address of one compare read. The address alone ties the two
// together: its distance from the start of the program area is also the word offset in the image.
// The document, link and progress are references and must outlive the reader.
class CompareReader {
public:
    CompareReader(ProjectDocument& document, OnlineState& online, CPlcLink& link, TransferProgress& progress)
        : m_doc(document), m_online(online), m_link(link), m_progress(progress),
          m_image(2 * size_t(kProgramAreaWords), 0) {}

    bool ReadCountWord(uint16_t& word) { return ReadProgramCountWord(m_doc, m_link, m_online.station, word); }

    // The program's directory record: its size in words and whether it is
    // an FBD program.
    bool ReadHeader(int32_t position, int32_t& words, bool& fbd) {
        uint8_t record[2 * kProgramHeaderWords] = {};
        if (!ReadProgramDirectoryRecord(m_doc, m_link, m_online.station, position, record)) return false;
        // The size is a 16-bit word, high byte first: 0x01 0x2C gives 300. It can therefore reach
        // 65535, more than the image holds, and the caller must check it before ReadCode.
        words = record[1] << 8 | record[2];
        // Either sign is enough: both low bits of the first byte set, or the unpacked header
        // naming FBD.
        fbd = (record[0] & kFbdKindBits) == kFbdKindBits ||
              UnpackProgramHeader(record).kind == ProgramKind::FBD;
        return true;
    }

    // The program's words at the read address, in pieces of the family's
    // block; the read address moves on by the words read. Only whole pieces
    // move the progress bar.
    bool ReadCode(int32_t position, int32_t words) {
        const int32_t block = ProgramReadBlockWords(m_online.ModelFamily());
        // Rounded down: 300 words in blocks of 120 give 2 whole pieces, and the last 60 words
        // leave the bar alone. A program shorter than one block gives 0, and the count test below
        // keeps that 0 out of the division.
        const int32_t pieces = words / block;
        // The image pointer is worked out before the call starts, from the address at which this
        // program begins.
        return ReadProgramCodePieces(
            m_doc, m_link, m_online.station, block, m_address, words, ImageAt(Offset()), m_progress, 0,
            [&](int32_t, int32_t piece, int32_t count) {
                if (count == block)
                    m_progress.SetPosition(kProgressPerProgram * position + kHeaderProgress +
                                           kProgressPerProgram * piece / pieces);
            });
    }

    uint8_t* ImageAt(uint32_t offset) { return m_image.data() + 2 * size_t(offset); }
    // Address 0x8064 gives word offset 100, which ImageAt turns into byte 200.
    uint32_t Offset() const { return m_address - kProgramArea; }

private:
    ProjectDocument& m_doc;
    OnlineState& m_online;
    CPlcLink& m_link;
    TransferProgress& m_progress;
    std::vector<uint8_t> m_image;
    uint32_t m_address = kProgramArea;
};

} // namespace

CompareProgramCount DecodeCompareProgramCount(uint16_t word, int32_t modelFamily, int32_t version,
                                              int32_t firmware) {
    // The ranges 9-23 and 97-255 are moved down first: 18 becomes 2 and 98 becomes 2, while 9-16
    // end at 0 or below and are refused.
    int32_t value = word;
    if (value >= 9 && value <= 23)
        value -= 16;
    else if (value > 96 && value < 256)
        value -= 96;
    if (value < 256) {
        if (value <= 0) return Refuse(kBadProgramCountText);
        // Values above 31 go down by 23, so 32 stands for 9 programs and 47 for 24. This runs
        // after the first step: 128 becomes 32 and then 9.
        if (value > 31) value -= 23;
    } else {
        // From 256 up nothing is accepted; the rest only picks the message. 261 leaves 5 and is
        // unreadable, 280 leaves 24 and is too many.
        int32_t extra = value - 256;
        if (extra > 31) extra -= 23;
        // A bare 256 names no program count the header addressing covers:
        // it is refused as an empty program area.
        if (extra == 0) return Refuse(kBadProgramCountText);
        if (extra <= 23) return Refuse(kUnreadableCountText);
        return {0, kTooManyProgramsText, TooManyProgramsText(kControllerProgramSlots)};
    }
    // The limit depends on the connected controller, so the same count can pass on one and be
    // refused on another; the text names the limit that applied.
    const int32_t limit = ControllerProgramLimit(modelFamily, version, firmware);
    if (value > limit) return {0, kTooManyProgramsText, TooManyProgramsText(limit)};
    return {value, 0, {}};
}

int32_t ReadProgramForCompare(ProjectDocument& document, OnlineState& online, TransferProgress& progress,
                              ControllerCodeRead& read) {
    // Results of an earlier read are cleared before anything can fail, so a failed read never
    // leaves old sizes behind.
    read = {};
    read.programSizes.assign(kControllerProgramSlots, 0);
    document.plcProgramSizes.assign(kControllerProgramSlots, 0);
    // Held for the whole function, because the reader below keeps only a plain reference to the
    // link.
    const std::shared_ptr<CPlcLink> link = ConnectedLinkOrError(document, online);
    if (!link) return 0;
    // Set after the link check, so that it does not replace the text for a missing connection, and
    // before the exchanges, so that a failure without its own text still has one.
    SetTransferError(document, kCompareReadFailedText);

    // A controller that refuses these reads is taken as an old one (-1).
    const RegisterReading version = ReadControllerRegister(document, online, kVersionRegister);
    if (version.linkFailed) return 0;
    const RegisterReading firmware = ReadControllerRegister(document, online, kFirmwareRegister);
    if (firmware.linkFailed) return 0;

    CompareReader reader(document, online, *link, progress);
    uint16_t word = 0;
    if (!reader.ReadCountWord(word)) return 0;
    const CompareProgramCount count =
        DecodeCompareProgramCount(word, online.ModelFamily(), version.value, firmware.value);
    if (count.refusal != 0) {
        SetTransferErrorText(document, count.refusalText);
        return 0;
    }
    const int32_t programs = count.programs;
    progress.Start(kProgressPerProgram * programs, kReadProgramCaption);
    progress.SetPosition(0);

    if (!OpenMaskedTransfer(document, online, true)) return 0;
    for (int32_t i = 0; i < programs; ++i) {
        int32_t words = 0;
        bool fbd = false;
        if (!reader.ReadHeader(i, words, fbd)) return 0;
        // The programs must fit the program area one after another.
        if (uint32_t(words) > kProgramAreaWords - reader.Offset()) {
            SetTransferError(document, kCompareReadFailedText);
            return 0;
        }
        read.programSizes[size_t(i)] = words;
        document.plcProgramSizes[size_t(i)] = words;
        if (fbd) read.fbd = 1;
        progress.SetPosition(kProgressPerProgram * i + kHeaderProgress);
        // Taken before ReadCode, which moves the address on; unmasking and decoding need the start
        // of this program.
        const uint32_t start = reader.Offset();
        if (!reader.ReadCode(i, words)) return 0;
        // Covers just the words of this program. Running over earlier ones again would put their
        // mask back.
        MaskCodeWords(reader.ImageAt(start), words, document.transferMask);
        CBooleanProgram decoded;
        if (!DecodeProgramCode(reader.ImageAt(start), words, decoded.Rows())) {
            SetTransferError(document, kBadProgramCodeText);
            return 0;
        }
        // Done per program, before the rows join the common list, so rows of two programs are
        // never folded together.
        decoded.RebuildMathStatements();
        read.statements.insert(read.statements.end(), decoded.Rows().begin(), decoded.Rows().end());
        progress.SetPosition(kProgressPerProgram * (i + 1));
    }
    // A failed close fails the whole read although the statements are already filled in, so use
    // them only when the result is 1.
    if (!CloseMaskedTransfer(document, online, kReadCloseValue)) return 0;
    return 1;
}

int32_t EndsWithEndStatement(const std::vector<TextEntry>& statements) {
    // The match is exact in case, and an empty list gives 0.
    return !statements.empty() && Trimmed(statements.back().text) == "END" ? 1 : 0;
}

ProjectStatementLists CollectProjectStatements(const ProjectDocument& document, bool skipProtected) {
    ProjectStatementLists lists;
    for (const ProgramEntry& entry : document.programs) {
        // Entries without a program are passed over, as back-to-back programs in the list carry no
        // separator.
        if (!entry.program) continue;
        if (skipProtected && entry.program->m_passwordState == 1) continue;
        for (const TextEntry& step : entry.program->m_steps) {
            lists.steps.push_back(step);
            if (step.kind == TextEntryKind::Statement) lists.statements.push_back(step);
        }
    }
    // Marks copied along from the project are cleared, since MarkStatementDifferences only sets
    // them. The entries in steps keep theirs.
    for (TextEntry& entry : lists.statements)
        entry.extra = 0;
    return lists;
}

bool SameStatementLists(const std::vector<TextEntry>& a, const std::vector<TextEntry>& b) {
    // The size test comes first because this form of std::equal takes the length from a and would
    // read past the end of a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameEntry);
}

// Compares by position without realigning: one statement inserted near the top also marks the
// later pairs that no longer match. With 5 project and 3 controller entries, project entries 3 and
// 4 are marked and the first three pairs are compared.
bool MarkStatementDifferences(std::vector<TextEntry>& project, std::vector<TextEntry>& controller) {
    bool same = project.size() == controller.size();
    const size_t shorter = std::min(project.size(), controller.size());
    for (size_t i = shorter; i < project.size(); ++i)
        project[i].extra = 1;
    for (size_t i = shorter; i < controller.size(); ++i)
        controller[i].extra = 1;
    for (size_t i = 0; i < shorter; ++i) {
        if (SameEntry(project[i], controller[i])) continue;
        project[i].extra = 1;
        controller[i].extra = 1;
        same = false;
    }
    return same;
}

} // namespace qv
