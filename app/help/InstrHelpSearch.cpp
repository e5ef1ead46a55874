#include "app/help/InstrHelpSearch.h"

#include "core/catalogue/InstrCatalogue.h"
#include "core/services/CResTextService.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <limits>

namespace qv {

namespace {

// The catalogue names the coil's timer and counter form once, as OUT with
// one operand; the help lists it as a form of its own.
constexpr const char* kOutMnemonic = "OUT";
constexpr uint16_t kOutPresetOperands = 2;
constexpr const char* kOutPresetSummary = "out d k";

InstrHelpEntry HitOfRow(const InstrMnemonicRow& row) {
    InstrHelpEntry hit;
    hit.nOperands = row.operandCount;
    hit.strMnemonic = row.mnemonic;
    if (row.fncLabel[0] != '\0') hit.strSummary = Format("(%s)", row.fncLabel);
    if (const CResTextService* texts = CResTextService::Instance())
        hit.strSummary += texts->FindInstructionTip(row.code);
    hit.strDescription = BuildInstrDescription(row.code, row.operandCount);
    return hit;
}

// The row's hit, and OUT's timer and counter form after OUT.
void AddHitsOfRow(const InstrMnemonicRow& row, InstrHelpHits& hits) {
    hits.push_back(HitOfRow(row));
    if (std::string_view(row.mnemonic) == kOutMnemonic)
        hits.push_back(InstrHelpEntry{kOutPresetOperands, kOutMnemonic, kOutPresetSummary,
                                      BuildInstrDescription(row.code, kOutPresetOperands)});
}

// The function-label pass: "f" and a digit, matched whole, or with a "*"
// matched anywhere by the part before it.
void AddLabelHits(std::string_view text, InstrHelpHits& hits) {
    const std::string label = ToLower(text);
    if (label.size() < 2 || label[0] != 'f' || !IsAsciiDigit(label[1])) return;
    const size_t star = label.find('*');
    const std::string_view part = std::string_view(label).substr(0, star);
    for (const InstrMnemonicRow& row : InstrMnemonicTable) {
        const std::string_view rowLabel = row.fncLabel;
        const bool match =
            star == std::string::npos ? rowLabel == part : rowLabel.find(part) != std::string_view::npos;
        if (match) hits.push_back(HitOfRow(row));
    }
}

} // namespace

std::string SearchTextOf(std::string_view typed) {
    return std::string(typed.substr(0, typed.find(' ')));
}

bool SearchInstructions(std::string_view typed, InstrHelpHits& hits) {
    const std::string text = SearchTextOf(typed);
    if (text.empty()) return false;
    hits.clear();
    // Mnemonics are upper case; "mov" finds MOV as "MOV" does.
    const std::string mnemonic = ToUpper(text);
    for (const InstrMnemonicRow& row : InstrMnemonicTable)
        if (StartsWith(row.mnemonic, mnemonic)) AddHitsOfRow(row, hits);
    AddLabelHits(text, hits);
    return true;
}

InstrHelpHits InstructionsOfKind(int32_t kind) {
    InstrHelpHits hits;
    for (const InstrMnemonicRow& row : InstrMnemonicTable)
        if (row.group == kind) AddHitsOfRow(row, hits);
    return hits;
}

std::string BuildInstrDescription(int32_t code, int32_t operandCount) {
    const CResTextService* texts = CResTextService::Instance();
    if (!texts) return {};
    const int32_t count = operandCount == 0 ? std::numeric_limits<int32_t>::max() : operandCount;
    return texts->BuildOperandTipText(code, count, -1);
}

std::string HitItemText(const InstrHelpEntry& hit) {
    return hit.strMnemonic + Format("(%d)", int(hit.nOperands));
}

std::string InfoTipText(const std::string& summary, size_t capacity) {
    if (capacity == 0) return {};
    return summary.substr(0, FitToByteLength(summary, capacity - 1));
}

} // namespace qv
