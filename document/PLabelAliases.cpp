/*
 * Maps P labels to rows of the alias table and back, and checks and collects the aliases typed
 * there. The table skips one label, so labels above it sit one row lower than their number.
 * AliasRowTexts fills the rows from an alias list; CollectAliases turns edited rows back into a
 * list, passing the texts through IsValidAlias, which shows the message AliasRefusal chose.
 */
#include "document/PLabelAliases.h"

#include "platform/TextCodec.h"

#include "document/MessageText.h"
#include "platform/ByteString.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {

constexpr size_t kMaxAliasLength = 10;

// Instruction words no alias may equal.
constexpr std::array<std::string_view, 24> kReservedWords = {
    "NOP",  "ANB", "ORB",  "MPS",  "MRD", "MPP", "INV", "JCS",  "JCR",  "SMCS", "SMCR", "RET",
    "FEND", "END", "SRET", "IRET", "EI",  "DI",  "WDT", "WDTP", "NEXT", "ANR",  "ANRP", "TRAN",
};

// "P" or "I" alone or followed by decimal digits only: the name of a label
// or an interrupt pointer.
bool IsLabelName(std::string_view text) {
    if (text.empty() || (text[0] != 'P' && text[0] != 'I')) return false;
    // For a lone letter the range is empty and all_of returns true, so "P" counts as a name; "P1A"
    // does not.
    return std::all_of(text.begin() + 1, text.end(), IsAsciiDigit);
}

} // namespace

int32_t AliasRowOfLabel(int32_t label) {
    if (label < 0 || label > 255 || label == kLabelWithoutAlias) return -1;
    return label < kLabelWithoutAlias ? label : label - 1;
}

int32_t LabelOfAliasRow(int32_t row) {
    if (row < 0 || row >= kAliasRowCount) return -1;
    return row < kLabelWithoutAlias ? row : row + 1;
}

int32_t AliasRefusal(std::string_view alias) {
    // The first rule broken decides the message: a text both too long and with a blank is refused
    // as too long. Length is measured in the system code page.
    if (EncodedLength(alias, SystemCodePage()) > kMaxAliasLength) return AliasMessage::TooLong;
    if (alias.find(' ') != std::string_view::npos) return AliasMessage::HasBlank;
    if (std::find(kReservedWords.begin(), kReservedWords.end(), alias) != kReservedWords.end())
        return AliasMessage::Reserved;
    if (IsLabelName(alias)) return AliasMessage::Reserved;
    return 0;
}

bool IsValidAlias(std::string_view alias) {
    const int32_t refusal = AliasRefusal(alias);
    if (refusal) ShowMessage(refusal, alias);
    return refusal == 0;
}

std::vector<std::string> AliasRowTexts(const std::vector<PLabelAlias>& aliases) {
    std::vector<std::string> rows(kAliasRowCount);
    // When two records share a label, the later one fills the row.
    for (const PLabelAlias& record : aliases)
        if (int32_t row = AliasRowOfLabel(record.label); row >= 0) rows[size_t(row)] = record.alias;
    return rows;
}

bool CollectAliases(const std::vector<std::string>& rowTexts, std::vector<PLabelAlias>& aliases) {
    std::vector<PLabelAlias> collected;
    // The limit also keeps LabelOfAliasRow from returning -1 below.
    const size_t rows = std::min(rowTexts.size(), size_t(kAliasRowCount));
    for (size_t row = 0; row < rows; ++row) {
        const std::string& text = rowTexts[row];
        if (text.empty()) continue;
        if (!IsValidAlias(text)) return false;
        // Rows are visited in order, so the list comes out by ascending label.
        collected.push_back({LabelOfAliasRow(int32_t(row)), ToUpper(text)});
    }
    aliases = std::move(collected);
    return true;
}

} // namespace qv
