/*
 * Takes the text from the element's own GetStatementText and either appends it as a step or judges
 * it. Only the check uses the returned result.
 */
#include "instructions/basic/StatementSteps.h"

#include "core/services/ResourceStrings.h"

namespace qv {

int32_t EmitStatementOnly(CElement& element, std::vector<TextEntry>& steps) {
    std::string text;
    element.GetStatementText(text);
    CElement::AppendStatementStep(steps, text);
    return 1;
}

int32_t ValidateStatementOnly(CElement& element, int32_t messageId) {
    std::string text;
    if (element.GetStatementText(text)) return 1;
    element.m_errorText = ResourceString(messageId);
    return 0;
}

int32_t EmitRungEnd(CElement& element, std::vector<TextEntry>& steps, int32_t& pending, CElement* stop) {
    std::string text;
    element.GetStatementText(text);
    CElement::AppendStatementStep(steps, text);
    if (!element.m_comment.empty()) CElement::AppendCommentStep(steps, element.m_comment);
    // The caller's pending is cleared at the stop element too, before the result is chosen.
    pending = 0;
    return &element == stop ? 0 : 1;
}

} // namespace qv
