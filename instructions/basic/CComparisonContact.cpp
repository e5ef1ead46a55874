/*
 * Implements a contact that compares two operands; the operator and the catalogue codes for 16 and
 * 32 bits are fixed at construction. SetFromStatement reads the width and operands from a
 * statement, and GetStatementText puts the statement together again and has the library judge it,
 * which Validate relies on. The AND and OR spellings are composed from the same operands on
 * request, while statements are read in the LD form only.
 */
#include "instructions/basic/CComparisonContact.h"

#include "core/element/ElementEnvironment.h"
#include "core/services/CVorbixLib.h"
#include "core/element/OperandArea.h"
#include "instructions/basic/OperandDeviceSearch.h"

namespace qv {
namespace {

// D flag, mnemonic and the two operands; no comment.
constexpr ElementRecordLayout kComparisonContactRecord{true, false, 2, 0, false};

} // namespace

// The operator is appended to "LD", so "<=" gives "LD<=". Both operands hold the placeholder until
// a statement or SetRoleOperand fills them, and the height of 180 equals the one ShowComment uses
// with comments shown.
CComparisonContact::CComparisonContact(int32_t typeCode, const char* op, int32_t code16, int32_t code32)
    : m_operator(op), m_code16(code16), m_code32(code32) {
    m_typeCode = typeCode;
    m_input = nullptr;
    m_mnemonic = "LD" + m_operator;
    m_height = 180;
    InitShapeFlags();
    m_input1 = kPlaceholderOperand;
    m_input2 = kPlaceholderOperand;
    m_leftWidth = 0;
}

// The D goes before the connection: a 32-bit ">=" with "AND", D0 and K5 gives "DAND>= D0 K5".
std::string CComparisonContact::FormText(const char* connection) const {
    return (m_doubleWord ? "D" : "") + std::string(connection) + m_operator + " " + m_input1 + " " + m_input2;
}

// Words count from 1, the mnemonic being the first. One that is neither LD form, such as "AND=",
// leaves the width as it was while the operands are still replaced, so AND and OR forms need
// converting to their LD form beforehand.
void CComparisonContact::SetFromStatement(const std::string& statement) {
    std::string word;
    GetStatementWord(1, statement, word);
    if (word == "LD" + m_operator) {
        SetPulse(0);
        SetDoubleWord(0);
    } else if (word == "DLD" + m_operator) {
        SetPulse(0);
        SetDoubleWord(1);
    }
    GetStatementWord(2, statement, m_input1);
    // The flag belonged to the previous text and is cleared along with it.
    m_invalidIn1 = 0;
    GetStatementWord(3, statement, m_input2);
    m_invalidIn2 = 0;
}

int32_t CComparisonContact::GetStatementText(std::string& out) {
    // Filled in even when the library rejects the statement; the return value tells which.
    out = m_mnemonic + " " + m_input1 + " " + m_input2;
    return GetVorbixLib().IsValidStatement(out);
}

std::string CComparisonContact::GetAndText() {
    return FormText("AND");
}

std::string CComparisonContact::GetOrText() {
    return FormText("OR");
}

void CComparisonContact::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) {
    // The code follows the current width; position keeps the caller's value for a role other than
    // the two inputs.
    code = m_doubleWord ? m_code32 : m_code16;
    if (role == OperandRole::In1) position = 1;
    if (role == OperandRole::In2) position = 2;
}

std::string CComparisonContact::GetRoleOperand(int32_t role) {
    if (role == OperandRole::In1) return GetInput1();
    if (role == OperandRole::In2) return GetInput2();
    return {};
}

void CComparisonContact::SetRoleOperand(const std::string& text, int32_t role) {
    if (role == OperandRole::In1) m_input1 = text;
    if (role == OperandRole::In2) m_input2 = text;
}

int32_t CComparisonContact::MatchDevice(const std::string& text, int32_t mode) {
    // A nonzero mode compares the whole mnemonic, D included; mode 0 searches the two operands for
    // the device.
    if (mode != 0) return text == m_mnemonic ? 1 : 0;
    return MatchOperandDevice(*this, text, {&m_input1, &m_input2});
}

int32_t CComparisonContact::Validate() {
    std::string text;
    // The statement is tested before the connection, so when both are wrong only the statement's
    // message is loaded.
    if (!GetStatementText(text)) {
        LoadErrorText(ElementMessage::CoilStatementRejected);
        return 0;
    }
    if (m_outputs.empty()) {
        LoadErrorText(ElementMessage::OutputNotConnected);
        return 0;
    }
    return 1;
}

int32_t CComparisonContact::EmitStatements(std::vector<TextEntry>& steps, CElement* stop, int32_t direct) {
    return EmitStatementsUntil(steps, stop, direct);
}

int32_t CComparisonContact::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, kComparisonContactRecord);
}

int32_t CComparisonContact::Load(ElementRecordReader& reader) {
    // The stored mnemonic already carries its D; it is taken as it is.
    return LoadLayout(reader, kComparisonContactRecord);
}

ViewPoint CComparisonContact::GetOutputPoint() {
    return GetBoxOutputPoint();
}

int32_t CComparisonContact::ShowComment(int32_t shown) {
    // The two heights differ by the 60 pixels of the comment band.
    return SetHeightFor(shown, 180, 120);
}

int32_t CComparisonContact::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                           int32_t& role) {
    // S1 on the line at half the box height, S2 at three quarters.
    const int32_t band = CommentBand();
    // With m_y 0, a height of 180 and a band of 60, top is 60 and h 120, which puts S1 at 120 and
    // S2 at 150. S1 is tried first and wins where the areas overlap.
    const int32_t top = m_y + band, h = m_height - band;
    if (HitLeftOperand(point, LeftOperandArea(m_input1, m_boxRect.left, top + h / 2), OperandRole::In1,
                       editPosition, editWidth, role))
        return 1;
    return HitLeftOperand(point, LeftOperandArea(m_input2, m_boxRect.left, top + 3 * h / 4), OperandRole::In2,
                          editPosition, editWidth, role);
}

} // namespace qv
