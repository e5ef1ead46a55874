// The text the in-place operand edit writes into an element.
#include "editors/fbd/FBDOperandCommit.h"
#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

namespace qv {
namespace {

// The edit takes at most 14 bytes; a double-byte character is never split.
constexpr size_t kCommitTextLimit = 14;

// A sign counts only as the first character, so "-12" passes while "1-2" and "K5" do not.
bool IsBareDecimalNumber(const std::string& text) {
    if (text.empty()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool sign = i == 0 && (text[i] == '+' || text[i] == '-');
        if (!sign && !IsAsciiDigit(text[i])) return false;
    }
    return true;
}

} // namespace

std::string AddConstantPrefix(const CElement& element, int32_t role, const std::string& text) {
    (void)role;
    // The block type alone decides here and the role is not used, so no operand of such a block
    // gets the prefix.
    if (element.m_typeCode == ElementType::Asc) return text;
    return IsBareDecimalNumber(text) ? "K" + text : text;
}

std::string CommitOperandText(CElement& element, int32_t role, const std::string& typed) {
    // The typed text is cut before the prefix is added, so the K comes on top of the limit.
    std::string text =
        AddConstantPrefix(element, role, typed.substr(0, FitToByteLength(typed, kCommitTextLimit)));
    const int32_t invalid = element.CheckOperandText(text, role) ? 0 : 1;
    if (!(element.m_typeCode == ElementType::Asc && role == OperandRole::In1)) {
        // Only a valid text is normalized; an invalid one is stored as typed and flagged.
        if (!invalid) text = CFBDProgram::NormalizeOperandText(text, 0);
        if (text.empty()) text = kPlaceholderOperand;
    }
    element.SetRoleOperand(text, role);
    // A role without an invalid flag gives null and is passed over.
    if (int32_t* flag = element.RoleInvalidFlag(role)) *flag = invalid;
    return text;
}

} // namespace qv
