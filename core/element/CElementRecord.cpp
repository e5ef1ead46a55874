// The element record: the shared box-instruction layouts and the block of
// seven operand-invalid flags that follows every record.
#include "core/element/CElement.h"
#include "core/file/ElementRecordIO.h"

#include <iterator>

namespace qv {

int32_t CElement::Save(ElementRecordWriter&) {
    return 1;
}
int32_t CElement::Load(ElementRecordReader&) {
    return 1;
}

int32_t CElement::SaveRoleFlags(ElementRecordWriter& writer) {
    for (int32_t role : kAllRoles)
        writer.WriteInt32(*RoleInvalidFlag(role));
    return 1;
}

int32_t CElement::LoadRoleFlags(ElementRecordReader& reader) {
    // Stored in the order of kAllRoles, as SaveRoleFlags writes them; every
    // element record ends with them, so they are set straight, not by role.
    static_assert(std::size(kAllRoles) == 7);
    int32_t flags[7];
    if (!reader.ReadInt32s(flags, 7)) return 0;
    m_invalidIn1 = flags[0];
    m_invalidIn2 = flags[1];
    m_invalidIn3 = flags[2];
    m_invalidIn4 = flags[3];
    m_invalidOut1 = flags[4];
    m_invalidOut2 = flags[5];
    m_invalidOut3 = flags[6];
    return 1;
}

namespace {

constexpr int32_t kInputRoles[] = {OperandRole::In1, OperandRole::In2, OperandRole::In3, OperandRole::In4};
constexpr int32_t kOutputRoles[] = {OperandRole::Out1, OperandRole::Out2, OperandRole::Out3};

// The D and P flags are written as 0 or 1; any other value is a damaged record.
bool ReadFormFlag(ElementRecordReader& reader, int32_t& flag, const char* what) {
    return reader.ReadInt32InRange(flag, 0, 1, what);
}

} // namespace

int32_t CElement::SaveLayout(ElementRecordWriter& writer, const ElementRecordLayout& layout) {
    writer.WriteInt32(m_typeCode);
    writer.WriteInt32(m_index);
    if (layout.doubleWordFlag) writer.WriteInt32(m_doubleWord);
    if (layout.pulseFlag) writer.WriteInt32(m_pulse);
    writer.WriteText(m_mnemonic);
    for (int32_t i = 0; i < layout.inputs; ++i)
        writer.WriteText(*RoleOperand(kInputRoles[i]));
    for (int32_t i = 0; i < layout.outputs; ++i)
        writer.WriteText(*RoleOperand(kOutputRoles[i]));
    if (layout.comment) writer.WriteText(m_comment);
    return 1;
}

int32_t CElement::LoadLayout(ElementRecordReader& reader, const ElementRecordLayout& layout) {
    int32_t index = 0, doubleWord = m_doubleWord, pulse = m_pulse;
    std::string mnemonic, comment = m_comment;
    std::string inputs[4], outputs[3];
    reader.ReadInt32(index);
    if (layout.doubleWordFlag) ReadFormFlag(reader, doubleWord, "32-bit flag");
    if (layout.pulseFlag) ReadFormFlag(reader, pulse, "pulse flag");
    reader.ReadText(mnemonic);
    for (int32_t i = 0; i < layout.inputs; ++i)
        reader.ReadText(inputs[i]);
    for (int32_t i = 0; i < layout.outputs; ++i)
        reader.ReadText(outputs[i]);
    if (layout.comment) reader.ReadText(comment);
    if (!reader.Ok()) return 0;

    m_index = index;
    m_doubleWord = doubleWord;
    m_pulse = pulse;
    m_mnemonic = std::move(mnemonic);
    for (int32_t i = 0; i < layout.inputs; ++i)
        *RoleOperand(kInputRoles[i]) = std::move(inputs[i]);
    for (int32_t i = 0; i < layout.outputs; ++i)
        *RoleOperand(kOutputRoles[i]) = std::move(outputs[i]);
    m_comment = std::move(comment);
    return 1;
}

} // namespace qv
