/*
 * Implements a block that adds one INV step to the contact walk and passes the walk on to whatever
 * its output feeds. It needs a link on both sides to validate, is found only by its mnemonic, and
 * stores its record through a shared layout. Drawing and link points use the small box geometry.
 */
#include "instructions/basic/CInstrINV.h"

#include "core/element/ElementEnvironment.h"

namespace qv {
namespace {

// The record holds the mnemonic only.
constexpr ElementRecordLayout kINVRecord{false, false, 0, 0, false};

} // namespace

CInstrINV::CInstrINV() {
    m_typeCode = ElementType::Inv;
    m_mnemonic = "INV";
    m_input = nullptr;
    m_width = 120;
    m_height = 120;
    InitShapeFlags();
}

int32_t CInstrINV::MatchDevice(const std::string& text, int32_t mode) {
    return mode != 0 && text == m_mnemonic ? 1 : 0;
}

// The input is tested first, so a block with no links at all reports the missing input rather than
// the missing output.
int32_t CInstrINV::Validate() {
    if (!m_input) {
        LoadErrorText(ElementMessage::InputNotConnected);
        return 0;
    }
    if (m_outputs.empty()) {
        LoadErrorText(ElementMessage::OutputNotConnected);
        return 0;
    }
    return 1;
}

int32_t CInstrINV::EmitContactStatements(std::vector<TextEntry>& steps, int32_t& pending, CElement* stop,
                                         int32_t direct) {
    // INV is written even when the walk stops at it: inside a nested AND/OR
    // pin it is the last statement before the block step.
    std::string text;
    GetStatementText(text);
    AppendStatementStep(steps, text);
    // The step just written leaves nothing pending, and this must be set before the downstream
    // walk, which receives pending and may change it.
    pending = 0;
    if (this == stop) return 0;
    return EmitDownstream(steps, pending, stop, direct);
}

int32_t CInstrINV::Save(ElementRecordWriter& writer) {
    return SaveLayout(writer, kINVRecord);
}

int32_t CInstrINV::Load(ElementRecordReader& reader) {
    return LoadLayout(reader, kINVRecord);
}

ViewPoint CInstrINV::GetOutputPoint() {
    return GetSmallBoxOutputPoint();
}

ViewPoint CInstrINV::GetInputPoint() {
    return GetSmallBoxInputPoint();
}

int32_t CInstrINV::ShowComment(int32_t shown) {
    return SetHeightFor(shown, 120, 60);
}

void CInstrINV::Draw(DrawContext& dc) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    SavedDrawState saved(dc);
    PrepareBlockDrawing(dc);

    const bool comments = env.ElementCommentsShown() != 0;
    const int32_t x = m_x, top = comments ? m_y + 60 : m_y;
    const int32_t h = comments ? m_height - 60 : m_height;
    // Without comments, a height of 120 puts the pins at m_y + 60. With comments and a height of
    // 180, top is m_y + 60 and h is 120, so the pins lie at m_y + 120.
    const int32_t mid = top + h / 2;
    const unsigned oneLine = TextFormat::SingleLine | TextFormat::VCenter;

    if (m_selected) dc.SetPen(style.selectionPen);
    m_boxRect = {x + 30, top, x + 90, top + h};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);
    dc.DrawLine({x + 30, mid}, {x + 15, mid});
    dc.DrawLine({x + 90, mid}, {x + 105, mid});
    dc.DrawText(m_mnemonic, {x + 30, top, x + 90, mid}, oneLine | TextFormat::Center);
    dc.SetFont(style.smallFont);
    dc.DrawText("IN", {x + 32, top, x + 60, top + h}, oneLine | TextFormat::Left);
    dc.DrawText("OUT", {x + 60, top, x + 88, top + h}, oneLine | TextFormat::Right);

    if (comments) DrawComment(dc, x + 4, m_y);
}

} // namespace qv
