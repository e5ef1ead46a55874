/*
 * Translates between the P labels of stored statements and the aliases users type and see.
 * Resolving compares trimmed, upper-cased text, while showing looks at the last word alone; both
 * take the first match in list order.
 */
#include "editors/il/ILLabelAliases.h"

#include "editors/il/ILStatementKinds.h"
#include "platform/ByteString.h"

namespace qv {
namespace {

std::string TrimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

const PLabelAlias* FindAlias(const std::string& name, const std::vector<PLabelAlias>& aliases) {
    for (const PLabelAlias& alias : aliases)
        if (alias.alias == name) return &alias;
    return nullptr;
}

} // namespace

void ResolvePLabelAliases(std::string& text, const std::vector<PLabelAlias>& aliases) {
    // Kept because a statement with another first word must return with its own case and blanks:
    // "ld x0" stays "ld x0".
    const std::string typed = text;
    const std::string upper = TrimBlanks(ToUpper(text));
    const size_t blank = upper.find(' ');
    if (blank != std::string::npos) {
        const std::string word = upper.substr(0, blank);
        if (word != "CALL" && word != "CALLP" && word != "CJ" && word != "CJP") {
            text = typed;
            return;
        }
        text = upper;
        // With alias LOOP on label 5, "cj loop" becomes "CJ P5"; an unknown operand leaves the
        // upper-cased text.
        if (const PLabelAlias* alias = FindAlias(TrimBlanks(upper.substr(blank + 1)), aliases))
            text = ToUpper(word + Format(" P%d", alias->label));
        return;
    }
    text = upper;
    // A mnemonic wins over an alias of the same name.
    if (IsOperandlessMnemonic(upper)) return;
    if (const PLabelAlias* alias = FindAlias(upper, aliases)) text = Format("P%d", alias->label);
}

void ShowPLabelAlias(std::string& text, const std::vector<PLabelAlias>& aliases) {
    // Cutting after the last blank keeps the start of the statement: "CJ P5" becomes "CJ LOOP".
    const size_t lastBlank = text.rfind(' ');
    const std::string last = TrimLeft(lastBlank == std::string::npos ? text : text.substr(lastBlank + 1));
    for (const PLabelAlias& alias : aliases) {
        if (last != Format("P%d", alias.label)) continue;
        text = lastBlank == std::string::npos ? alias.alias : text.substr(0, lastBlank + 1) + alias.alias;
        return;
    }
}

} // namespace qv
