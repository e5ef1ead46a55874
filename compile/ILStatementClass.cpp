/*
 * Reads one IL statement text at a time: it cuts off the comment, takes the mnemonic, asks the
 * catalogue for its class, and recognises labels, NOP and standalone instructions.
 * ClassifyStatement builds on StatementBeforeComment, and IsOutputClass then decides its return
 * value. The functions share no state beyond constant tables. Results handed back as views point
 * into the caller's text, so they hold only as long as that text stays alive and unchanged.
 */
#include "compile/ILStatementClass.h"

#include "core/catalogue/InstrQueries.h"
#include "core/il/CBooleanProgram.h"
#include "platform/ByteString.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<std::string_view, 13> kStandaloneInstructions = {
    "SRET", "IRET", "EI", "DI", "FEND", "FOR", "NEXT", "STL", "RET", "MCR", "SMCR", "JCR", "END"};

// Per capital letter, the standalone instructions it begins (their indices,
// -1 for none).
constexpr size_t kStandalonePerLetter = 3;
// S receives 0, 7 and 10 (SRET, STL, SMCR) and so fills all three places; one more instruction in
// S needs a larger kStandalonePerLetter, or the table no longer compiles.
constexpr auto kStandaloneByLetter = [] {
    std::array<std::array<int8_t, kStandalonePerLetter>, 26> byLetter{};
    for (auto& indices : byLetter)
        indices.fill(-1);
    for (size_t i = 0; i < kStandaloneInstructions.size(); ++i) {
        auto& indices = byLetter[size_t(kStandaloneInstructions[i][0] - 'A')];
        size_t k = 0;
        while (indices[k] >= 0)
            ++k; // a fourth of one letter would index past the end: no constant
        indices[k] = int8_t(i);
    }
    return byLetter;
}();

// The text before the first "<" of a comparison whose operator begins with
// "<": for these load forms the comment is the next "<"; for these series and
// parallel forms nothing is cut.
constexpr std::array<std::string_view, 4> kLoadComparePrefixes = {"LD", "DLD", "LDP", "DLDP"};
constexpr std::array<std::string_view, 8> kOtherComparePrefixes = {"AND",  "ANDP",  "OR",  "ORP",
                                                                   "DAND", "DANDP", "DOR", "DORP"};

template <size_t N> bool IsOneOf(std::string_view text, const std::array<std::string_view, N>& list) {
    for (std::string_view entry : list)
        if (text == entry) return true;
    return false;
}

bool IsAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

// "LD<= D0 D1<note" has "LD" before its first "<", so the cut falls at the second and leaves "LD<=
// D0 D1". "AND<> D0 D1<note" comes back whole, comment included, which does not disturb the
// mnemonic because that ends at the first blank.
std::string_view StatementBeforeComment(std::string_view text) {
    if (StartsWith(text, "ASC ")) return text.substr(0, text.find('<', 13));
    size_t pos = text.find('<');
    if (pos == std::string_view::npos) return text;
    const std::string_view before = text.substr(0, pos);
    if (IsOneOf(before, kLoadComparePrefixes)) return text.substr(0, text.find('<', pos + 1));
    if (IsOneOf(before, kOtherComparePrefixes)) return text;
    return before;
}

// Does not spare a comparison's own "<": for "LD< D0 D1" it returns 2. The caller has to know the
// class first and skip comparisons, as CutRecordedComment does.
size_t RecordedCommentStart(std::string_view text) {
    return StartsWith(text, "ASC ") ? text.find('<', 13) : text.find('<');
}

bool ClassifyStatement(std::string_view text, int32_t& instrClass, std::string& mnemonic) {
    std::string_view view;
    const bool output = ClassifyStatement(text, instrClass, view);
    mnemonic = std::string(view);
    return output;
}

bool ClassifyStatement(std::string_view text, int32_t& instrClass, std::string_view& mnemonic) {
    const std::string_view statement = StatementBeforeComment(text);
    mnemonic = statement.substr(0, statement.find(' '));
    // Both tests compare the whole text, so "END" followed by a comment or a blank is classed by
    // the catalogue from its mnemonic instead.
    if (text == "TRAN")
        instrClass = InstrKind::WithoutOperands;
    else if (text == "END")
        instrClass = InstrKind::End;
    else
        instrClass = GetInstrClass(mnemonic);
    return IsOutputClass(instrClass);
}

bool IsOutputClass(int32_t instrClass) {
    return instrClass == InstrKind::Output || instrClass == InstrKind::InvertedOutput ||
           instrClass == InstrKind::WithOperands || instrClass == InstrKind::WithoutOperands ||
           instrClass == InstrKind::End;
}

// The range test relies on the contact kinds being numbered without a gap from Contact to
// FallingContact; a kind inserted between them would count as a contact too.
bool IsContactClass(int32_t instrClass) {
    return (instrClass >= InstrKind::Contact && instrClass <= InstrKind::FallingContact) ||
           instrClass == InstrKind::Comparison;
}

// Case matters, and the whole mnemonic must match: "SET" is compared with the three S entries and
// gives -1, while "STL" gives 7.
int32_t FindStandaloneInstruction(std::string_view mnemonic) {
    // Every output line asks, and most are none: the first letter names the
    // few that can match.
    if (mnemonic.empty()) return -1;
    const unsigned char first = static_cast<unsigned char>(mnemonic[0]);
    if (first < 'A' || first > 'Z') return -1;
    for (int8_t i : kStandaloneByLetter[first - 'A'])
        if (i >= 0 && mnemonic == kStandaloneInstructions[size_t(i)]) return i;
    return -1;
}

// "P10" and a bare "P" are labels; "PLS" is not, because a letter follows.
bool IsPLabel(std::string_view text) {
    return !text.empty() && text[0] == 'P' && !(text.size() > 1 && IsAsciiLetter(text[1]));
}

// "I001" passes; "IRET" fails on its second character, since R lies beyond D. The length test
// comes first and also keeps the reads of text[1] and text[2] within the text.
bool IsILabel(std::string_view text) {
    if (text.size() < 4 || text[0] != 'I') return false;
    const char second = text[1];
    if (!IsAsciiDigit(second) && !(second >= 'A' && second <= 'D')) return false;
    return !IsAsciiLetter(text[2]);
}

bool IsLabelLine(const TextEntry& line) {
    return line.kind == BoolRowStatement && (IsPLabel(line.text) || IsILabel(line.text));
}

// The whole text must be "NOP"; with anything after it, even a blank, the line counts as a real
// statement in IsRealStatement.
bool IsNop(const TextEntry& line) {
    return line.kind == BoolRowStatement && line.text == "NOP";
}

bool IsRealStatement(const TextEntry& line) {
    return line.kind == BoolRowStatement && line.text != "NOP" && !IsLabelLine(line);
}

bool BeginsWithPOrI(std::string_view text) {
    return !text.empty() && (text[0] == 'P' || text[0] == 'I');
}

} // namespace qv
