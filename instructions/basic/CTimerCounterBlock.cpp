/*
 * Adds a preset, kept in m_input1, to a device block and carries it through statement, check,
 * device lists, search, file record and layout. A linked m_input is what makes the block a coil:
 * without it the preset is left out of the check, the device collection and the width.
 * CalcTextWidth sets the columns that Draw builds on, and HitTestOperand relies on the m_boxRect
 * that Draw stored last.
 */
#include "instructions/basic/CTimerCounterBlock.h"

#include "core/element/ElementEnvironment.h"
#include "core/element/OperandArea.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/CVorbixLib.h"
#include "core/statement/OperandCoversDevice.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {
namespace {

// The preset is operand 2 of OUT in the instruction catalogue.
constexpr int32_t kOutCode = 28;
constexpr int32_t kPresetPosition = 2;

} // namespace

CTimerCounterBlock::CTimerCounterBlock(int32_t typeCode, const char* device)
    : CDeviceBlock(typeCode, device, CoilKind::Plain) {
    m_height = 150;
    m_width = 90;
    // The placeholder stands in until a preset is entered; Draw shows it in the error colour.
    m_input1 = kPlaceholderOperand;
}

std::string CTimerCounterBlock::CoilStatement() {
    return "OUT " + GetPlainMnemonic() + " " + m_input1;
}

// The role is ignored: each role gets the row of the preset, code 28 and position 2.
void CTimerCounterBlock::GetCatalogueIndex(int32_t& code, int32_t& position, int32_t) {
    code = kOutCode;
    position = kPresetPosition;
}

std::string CTimerCounterBlock::GetRoleOperand(int32_t role) {
    return role == OperandRole::In1 ? m_input1 : std::string();
}

void CTimerCounterBlock::SetRoleOperand(const std::string& text, int32_t role) {
    if (role == OperandRole::In1) SetPreset(text);
}

int32_t CTimerCounterBlock::Validate() {
    // Without a coil the block passes if it has at least one output, and its preset is not looked
    // at.
    if (!m_input) {
        if (!m_outputs.empty()) return 1;
        LoadErrorText(ElementMessage::DeviceNotConnected);
        return 0;
    }
    // A linked coil needs a statement the checker accepts, preset included.
    if (GetVorbixLib().IsValidStatement(CoilStatement())) return 1;
    LoadErrorText(ElementMessage::CoilStatementRejected);
    return 0;
}

void CTimerCounterBlock::RegisterDevices(std::vector<MonitorDeviceEntry>& list) {
    if (m_invalidIn1 == 0) CheckDeviceOperand(list, m_input1, 16);
    const std::string device = GetPlainMnemonic();
    // The device is listed twice: with width 0 for its contact state and below with 16 or 32 for
    // its current value.
    CheckDeviceOperand(list, device, 0);
    int32_t width = 16;
    // C199 stays at 16 bits and C200 gets 32, while T250 keeps 16 because of its type code. The
    // size test comes before substr(1), which would throw on an empty name.
    if (m_typeCode == ElementType::C && device.size() > 1 && AtoI(device.substr(1)) >= 200) width = 32;
    CheckDeviceOperand(list, device, width);
}

void CTimerCounterBlock::CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) {
    // A contact-only block reads the device; only a coil uses its preset.
    if (m_invalidIn1 == 0 && m_input) CollectOperandDevices(m_input1, first, second);
    CollectOperandDevices(m_mnemonic, first, second);
}

int32_t CTimerCounterBlock::MatchDevice(const std::string& text, int32_t mode) {
    // Mode 0 alone looks at the preset, linked coil or not; without a hit the search goes on in
    // the base class.
    if (mode == 0 && (m_input1 == text || OperandCoversDevice(text, m_input1))) return 1;
    return CDeviceBlock::MatchDevice(text, mode);
}

void CTimerCounterBlock::MergeLinksFrom(CElement* other) {
    if (!other) return;
    m_input1 = other->m_input1;
    CDeviceBlock::MergeLinksFrom(other);
}

int32_t CTimerCounterBlock::Save(ElementRecordWriter& writer) {
    // Load does not read the type code, so it must have been consumed before Load is called. The
    // fields after it have to keep the same order in both methods.
    writer.WriteInt32(m_typeCode);
    writer.WriteInt32(m_index);
    writer.WriteInt32(m_contactKind);
    writer.WriteText(m_mnemonic);
    writer.WriteText(m_input1);
    writer.WriteText(m_comment);
    return 1;
}

int32_t CTimerCounterBlock::Load(ElementRecordReader& reader) {
    int32_t index = 0, kind = 0;
    std::string device, preset, comment;
    reader.ReadInt32(index);
    reader.ReadInt32(kind);
    reader.ReadText(device);
    reader.ReadText(preset);
    reader.ReadText(comment);
    // The fields are read into locals first, so a record that breaks off leaves the element as it
    // was.
    if (!reader.Ok()) return 0;
    m_index = index;
    m_contactKind = kind;
    ApplyContactKind();
    m_mnemonic = device;
    m_input1 = preset;
    m_comment = comment;
    return 1;
}

int32_t CTimerCounterBlock::CalcTextWidth() {
    // The preset stands left of the box only while the coil is linked.
    int32_t width = m_input && !m_input1.empty() ? Environment().OperandTextWidth(m_input1) : 0;
    // Draw puts the live value into this same column, so room is kept for ten characters with
    // m_doubleWord set and for five without.
    if (width != 0 && Environment().ShowsLiveValues())
        width = std::max(width, Environment().OperandTextWidth(m_doubleWord ? "ABCDEFGHJK" : "ABCDE"));
    // A preset 40 wide gives 47 on the left and 152 in all; without one it is 15 and 120. The 105
    // holds the input line (15), the box (60), the output line (15) and 15 more.
    m_leftWidth = width != 0 ? width + 7 : 15;
    m_width = m_leftWidth + 105;
    return m_width;
}

int32_t CTimerCounterBlock::ShowComment(int32_t shown) {
    // The two heights differ by 60, the strip that Draw keeps above the box for the comment.
    return SetHeightFor(shown, 150, 90);
}

ViewPoint CTimerCounterBlock::GetOutputPoint() {
    return GetBoxOutputPoint();
}

ViewPoint CTimerCounterBlock::GetInputPoint() {
    return GetBoxInputPoint();
}

int32_t CTimerCounterBlock::HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                           int32_t& role) {
    const int32_t line = LowerOperandLine(m_y, m_height, Environment().ElementCommentsShown() != 0);
    return HitLeftOperand(point, LeftOperandArea(m_input1, m_boxRect.left, line), OperandRole::In1,
                          editPosition, editWidth, role);
}

} // namespace qv
