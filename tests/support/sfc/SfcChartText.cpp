/*
 * Turns the text form of a chart into elements of a CSFCChart and back, so that tests can write
 * charts and compare them as strings. Reading splits each line into a row number and words, parses
 * a word into kind, flow role and number, and places the element at the column given by the word's
 * position. Writing walks the rows and fills gaps with dots. Both directions share one token table
 * and one rule for the default flow role, so a change to either affects reading and writing
 * together.
 */
#include "tests/support/sfc/SfcChartText.h"

#include "core/ladder/CLadderProgram.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace qv::test {

namespace {

struct PieceToken {
    const char* text;
    int32_t kind;
};

// Looked up in both directions: by text when parsing, by kind when writing. Texts are matched
// whole, so the order of the entries does not matter.
constexpr PieceToken kPieceTokens[] = {
    {"s^", SfcKind::SelectionJoinedAbove}, {"sv", SfcKind::SelectionJoinedBelow},
    {"s-", SfcKind::SelectionPassing},     {"s<", SfcKind::SelectionLeftEnd},
    {"s>^", SfcKind::SelectionRightEndUp}, {"s>v", SfcKind::SelectionRightEndDown},
    {"p^", SfcKind::ParallelJoinedAbove},  {"pv", SfcKind::ParallelJoinedBelow},
    {"p-", SfcKind::ParallelPassing},      {"p<", SfcKind::ParallelLeftEnd},
    {"p>^", SfcKind::ParallelRightEndUp},  {"p>v", SfcKind::ParallelRightEndDown},
    {"|", SfcKind::VerticalLine},          {"LAD", SfcKind::LadderBlockNode},
    {"IL", SfcKind::ILBlockNode},
};

// The role a token means without a suffix. The parser fills it in and the writer leaves it out,
// which keeps plain tokens short.
int32_t DefaultFlowRole(int32_t kind) {
    switch (kind) {
    case SfcKind::SelectionJoinedAbove:
    case SfcKind::SelectionRightEndUp:
    case SfcKind::ParallelJoinedAbove:
    case SfcKind::ParallelRightEndUp:
        return SfcFlow::Convergence;
    default:
        return SfcFlow::Other;
    }
}

struct ParsedToken {
    int32_t kind = -1;
    int32_t flowRole = 0;
    std::string number;
};

bool ParseChartToken(std::string token, ParsedToken& out) {
    int32_t role = 0;
    // Takes off a one-digit role suffix first: "s^/2" becomes "s^" with role 2. A role of 0 counts
    // as not given, so "/0" yields the default.
    if (token.size() > 2 && token[token.size() - 2] == '/') {
        role = token.back() - '0';
        token.resize(token.size() - 2);
    }
    // Pieces go before the numbered kinds, otherwise "IL" would be taken for an initial step with
    // the number "L".
    for (const PieceToken& piece : kPieceTokens)
        if (token == piece.text) {
            out.kind = piece.kind;
            out.flowRole = role ? role : DefaultFlowRole(piece.kind);
            return true;
        }
    static constexpr struct {
        char letter;
        int32_t kind;
    } kNumbered[] = {{'I', SfcKind::InitialStep},
                     {'S', SfcKind::Step},
                     {'T', SfcKind::Transition},
                     {'J', SfcKind::Jump},
                     {'E', SfcKind::End}};
    for (const auto& numbered : kNumbered)
        if (!token.empty() && token[0] == numbered.letter) {
            out.kind = numbered.kind;
            // The rest of the token is kept as text and not checked to be a number.
            out.number = token.substr(1);
            out.flowRole = role ? role : SfcFlow::Other;
            return true;
        }
    return false;
}

std::string ElementToken(const CSFCElement& element) {
    std::string token;
    switch (element.kind) {
    case SfcKind::InitialStep:
        token = "I" + element.number;
        break;
    case SfcKind::Step:
        token = "S" + element.number;
        break;
    case SfcKind::Transition:
        token = "T" + element.number;
        break;
    case SfcKind::Jump:
        token = "J" + element.number;
        break;
    case SfcKind::End:
        token = "E" + element.number;
        break;
    default:
        for (const PieceToken& piece : kPieceTokens)
            if (piece.kind == element.kind) token = piece.text;
        // A kind without a token still shows up in the output, for example as "?99", but
        // ChartFromText does not accept such a token.
        if (token.empty()) token = "?" + std::to_string(element.kind);
        if (element.flowRole != DefaultFlowRole(element.kind))
            token += "/" + std::to_string(element.flowRole);
        return token;
    }
    if (element.flowRole != SfcFlow::Other) token += "/" + std::to_string(element.flowRole);
    return token;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    std::string word;
    while (in >> word)
        words.push_back(word);
    return words;
}

} // namespace

// On false, the elements placed before the bad line or token stay in the chart. A line whose part
// before the colon does not start with a number makes std::stoi throw.
bool ChartFromText(CSFCChart& chart, std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) {
            if (SplitWords(line).empty()) continue;
            return false;
        }
        const int32_t row = std::stoi(line.substr(0, colon));
        const std::vector<std::string> words = SplitWords(std::string_view(line).substr(colon + 1));
        for (size_t i = 0; i < words.size(); ++i) {
            // A dot places nothing but still uses up its column: in "4: . S10" the step lands in
            // column 2.
            if (words[i] == ".") continue;
            ParsedToken parsed;
            if (!ParseChartToken(words[i], parsed)) return false;
            CSFCElement* element =
                chart.PlaceElementRaw(parsed.kind, parsed.flowRole, parsed.number, "", row, int32_t(i + 1));
            // The ladder blocks of the block list are programs of their own.
            if (parsed.kind == SfcKind::LadderBlockNode)
                element->AdoptLadderBlock(std::make_unique<CLadderProgram>(ProgramStandalone));
        }
    }
    return true;
}

std::string ChartToText(const CSFCChart& chart) {
    std::string text;
    for (const CSFCRow* row : chart.Rows()) {
        text += std::to_string(row->number) + ":";
        // The next column to write. With elements in columns 1 and 3 it is 2 after the first, so
        // one dot is added before the second. This relies on the elements of a row coming in
        // rising column order.
        int32_t column = 1;
        for (const auto& element : row->Elements()) {
            for (; column < element->column; ++column)
                text += " .";
            text += " " + ElementToken(*element);
            column = element->column + 1;
        }
        text += "\n";
    }
    return text;
}

// "04:  S10  . ." becomes "4: S10", and a row of dots alone disappears, as does a line without a
// colon. Rows keep their order and tokens their spelling, so "s^/1" and "s^" stay different.
std::string NormalizedChartText(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line, result;
    while (std::getline(in, line)) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::vector<std::string> words = SplitWords(std::string_view(line).substr(colon + 1));
        while (!words.empty() && words.back() == ".")
            words.pop_back();
        if (words.empty()) continue;
        result += std::to_string(std::stoi(line.substr(0, colon))) + ":";
        for (const std::string& word : words)
            result += " " + word;
        result += "\n";
    }
    return result;
}

} // namespace qv::test
