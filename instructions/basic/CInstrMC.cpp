/*
 * Keeps the two operands of the MC box as texts, the level in m_input1 and the device in
 * m_output1. A statement is split into these texts and joined again from them, and the role code
 * picks one of them for editing, catalogue lookup and hit testing. Saving and loading share one
 * record layout, so both keep the same field order.
 */
#include "instructions/basic/CInstrMC.h"

#include "core/element/ElementEnvironment.h"
#include "core/element/OperandArea.h"
#include "core/services/CVorbixLib.h"
#include "instructions/basic/OperandDeviceSearch.h"

namespace qv {
namespace {

constexpr int32_t kCatalogueCode = 102;
// Mnemonic, level, device and comment.
constexpr ElementRecordLayout kMCRecord{false, false, 1, 1, true};

} // namespace

CInstrMC::CInstrMC() {
    m_typeCode = ElementType::MC;
    m_mnemonic = "MC";
    m_leftWidth = 0;
    m_rightWidth = 0;
    m_height = 150;
    InitShapeFlags();
    m_input1 = kPlaceholderOperand;
    m_output1 = kPlaceholderOperand;
}

// Word 1 is the mnemonic, so MC N0 M100 gives m_input1 = N0 and m_output1 = M100. The invalid
// flags are cleared because they belonged to the operands just replaced.
void CInstrMC::SetFromStatement(const std::string& statement) {
    SetPulse(0);
    SetDoubleWord(0);
    GetStatementWord(2, statement, m_input1);
    m_invalidIn1 = 0;
    GetStatementWord(3, statement, m_output1);
    m_invalidOut1 = 0;
}

// The text is filled in even when the checker refuses it; the return value carries the verdict.
int32_t CInstrMC::GetStatementText(std::string& out) {
    out = m_mnemonic + " " + m_input1 + " " + m_output1;
    return GetVorbixLib().IsValidStatement(out);
}

// A role other than In1 or Out1 still sets the code but leaves position as the caller passed it.
void CInstrMC::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) {
    code = kCatalogueCode;
    if (role == OperandRole::In1) position = 1;
    if (role == OperandRole::Out1) position = 2;
}

std::string CInstrMC::GetRoleOperand(int32_t role) {
    if (role == OperandRole::In1) return GetInput1();
    if (role == OperandRole::Out1) return GetOutput1();
    return {};
}

void CInstrMC::SetRoleOperand(const std::string& text, int32_t role) {
    if (role == OperandRole::In1) m_input1 = text;
    if (role == OperandRole::Out1) m_output1 = text;
}

// A nonzero mode searches by instruction name, mode 0 by either operand.
int32_t CInstrMC::MatchDevice(const std::string& text, int32_t mode) {
    if (mode != 0) return text == m_mnemonic ? 1 : 0;
    return MatchOperandDevice(*this, text, {&m_input1, &m_output1});
}

void CInstrMC::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    // Only the device is read, whatever its check said; the level is no device.
    CheckDeviceOperand(list, m_output1, m_doubleWord ? 32 : 16);
}

int32_t CInstrMC::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, kMCRecord);
}

int32_t CInstrMC::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, kMCRecord);
}

ViewPoint CInstrMC::GetInputPoint() {
    return GetBoxInputPoint();
}

int32_t CInstrMC::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 150, 90);
}

void CInstrMC::Draw(DrawContext& dc) {
    DrawEnableBox(dc, true, true);
}

// The left operand is tested first, so it wins where the two areas overlap.
int32_t CInstrMC::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                 int32_t& role) {
    const int32_t line = LowerOperandLine(m_y, m_height, Environment().ElementCommentsShown() != 0);
    if (HitLeftOperand(point, LeftOperandArea(m_input1, m_boxRect.left, line), OperandRole::In1, editPosition,
                       editWidth, role))
        return 1;
    return HitRightOperand(point, RightOperandArea(m_output1, m_boxRect.right, line), OperandRole::Out1,
                           editPosition, editWidth, role);
}

} // namespace qv
