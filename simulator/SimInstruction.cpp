#include "simulator/SimInstruction.h"

namespace qv {

namespace {

const SimInstructionTexts& NoSimInstructionTexts() {
    static const SimInstructionTexts none;
    return none;
}

} // namespace

SimInstruction::SimInstruction(const SimInstruction& other)
    : op(other.op), kind(other.kind), is32(other.is32), pulse(other.pulse), present(other.present),
      stepDevice(other.stepDevice), resetsStep(other.resetsStep), coil(other.coil),
      firstLetter(other.firstLetter), numberInRange(other.numberInRange), targetKnown(other.targetKnown),
      followsStl(other.followsStl), needed(other.needed), special(other.special), number(other.number),
      target(other.target), operands(other.operands),
      m_texts(other.m_texts ? std::make_unique<SimInstructionTexts>(*other.m_texts) : nullptr) {}

SimInstruction& SimInstruction::operator=(const SimInstruction& other) {
    if (this != &other) *this = SimInstruction(other);
    return *this;
}

const std::string& SimInstruction::SourceText() const {
    return (m_texts ? *m_texts : NoSimInstructionTexts()).sourceText;
}

const std::string& SimInstruction::DestinationText() const {
    return (m_texts ? *m_texts : NoSimInstructionTexts()).destinationText;
}

const std::vector<SimOperand>& SimInstruction::Extra() const {
    return (m_texts ? *m_texts : NoSimInstructionTexts()).extra;
}

SimInstructionTexts& SimInstruction::Texts() {
    if (!m_texts) m_texts = std::make_unique<SimInstructionTexts>();
    return *m_texts;
}

} // namespace qv
