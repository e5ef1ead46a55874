/*
 * Turns an infix arithmetic expression into a list of single-operation statements.
 * SplitMathStatement finds the form by its mnemonic, cuts the destination off before the equals
 * sign and calls ExpandMathExpression until it reports Done or Failed. The calls share the
 * expression, which is rewritten in place, and the register counter, which runs downwards, so each
 * step builds on the one before. The last statement is held back from the generated list, because
 * its temporary register must first be exchanged for the destination.
 */
#include "core/statement/MathExpansion.h"

#include "platform/ByteString.h"

namespace qv {
namespace {

// The three flags shape the generated mnemonics. doubleWord also makes each temporary take two
// registers, and floating alone opens the function names to reduction.
struct MathForm {
    const char* mnemonic;
    bool pulse;
    bool doubleWord;
    bool floating;
};

constexpr MathForm kMathForms[] = {
    {"MATH", false, false, false}, {"MATHP", true, false, false}, {"DMATH", false, true, false},
    {"DMATHP", true, true, false}, {"DEMATH", false, true, true}, {"DEMATHP", true, true, true},
};

constexpr const char* kFunctionNames[] = {"SIN", "COS", "TAN", "ASIN", "ACOS", "ATAN"};

// A well-formed expression needs one reduction per operator, function and
// parenthesis pair; this bounds the work for any text.
constexpr int kMaxReductions = 4096;

const MathForm* FindMathForm(std::string_view mnemonic) {
    for (const MathForm& f : kMathForms)
        if (mnemonic == f.mnemonic) return &f;
    return nullptr;
}

bool IsOperator(char c) {
    return c == '+' || c == '-' || c == '*' || c == '/';
}

// The prefixes go on from the inside out, E before D, so ADD with all three flags gives DEADDP.
std::string OperationMnemonic(const char* base, bool pulse, bool doubleWord, bool floating) {
    std::string m = base;
    if (pulse) m += 'P';
    if (floating) m = "E" + m;
    if (doubleWord) m = "D" + m;
    return m;
}

bool NeedsReduction(std::string_view expression) {
    for (char c : expression)
        if (IsOperator(c)) return true;
    // ASIN, ACOS and ATAN contain SIN, COS and TAN.
    for (const char* name : {"SIN", "COS", "TAN"})
        if (expression.find(name) != std::string_view::npos) return true;
    return false;
}

std::string TemporaryName(int32_t counter) {
    return "D" + std::to_string(counter);
}

// Replaces the blank-delimited word 'name' wherever it stands as a whole
// operand, so that D7999 is never found inside D79990.
void ReplaceOperand(std::string& text, const std::string& name, const std::string& with) {
    size_t pos = 0;
    while ((pos = text.find(name, pos)) != std::string::npos) {
        size_t end = pos + name.size();
        bool startsWord = pos == 0 || text[pos - 1] == ' ';
        bool endsWord = end == text.size() || text[end] == ' ';
        if (startsWord && endsWord) {
            text.replace(pos, name.size(), with);
            pos += with.size();
        } else {
            pos = end;
        }
    }
}

} // namespace

bool IsMathFamilyStatement(std::string_view statement) {
    // The forms' mnemonics are 4 to 7 letters long: the short mnemonics of
    // most statements are told apart by their length alone.
    const size_t blank = statement.find(' ');
    if (blank == std::string_view::npos || blank < 4 || blank > 7) return false;
    return FindMathForm(statement.substr(0, blank)) != nullptr;
}

size_t FindOperandStart(std::string_view expression, size_t pos) {
    for (size_t i = pos; i > 0; --i) {
        char c = expression[i - 1];
        if (IsOperator(c) || c == '(' || c == ')') return i;
    }
    return 0;
}

size_t FindOperandEnd(std::string_view expression, size_t pos) {
    for (size_t i = pos + 1; i < expression.size(); ++i) {
        char c = expression[i];
        if (IsOperator(c) || c == '(' || c == ')') return i - 1;
    }
    return expression.empty() ? 0 : expression.size() - 1;
}

size_t FindFunctionNameStart(std::string_view expression, size_t openPos) {
    for (size_t i = openPos; i > 0; --i) {
        char c = expression[i - 1];
        if (IsOperator(c) || c == '(') return i;
    }
    return 0;
}

MathReduction ExpandMathExpression(std::string& expression, std::string& output, int32_t& counter, bool pulse,
                                   bool doubleWord, bool floating) {
    output.clear();
    expression = Trim(expression);
    const std::string before = expression;

    // The innermost group that closes first, and in it the first * or /,
    // else the first + or -.
    constexpr size_t npos = std::string::npos;
    size_t open = npos, close = npos, op = npos;
    bool additive = false;
    for (size_t i = 0; i < expression.size(); ++i) {
        char c = expression[i];
        if (c == '(') {
            // A deeper parenthesis discards the operator found outside it: in D1*(D2+D3) the * is
            // forgotten and the + is chosen. additive may keep its old value, as it is read only
            // once op is set again.
            open = i;
            op = npos;
        } else if (c == ')') {
            // Stopping at the first closing parenthesis makes open and close the innermost pair.
            // In (D1+D2)*D3 the scan ends before the * is seen.
            close = i;
            break;
        } else if (c == '+' || c == '-') {
            if (op == npos) {
                op = i;
                additive = true;
            }
        } else if (c == '*' || c == '/') {
            // A * or / displaces an earlier + or - but not an earlier * or /, so equal operators
            // go left to right: D1+D2*D3/D4 chooses the *.
            if (op == npos || additive) {
                op = i;
                additive = false;
            }
        }
    }

    const int32_t step = doubleWord ? 2 : 1;
    // The counter drops on every call, also on one that merely strips parentheses, so register
    // numbers can be skipped but a later step never reuses one.
    counter -= step;
    std::string temporary = TemporaryName(counter);

    if (op != npos) {
        size_t leftStart = FindOperandStart(expression, op);
        size_t rightEnd = FindOperandEnd(expression, op);
        std::string left = expression.substr(leftStart, op - leftStart);
        std::string right = expression.substr(op + 1, rightEnd - op);
        const char* base = "ADD";
        switch (expression[op]) {
        case '-':
            base = "SUB";
            break;
        case '*':
            base = "MUL";
            break;
        case '/':
            base = "DIV";
            break;
        default:
            break;
        }
        if (!additive) {
            // A product or quotient occupies twice the room: skip a register.
            counter -= step;
            // Starting at 8000, a product is written to D7998 in a single-word form and to D7996
            // in a double-word form.
            temporary = TemporaryName(counter);
        }
        output =
            OperationMnemonic(base, pulse, doubleWord, floating) + " " + left + " " + right + " " + temporary;
        bool group = open != npos && close != npos;
        // When the operation fills the whole group, the parentheses go with it: (D1+D2)*D3 becomes
        // D7999*D3. In (D1+D2+D3) they must stay, giving (D7999+D3).
        if (group && leftStart == open + 1 && rightEnd + 1 == close) {
            // Nothing is left to reduce once the group was the entire expression; the empty text
            // makes this step report Done.
            if (open == 0 && close + 1 == expression.size())
                expression.clear();
            else
                expression.replace(open, close - open + 1, temporary);
        } else {
            expression.replace(leftStart, rightEnd + 1 - leftStart, temporary);
        }
    } else {
        // Without an operator only a parenthesis pair can be reduced; one
        // without its partner can never be.
        if ((open == npos) != (close == npos)) return MathReduction::Failed;
        if (open != npos) {
            bool reduced = false;
            if (floating) {
                size_t nameStart = FindFunctionNameStart(expression, open);
                // The whole name is compared, so ASIN is not taken for SIN. From 8000, SIN(D0) in
                // the DEMATH form writes DSIN D0 D7998 and leaves D7998 as the expression.
                std::string name = expression.substr(nameStart, open - nameStart);
                for (const char* fn : kFunctionNames) {
                    if (name != fn) continue;
                    std::string mnemonic = std::string("D") + fn + (pulse ? "P" : "");
                    output = mnemonic + " " + expression.substr(open + 1, close - open - 1) + " " + temporary;
                    expression.replace(nameStart, close + 1 - nameStart, temporary);
                    reduced = true;
                    break;
                }
            }
            if (!reduced) {
                // The later character is erased first, since erasing the earlier one would shift
                // the index in close. (D1)+D2 becomes D1+D2 with no statement written.
                expression.erase(close, 1);
                expression.erase(open, 1);
            }
        }
    }

    if (!NeedsReduction(expression)) return MathReduction::Done;
    // A step that changed nothing would repeat for ever.
    if (expression == before) return MathReduction::Failed;
    return MathReduction::More;
}

// Nothing is added to parts until the loop has ended with Done, which is why the failing returns
// leave it untouched. With a start of 8000, MATH D100=(D1+D2)*D3 gives NOP, ADD D1 D2 D7999, MUL
// D7999 D3 D100, NOP.
bool SplitMathStatement(std::string_view statement, std::vector<std::string>& parts, int32_t temporaryStart) {
    size_t blank = statement.find(' ');
    if (blank == std::string_view::npos) return false;
    const MathForm* form = FindMathForm(statement.substr(0, blank));
    if (!form) return false;

    std::string_view rest = statement.substr(blank + 1);
    size_t equals = rest.find('=');
    std::string destination =
        equals == std::string_view::npos ? std::string() : std::string(rest.substr(0, equals));
    std::string expression(equals == std::string_view::npos ? rest : rest.substr(equals + 1));

    std::vector<std::string> generated;
    std::string output;
    int32_t counter = temporaryStart;
    for (int reductions = 0;; ++reductions) {
        if (reductions == kMaxReductions) return false;
        MathReduction r =
            ExpandMathExpression(expression, output, counter, form->pulse, form->doubleWord, form->floating);
        if (r == MathReduction::Failed) return false;
        // Leaving before the push keeps the final statement in output, where its destination is
        // still to be filled in.
        if (r == MathReduction::Done) break;
        if (!output.empty()) generated.push_back(output);
    }
    // The counter still stands at the register the last step wrote, so its name finds the result
    // operand: MUL D7999 D3 D7997 becomes MUL D7999 D3 D100.
    ReplaceOperand(output, TemporaryName(counter), destination);

    parts.push_back("NOP");
    parts.insert(parts.end(), generated.begin(), generated.end());
    parts.push_back(output);
    parts.push_back("NOP");
    return true;
}

} // namespace qv
