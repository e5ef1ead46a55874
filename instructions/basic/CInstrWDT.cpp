#include "instructions/basic/CInstrWDT.h"

#include "instructions/basic/StatementSteps.h"

namespace qv {
namespace {

// P flag, mnemonic and comment.
constexpr ElementRecordLayout kWDTRecord{false, true, 0, 0, true};

} // namespace

void CInstrWDT::SetFromStatement(const std::string& statement) {
    // The statement has no operand: the whole text names the form.
    if (statement == "WDT") SetPulse(0);
    if (statement == "WDTP") SetPulse(1);
}

int32_t CInstrWDT::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                         int32_t) {
    return EmitRungEnd(*this, steps, pending, stop);
}

int32_t CInstrWDT::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, kWDTRecord);
}

int32_t CInstrWDT::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, kWDTRecord);
}

} // namespace qv
