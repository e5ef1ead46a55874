/*
 * Turns a bit device block into statement steps, and handles its validation, searching, link
 * merging and record storage. The coil kind given at construction decides most branches: without a
 * coil the block is only a contact, otherwise it also ends a chain with an OUT or OUTI step. The
 * contact kind, 0 to 3, selects the statement prefix and the edge flags. The contact walk writes
 * the coil step first and then reports through pending whether the block must also start a chain
 * of its own.
 */
#include "instructions/basic/CDeviceBlock.h"

#include "core/file/ElementRecordIO.h"
#include "core/statement/OperandCoversDevice.h"

#include <algorithm>

namespace qv {

// A basic element has no catalogue shape row: its form flags stay 0.
CDeviceBlock::CDeviceBlock(int32_t typeCode, std::string_view device, CoilKind coil)
    : CElement(device), m_coil(coil) {
    m_typeCode = typeCode;
    m_height = 120;
    m_width = 120;
}

// The row is the contact kind and the column is the use, so kind 2 with use 1 gives "ANI ". A kind
// outside 0 to 3 falls back to the plain contact row, but use is not checked and must be 0, 1 or
// 2. The trailing space separates the prefix from the device.
std::string CDeviceBlock::ContactPrefix(int32_t use) const {
    static const char* const kPrefixes[4][3] = {{"LD ", "AND ", "OR "},
                                                {"LDP ", "ANDP ", "ORP "},
                                                {"LDI ", "ANI ", "ORI "},
                                                {"LDF ", "ANDF ", "ORF "}};
    const int32_t kind = m_contactKind >= 0 && m_contactKind <= 3 ? m_contactKind : 0;
    return kPrefixes[kind][use];
}

int32_t CDeviceBlock::GetStatementText(std::string& out) {
    out = ContactPrefix(0) + GetPlainMnemonic();
    return 1;
}

std::string CDeviceBlock::GetAndText() {
    return ContactPrefix(1) + GetPlainMnemonic();
}
std::string CDeviceBlock::GetOrText() {
    return ContactPrefix(2) + GetPlainMnemonic();
}

std::string CDeviceBlock::CoilStatement() {
    const bool inverted = m_coil == CoilKind::Invertible && m_invertedCoil == 1;
    return (inverted ? "OUTI " : "OUT ") + GetPlainMnemonic();
}

int32_t CDeviceBlock::EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) {
    return EmitStatementsUntil(steps, stop, direct);
}

int32_t CDeviceBlock::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                            int32_t direct) {
    // No link ends at an X block; it keeps the general behaviour.
    if (m_coil == CoilKind::None) return CElement::EmitContactStatements(steps, pending, stop, direct);
    // The coil step is written before the stop test, so a walk that ends at this block still
    // includes its OUT statement. In that case pending stays 0 even if the block has outputs.
    AppendStatementStep(steps, CoilStatement());
    if (!m_comment.empty()) AppendCommentStep(steps, m_comment);
    pending = 0;
    if (this == stop) return 0;
    // A coil that also feeds elements is emitted again as the head of its own chain.
    pending = m_outputs.empty() ? 0 : 1;
    return 1;
}

int32_t CDeviceBlock::Validate() {
    if (m_coil == CoilKind::None) {
        if (!m_outputs.empty()) return 1;
        LoadErrorText(ElementMessage::OutputNotConnected);
        return 0;
    }
    // A block with a coil is complete with either side linked: it may be used as a contact only,
    // as a coil only, or as both.
    if (!m_outputs.empty() || m_input) return 1;
    LoadErrorText(ElementMessage::DeviceNotConnected);
    return 0;
}

void CDeviceBlock::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    CheckDeviceOperand(list, GetPlainMnemonic(), 0);
}

bool CDeviceBlock::MatchesContactMnemonic(const std::string& text) const {
    static const char* const kContacts[] = {"LD", "LDP", "LDI", "LDF"};
    return m_contactKind >= 0 && m_contactKind <= 3 && text == kContacts[m_contactKind];
}

// A nonzero mode searches by instruction and mode 0 by device. In the instruction search, an
// invertible coil first tries OUT or OUTI, which needs an input link, and then falls through to
// the contact test, which for blocks with a coil needs at least one output.
int32_t CDeviceBlock::MatchDevice(const std::string& text, int32_t mode) {
    if (mode != 0) {
        switch (m_coil) {
        case CoilKind::None:
            return MatchesContactMnemonic(text) ? 1 : 0;
        case CoilKind::Invertible:
            if (m_input &&
                ((text == "OUT" && m_invertedCoil == 0) || (text == "OUTI" && m_invertedCoil == 1)))
                return 1;
            [[fallthrough]];
        case CoilKind::Plain:
            return !m_outputs.empty() && MatchesContactMnemonic(text) ? 1 : 0;
        }
        return 0;
    }
    const std::string device = GetPlainMnemonic();
    if (device == text || OperandCoversDevice(text, device)) return 1;
    std::vector<std::string> first, second;
    CollectDevices(first, second);
    return std::find(second.begin(), second.end(), text) != second.end() ? 1 : 0;
}

// Takes over the coil side of the other block: its input link, comment and, for an invertible
// coil, its inversion. The source element's outputs are redirected from the other block to this
// one so that both ends of the link agree. This block's own outputs are left as they are.
void CDeviceBlock::MergeLinksFrom(CElement* other) {
    if (m_coil == CoilKind::None || !other) return;
    if (m_coil == CoilKind::Invertible) m_invertedCoil = other->m_invertedCoil;
    m_input = other->m_input;
    if (m_input)
        std::replace(m_input->m_outputs.begin(), m_input->m_outputs.end(), other,
                     static_cast<CElement*>(this));
    m_comment = other->GetComment();
}

// Kinds 0 and 2 have no edge, 1 sets the pulse flag and 3 the falling edge flag. Any other value
// leaves the flags unchanged.
void CDeviceBlock::ApplyContactKind() {
    switch (m_contactKind) {
    case 0:
    case 2:
        m_pulse = m_fallingEdge = m_doubleWord = 0;
        break;
    case 1:
        m_pulse = 1;
        m_fallingEdge = m_doubleWord = 0;
        break;
    case 3:
        m_fallingEdge = 1;
        m_pulse = m_doubleWord = 0;
        break;
    default:
        break;
    }
}

// The field order here must match Load. The type code is the exception: Load does not read it, so
// the reader must already be past it.
int32_t CDeviceBlock::Save(ElementRecordWriter& writer) {
    writer.WriteInt32(m_typeCode);
    writer.WriteInt32(m_index);
    if (m_coil == CoilKind::Invertible) writer.WriteInt32(m_invertedCoil);
    writer.WriteInt32(m_contactKind);
    writer.WriteText(m_mnemonic);
    // An X block keeps no comment in the file.
    if (m_coil != CoilKind::None) writer.WriteText(m_comment);
    return 1;
}

int32_t CDeviceBlock::Load(ElementRecordReader& reader) {
    // Index, the inverted-coil flag of a block that has one, contact kind.
    const bool invertible = m_coil == CoilKind::Invertible;
    int32_t fields[3] = {};
    std::string device, comment;
    reader.ReadInt32s(fields, invertible ? 3 : 2);
    reader.ReadText(device);
    if (m_coil != CoilKind::None) reader.ReadText(comment);
    // Values are read into locals and assigned only after this test, so a failed read leaves the
    // element unchanged.
    if (!reader.Ok()) return 0;
    m_index = fields[0];
    if (invertible) m_invertedCoil = fields[1];
    // An invertible block reads index, inversion and contact kind, so the kind is the third field;
    // other blocks have no inversion field and it is the second.
    m_contactKind = fields[invertible ? 2 : 1];
    // The edge flags are not stored in the record and have to be derived from the contact kind
    // just read.
    ApplyContactKind();
    m_mnemonic = std::move(device);
    if (m_coil != CoilKind::None) m_comment = std::move(comment);
    return 1;
}

int32_t CDeviceBlock::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 120, 60);
}

ViewPoint CDeviceBlock::GetOutputPoint() {
    return GetSmallBoxOutputPoint();
}

ViewPoint CDeviceBlock::GetInputPoint() {
    return m_coil == CoilKind::None ? CElement::GetInputPoint() : GetSmallBoxInputPoint();
}

} // namespace qv
