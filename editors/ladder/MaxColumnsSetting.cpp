/*
 * Checks a requested column count against a program's minimum and the fixed maximum, and builds
 * the message for a refusal.
 */
#include "editors/ladder/MaxColumnsSetting.h"

#include "core/ladder/CLadderProgram.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

namespace qv {

int32_t MinimumColumns(const CLadderProgram& program) {
    return program.GetMinColumnCount();
}

MaxColumnsRefusal CheckMaxColumns(uint32_t columns, int32_t minimum) {
    // Widening both sides avoids a signed/unsigned comparison. With a minimum of 12, 11 columns
    // are refused with limit 12.
    if (int64_t(columns) < int64_t(minimum)) return {62922, minimum};
    if (columns > uint32_t(kMaxLadderColumns)) return {62921, kMaxLadderColumns};
    return {};
}

std::string MaxColumnsMessage(const MaxColumnsRefusal& refusal) {
    if (refusal.messageId == 0) return {};
    // The texts hold one %d; anything else in them is shown as it stands.
    const std::string text = ResourceString(refusal.messageId);
    const size_t at = text.find("%d");
    if (at == std::string::npos) return text;
    // Only the first %d is replaced, so other percent signs stay literal.
    return text.substr(0, at) + Format("%d", refusal.limit) + text.substr(at + 2);
}

} // namespace qv
