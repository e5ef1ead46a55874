/*
 * Gives access to the texts and extra operands that few statements need, kept in a heap block. The
 * three readers fall back to one shared empty block when the statement has none, so reading never
 * allocates; only Texts() does.
 */
#include "simulator/SimInstruction.h"

namespace qv {

namespace {

const SimInstructionTexts& NoSimInstructionTexts() {
    static const SimInstructionTexts none;
    return none;
}

} // namespace

const std::string& SimInstruction::SourceText() const {
    return (m_texts.block ? *m_texts.block : NoSimInstructionTexts()).sourceText;
}

const std::string& SimInstruction::DestinationText() const {
    return (m_texts.block ? *m_texts.block : NoSimInstructionTexts()).destinationText;
}

const std::vector<SimOperand>& SimInstruction::Extra() const {
    return (m_texts.block ? *m_texts.block : NoSimInstructionTexts()).extra;
}

SimInstructionTexts& SimInstruction::Texts() {
    if (!m_texts.block) m_texts.block = std::make_unique<SimInstructionTexts>();
    return *m_texts.block;
}

} // namespace qv
