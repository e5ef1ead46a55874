// The IL lines of a block from its postfix token list: each operand in its
// load, AND or OR form, ANB and ORB for joined blocks, MPS, MRD and MPP for
// the stack markers, and the outputs with their output comments.
#include "compile/CLadderCompiler.h"

#include "platform/ByteString.h"

#include <string_view>

namespace qv {

namespace {

constexpr int32_t kInverterNeedsConditionError = 13;
constexpr int32_t kTransitionNotLastError = 20;
constexpr int32_t kLadderStatementEmissionUnwritableBranchError = 24;

enum class Form { Load, And, Or };

// The mnemonic and operand of an operand token in a form; false for an
// inverter in a load or OR position.
bool OperandLine(std::string_view token, Form form, std::string& line) {
    static const char* const kPlain[] = {"LD", "AND", "OR"};
    static const char* const kClosed[] = {"LDI", "ANI", "ORI"};
    static const char* const kRising[] = {"LDP", "ANDP", "ORP"};
    static const char* const kFalling[] = {"LDF", "ANDF", "ORF"};
    const size_t f = size_t(form);
    const std::string_view body = token.substr(1);
    if (body.starts_with("~INV")) {
        if (form != Form::And) return false;
        line = "INV";
        return true;
    }
    line.clear();
    if (!body.empty() && body[0] == '-') {
        // A comparison: the prefix joined to the operator; a 32-bit one
        // carries its D in front of the prefix.
        std::string_view comparison = body.substr(1);
        if (!comparison.empty() && comparison[0] == 'D') {
            line = "D";
            comparison.remove_prefix(1);
        }
        line += kPlain[f];
        line += comparison;
        return true;
    }
    const char* const* table = kPlain;
    std::string_view operand = body;
    if (!body.empty() && (body[0] == 'I' || body[0] == 'P' || body[0] == 'F')) {
        table = body[0] == 'I' ? kClosed : (body[0] == 'P' ? kRising : kFalling);
        operand.remove_prefix(1);
    }
    line += table[f];
    line += ' ';
    line += operand;
    return true;
}

// The number after `key` in an inverter token ("`~INVRow4Col2").
int32_t InverterNumber(std::string_view token, std::string_view key) {
    const size_t at = token.find(key);
    if (at == std::string_view::npos) return 0;
    return AtoI(token.substr(at + key.size()));
}

} // namespace

int32_t CLadderCompiler::EmitBlockStatements(CompiledNetwork& network) {
    std::vector<std::string>& lines = network.statementTexts;
    const std::vector<ExprToken>& tokens = postfix;
    const size_t count = tokens.size();
    // No token gives more than one line but an operand with its marker, or
    // an output with its comment, and either takes the token after it too.
    lines.reserve(lines.size() + count + 1);
    for (size_t i = 0; i < count; ++i) {
        const ExprToken token = tokens[i];
        const ExprToken next = i + 1 < count ? tokens[i + 1] : ExprToken{};
        if (token.IsOperand()) {
            Form form = Form::Load;
            const char* after = nullptr;
            if (next == ExprMark{'$'}) {
                after = "MPS";
            } else if (next == ExprMark{'^'}) {
                after = "MPP";
            } else if (next == ExprMark{'#'}) {
                after = "MRD";
            } else if (next == ExprMark{'|'}) {
                form = Form::Or;
            } else if (next == ExprMark{'&'}) {
                form = Form::And;
            } else if (next == ExprMark{'%'}) {
                // After an output the condition goes on in series.
                if (i > 0 && tokens[i - 1].IsOutput()) form = Form::And;
            }
            const std::string& text = PathText(token.path);
            std::string line;
            if (!OperandLine(text, form, line))
                return Fail(kInverterNeedsConditionError, InverterNumber(text, "Row"),
                            InverterNumber(text, "Col"));
            lines.push_back(std::move(line));
            if (after) lines.push_back(after);
            // A following marker or connection goes with the operand.
            if (after || next == ExprMark{'|'} || next == ExprMark{'&'}) ++i;
            continue;
        }
        if (token == ExprMark{'&'} || token == ExprMark{'|'}) {
            if (i <= 1) continue;
            const ExprToken before = tokens[i - 1];
            if (before == ExprMark{'|'} || before == ExprMark{'&'})
                lines.push_back(token == ExprMark{'&'} ? "ANB" : "ORB");
            else if (before.IsOperand())
                return FailExpression(kLadderStatementEmissionUnwritableBranchError);
            continue;
        }
        if (token == ExprMark{'$'} || token == ExprMark{'#'} || token == ExprMark{'^'}) {
            lines.push_back(token == ExprMark{'$'} ? "MPS" : (token == ExprMark{'#'} ? "MRD" : "MPP"));
            continue;
        }
        if (token != ExprMark{'%'}) continue;
        ++i;
        if (!next.IsOutput()) continue;
        const std::string_view text = std::string_view(PathText(next.path)).substr(1);
        std::string statement;
        size_t comment = std::string::npos;
        if (text.starts_with("@I")) {
            statement.reserve(3 + text.size());
            statement += "OUTI ";
            statement += text.substr(2);
        } else if (text.starts_with("@")) {
            statement.reserve(3 + text.size());
            statement += "OUT ";
            statement += text.substr(1);
        } else if (text == "TRAN") {
            // The transition output is written by the SFC compile; it ends the block.
            if (i + 1 < count) return FailExpression(kTransitionNotLastError);
            continue;
        } else {
            statement = text;
        }
        // An ASC text may hold "<" in its first 13 characters.
        comment = statement.find('<', StartsWith(statement, "ASC ") ? 13 : 0);
        if (comment == std::string::npos) {
            lines.push_back(std::move(statement));
        } else {
            std::string note = statement.substr(comment);
            statement.resize(comment);
            lines.push_back(std::move(statement));
            lines.push_back(std::move(note));
        }
    }
    return 1;
}

} // namespace qv
