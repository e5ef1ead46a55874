/*
 * Turns runs of arithmetic steps in m_steps back into single MATH-family statements, and appends
 * steps to that list. RebuildMathStatements looks for pairs of NOP statements and hands each pair
 * to BuildMathStatement, which starts from the last instruction of the run and works backwards,
 * putting each earlier result in place of the operand that used it. InstructionToExpression splits
 * an instruction into destination and infix text, and ParseMathForm gives the flags that choose
 * the new mnemonic and must agree through the whole run. A run that fails a check stays in the
 * list unchanged.
 */
#include "core/program/CProgramUnit.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace qv {
namespace {

bool IsExpressionDelimiter(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/' || c == '(' || c == ')';
}

// The first place where 'operand' stands as a whole operand of the
// expression (D1 is not found inside D10), or npos.
size_t FindWholeOperand(std::string_view expression, std::string_view operand) {
    if (operand.empty()) return std::string_view::npos;
    // A rejected match moves the search on by one character only. For D1 in D10+D1, the match at 0
    // is followed by 0 and rejected; the one at 4 follows a plus sign and ends the text, so 4 is
    // returned.
    for (size_t pos = expression.find(operand); pos != std::string_view::npos;
         pos = expression.find(operand, pos + 1)) {
        size_t end = pos + operand.size();
        bool startsOperand = pos == 0 || IsExpressionDelimiter(expression[pos - 1]);
        bool endsOperand = end == expression.size() || IsExpressionDelimiter(expression[end]);
        if (startsOperand && endsOperand) return pos;
    }
    return std::string_view::npos;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> list) {
    for (std::string_view item : list)
        if (text == item) return true;
    return false;
}

struct ArithmeticForms {
    char symbol;
    std::array<std::string_view, 6> mnemonics;
};

constexpr ArithmeticForms kArithmetic[] = {
    {'+', {"ADD", "DADD", "ADDP", "DADDP", "DEADD", "DEADDP"}},
    {'-', {"SUB", "DSUB", "SUBP", "DSUBP", "DESUB", "DESUBP"}},
    {'*', {"MUL", "DMUL", "MULP", "DMULP", "DEMUL", "DEMULP"}},
    {'/', {"DIV", "DDIV", "DIVP", "DDIVP", "DEDIV", "DEDIVP"}},
};

constexpr std::string_view kFunctions[] = {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN"};

} // namespace

int32_t CProgramUnit::AppendStep(int32_t kind, int32_t stepCount, const std::string& text) {
    m_steps.push_back(TextEntry{stepCount, kind, text, 0});
    return 1;
}

void CProgramUnit::ParseMathForm(const std::string& mnemonic, int32_t& isDouble, int32_t& isFloat,
                                 int32_t& isPulse) {
    isDouble = isFloat = isPulse = 0;
    if (mnemonic.size() < 3) return;
    // DIV and DIVP begin with D without being double forms: the length test rules out the first,
    // the comparison the second. DDIV passes both and counts as double.
    isDouble = mnemonic.size() > 3 && mnemonic[0] == 'D' && mnemonic.compare(0, 3, "DIV") != 0;
    isPulse = mnemonic.back() == 'P';
    // The functions are listed by name because their second letter is not the E that marks float
    // arithmetic such as DEADD. DEADDP sets all three flags.
    isFloat = IsOneOf(mnemonic, {"DSIN", "DSINP", "DCOS", "DCOSP", "DTAN", "DTANP", "DASIN", "DASINP",
                                 "DACOS", "DACOSP", "DATAN", "DATANP"}) ||
              mnemonic[1] == 'E';
}

// Both outputs are written only on success, so after a 0 they keep what they held before.
int32_t CProgramUnit::InstructionToExpression(const std::string& statement, std::string& destination,
                                              std::string& expression) {
    size_t blank = statement.find(' ');
    if (blank == std::string::npos) return 0;
    std::string_view mnemonic = std::string_view(statement).substr(0, blank);
    std::string_view operands = std::string_view(statement).substr(blank + 1);

    for (const ArithmeticForms& forms : kArithmetic) {
        if (std::find(forms.mnemonics.begin(), forms.mnemonics.end(), mnemonic) == forms.mnemonics.end())
            continue;
        size_t b1 = operands.find(' ');
        if (b1 == std::string_view::npos) return 0;
        size_t b2 = operands.find(' ', b1 + 1);
        if (b2 == std::string_view::npos || b2 + 1 >= operands.size()) return 0;
        expression = std::string(operands.substr(0, b1)) + forms.symbol +
                     std::string(operands.substr(b1 + 1, b2 - b1 - 1));
        destination = std::string(operands.substr(b2 + 1));
        return 1;
    }
    for (std::string_view fn : kFunctions) {
        // The table holds bare function names, since these also go into the expression; the D and
        // the optional P are added just for the comparison.
        std::string name = "D" + std::string(fn);
        if (mnemonic != name && mnemonic != name + "P") continue;
        size_t b1 = operands.find(' ');
        if (b1 == std::string_view::npos || b1 + 1 >= operands.size()) return 0;
        expression = std::string(fn) + "(" + std::string(operands.substr(0, b1)) + ")";
        destination = std::string(operands.substr(b1 + 1));
        return 1;
    }
    return 0;
}

// With NOP, ADD D0 D1 D10, MUL D10 D2 D4, NOP, the last instruction gives destination D4 and
// expression D10*D2. The ADD then replaces D10, and the result is MATH D4= (D0+D1)*D2. At least
// one step must lie between the two NOPs, and a comment step among them makes the run fail.
int32_t CProgramUnit::BuildMathStatement(size_t first, size_t last, std::string& statement) const {
    if (last >= m_steps.size() || last < first + 2) return 0;
    for (size_t k = first + 1; k < last; ++k) {
        const TextEntry& step = m_steps[k];
        if (step.kind != TextEntryKind::Statement || step.text.find(' ') == std::string::npos) return 0;
    }

    const std::string& lastText = m_steps[last - 1].text;
    int32_t isDouble, isFloat, isPulse;
    ParseMathForm(lastText.substr(0, lastText.find(' ')), isDouble, isFloat, isPulse);
    std::string head = isFloat ? "EMATH" : "MATH";
    if (isDouble) head = "D" + head;
    if (isPulse) head += "P";
    std::string destination, expression;
    if (!InstructionToExpression(lastText, destination, expression)) return 0;

    // The intermediate results are searched for in the expression only, as
    // whole operands, so a destination never matches inside another operand.
    for (size_t k = last - 1; k > first + 1; --k) {
        // Index k - 1 runs from the instruction before the last down to first + 1, so a result is
        // looked up only after the later instructions have been merged.
        const std::string& text = m_steps[k - 1].text;
        int32_t d, f, p;
        ParseMathForm(text.substr(0, text.find(' ')), d, f, p);
        if (d != isDouble || f != isFloat || p != isPulse) return 0;
        std::string feeds, part;
        if (!InstructionToExpression(text, feeds, part)) return 0;
        size_t at = FindWholeOperand(expression, feeds);
        if (at == std::string::npos) return 0;
        // The parentheses keep the order of evaluation, and they count as delimiters, so operands
        // just inserted can be found by the next pass. Only the first match is replaced.
        expression.replace(at, feeds.size(), "(" + part + ")");
    }
    statement = head + " " + destination + "= " + expression;
    return 1;
}

void CProgramUnit::RebuildMathStatements() {
    constexpr size_t none = size_t(-1);
    size_t start = none;
    int32_t words = 0;
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const TextEntry& step = m_steps[i];
        if (step.kind != TextEntryKind::Statement) continue;
        // The closing NOP is counted here too, while the opening one enters as 1 word: counts of
        // 1, 7, 7 and 1 give 16 for the merged statement.
        if (start != none) words += step.stepCount;
        if (step.text != "NOP") continue;
        if (start == none) {
            start = i;
            words = 1;
            continue;
        }
        std::string statement;
        if (BuildMathStatement(start, i, statement)) {
            m_steps.erase(m_steps.begin() + std::ptrdiff_t(start), m_steps.begin() + std::ptrdiff_t(i) + 1);
            m_steps.insert(m_steps.begin() + std::ptrdiff_t(start),
                           TextEntry{words, TextEntryKind::Statement, statement, 0});
            // The new statement takes the place of the opening NOP, so the scan resumes right
            // after it. The reference step points into the changed vector and must not be used
            // after the erase.
            i = start;
            start = none;
            words = 0;
        } else {
            // The closing NOP may open the next run.
            start = i;
            words = 1;
        }
    }
}

} // namespace qv
