// Element drawing: the standard box of the box instructions with its operand
// hit test, the element comment in the band above the box, and the live
// values read while the controller is monitored or simulated.
#include "core/catalogue/InstrCatalogue.h"
#include "core/element/BitDeviceLetter.h"
#include "core/element/CElement.h"
#include "core/element/ElementEnvironment.h"
#include "core/element/OperandArea.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdlib>
#include <iterator>

namespace qv {
namespace {

// The limit counts bytes in the system code page, not characters, so double-byte text gets fewer
// characters to a line.
constexpr int32_t kCommentLineBytes = 16;
constexpr int32_t kCommentBandLines = 4;
constexpr Colour kCommentTextColour = Rgb(0, 128, 128);

// Floating-point instructions show their 32-bit values as IEEE floats.
bool IsFloatingPointType(int32_t typeCode) {
    // Both ends are included. A match makes GetMonitorText read non-bit operands as 32 bits,
    // whatever m_doubleWord says.
    return typeCode >= 110 && typeCode <= 137;
}

// Formats with the C library's conventions but without its locale.
template <typename T> std::string Chars(T value, auto... format) {
    char buffer[64];
    // to_chars writes no terminating zero, so the text is cut at the returned end. A value that
    // does not fit the buffer gives an empty string.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

std::string UpperHex(uint32_t value) {
    std::string text = Chars(value, 16);
    // to_chars writes hexadecimal digits in lower case. Decimal digits sort below 'a' and pass
    // unchanged, so 255 becomes "FF", without leading zeros.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'a' ? char(c - 32) : c; });
    return text;
}

// The comment with CR LF inserted so that no line holds more than 16 bytes
// as written (17 when the 16th byte starts a double-byte character), and with CR LF in
// front so that it fills the last lines of the four-line band.
std::string CommentBandText(const std::string& comment) {
    std::string t = comment;
    // Counting starts at one line, so an empty comment still gets three line breaks in front.
    int32_t lines = 1, bytes = 0;
    for (size_t i = 0; i < t.size();) {
        // A line break already in the text restarts the byte count. Testing for it before the
        // length keeps a full 16-byte line that ends in CR LF from gaining an empty line.
        if (t[i] == '\r' && i + 1 < t.size() && t[i + 1] == '\n') {
            ++lines;
            bytes = 0;
            i += 2;
        } else if (bytes < kCommentLineBytes) {
            // The step through t uses the character's length in t, while the limit uses its
            // encoded length. At 15 bytes a double-byte character is still accepted, which gives
            // 17.
            const size_t length = ReadTextCharacter(std::string_view(t).substr(i)).length;
            bytes += int32_t(EncodedLength(std::string_view(t).substr(i, length), SystemCodePage()));
            i += length;
        } else {
            // The index stays put, so the next pass meets the new CR LF, counts the line and
            // resets bytes. Twenty single-byte characters become lines of 16 and 4, with two
            // breaks in front.
            t.insert(i, "\r\n"); // ends the line at the next step
        }
    }
    std::string front;
    // A comment of four or more lines gets nothing in front and is not shortened here.
    for (int32_t n = lines; n < kCommentBandLines; ++n)
        front += "\r\n";
    return front + t;
}

} // namespace

int32_t BoxOperands::Rows() const {
    // At least one row is reported, even for a box without operands.
    return std::max({inputs, outputs, 1});
}

void CElement::Draw(DrawContext&) {}

void CElement::DrawOutline(DrawContext& dc, const ViewRect& r) {
    dc.DrawLine({r.left, r.top}, {r.right, r.top});
    dc.DrawLine({r.left, r.top}, {r.left, r.bottom});
    dc.DrawLine({r.left, r.bottom}, {r.right, r.bottom});
    dc.DrawLine({r.right, r.top}, {r.right, r.bottom});
}

BoxOperands CElement::ShapeOperands() const {
    const InstrShapeRow& row = ShapeRowOf(m_typeCode);
    // Only the counts survive. The drawing and hit test turn them back into roles 0, 1, 2... and
    // 100, 101..., so a shape's flags must be set from the lowest role upwards without gaps.
    return {row.hasInput0 + row.hasInput1 + row.hasInput2 + row.hasInput3,
            row.hasOutput100 + row.hasOutput101 + row.hasOutput102};
}

std::string* CElement::RoleMonitorText(int32_t role) {
    const auto* slot = std::find(std::begin(kAllRoles), std::end(kAllRoles), role);
    if (slot == std::end(kAllRoles)) return nullptr;
    // The array is created on first use and indexed by the role's position in kAllRoles, so that
    // table must not outgrow seven entries. A role outside it returns null before anything is
    // allocated.
    if (!m_monitorTexts) m_monitorTexts = std::make_unique<std::array<std::string, 7>>();
    return &(*m_monitorTexts)[size_t(slot - std::begin(kAllRoles))];
}

void CElement::DrawComment(DrawContext& dc, int32_t x, int32_t y) {
    const std::string text = CommentBandText(m_comment);
    SavedDrawState saved(dc);
    dc.SetFont(Environment().ViewStyle().commentFont);
    dc.SetTextColour(kCommentTextColour);
    dc.DrawText(text, {x, y, m_x + CalcTextWidth(), y + 60},
                TextFormat::Left | TextFormat::Top | TextFormat::NoPrefix);
}

std::string CElement::GetMonitorText(const std::string& operand, int32_t contact) {
    const ElementEnvironment& env = Environment();
    if (operand.size() < 2 || !env.ShowsLiveValues()) return {};

    const char letter = operand[0];
    // A timer or counter counts as a bit only when the caller asks for its contact; with contact 0
    // its word value is read.
    const bool bit = IsBitDeviceLetter(letter) || ((letter == 'T' || letter == 'C') && contact != 0);
    // A floating-point element reads its word operands as 32-bit floats; its
    // bit devices (the result bits of a comparison) stay bits.
    const bool floating = IsFloatingPointType(m_typeCode) && !bit;
    int32_t width = m_doubleWord ? 32 : 16;
    if (bit)
        width = 0;
    else if (letter == 'C' && std::atoi(operand.c_str() + 1) >= 200)
        width = 32; // the 32-bit counters
    if (floating) width = 32;

    int32_t value = 0;
    env.GetOperandValue(operand, value, width);
    // Hexadecimal display is tested before the float case, so a float shows its raw bits: 1.0
    // appears as 3F800000.
    if (env.HexDisplay()) return UpperHex(uint32_t(value));
    if (floating) {
        // The bits are reinterpreted, not converted: 0x3F800000 gives 1.00000e+00.
        const double real = std::bit_cast<float>(value);
        return Chars(real, std::chars_format::scientific, 5);
    }
    if (m_doubleWord) return Chars(value);
    // The low 16 bits are read as a signed word, so 0xFFFF shows as -1. Bit values 0 and 1 pass
    // unchanged.
    return Chars(int32_t(int16_t(uint16_t(uint32_t(value) & 0xFFFF))));
}

std::string CElement::GetBoxOperandMonitorText(int32_t, const std::string& operand) {
    return GetMonitorText(operand, 0);
}

bool CElement::IsBoxOperandShownAsError(int32_t role, const std::string& operand) {
    // This chooses only the text colour; DrawStandardBox still draws the operand.
    return operand == kPlaceholderOperand || *RoleInvalidFlag(role) != 0;
}

bool CElement::HasBoxOperandLiveValue(int32_t) {
    return true;
}

void CElement::PrepareBlockDrawing(DrawContext& dc) {
    const ElementViewStyle& style = Environment().ViewStyle();
    dc.SetPen(style.blockPen);
    dc.SetFont(style.boldFont);
    dc.SetBackgroundMode(BackgroundMode::Transparent);
    // The returned width is not used here. DrawStandardBox reads m_leftWidth and m_rightWidth only
    // after this call, so keep that order.
    CalcTextWidth();
}

void CElement::DrawStandardBox(DrawContext& dc, BoxOperands operands) {
    const ElementEnvironment& env = Environment();
    const ElementViewStyle& style = env.ViewStyle();
    // The state is saved before PrepareBlockDrawing, so the pens, fonts and colours set from there
    // on do not reach the caller.
    SavedDrawState saved(dc);
    PrepareBlockDrawing(dc);

    const int32_t a = m_x + m_leftWidth; // the input connection
    const int32_t left = a + 15, right = a + 75;
    const int32_t top = m_y + CommentBand();
    const int32_t enableY = top + 30;
    // Row 0 would be the EN/OUT line at top + 30, so operand row 1 lies at top + 60 and each
    // further row 30 lower.
    auto rowY = [top](int32_t k) { return top + 30 * (k + 1); };

    if (m_selected) dc.SetPen(style.selectionPen);
    // HitTestStandardBoxOperand takes the box's left and right edges from this member, so the
    // element must have been drawn before it is hit-tested.
    m_boxRect = {left, top, right, m_y + m_height};
    DrawOutline(dc, m_boxRect);
    dc.SetPen(style.blockPen);
    dc.DrawLine({left, enableY}, {a, enableY});
    dc.DrawLine({right, enableY}, {a + 90, enableY});

    const unsigned oneLine = TextFormat::SingleLine | TextFormat::VCenter;
    dc.DrawText(m_mnemonic, {left, top, right, enableY}, oneLine | TextFormat::Center);
    dc.SetFont(style.smallFont);
    dc.DrawText("EN", {a + 17, top, a + 45, top + 60}, oneLine | TextFormat::Left);
    dc.DrawText("OUT", {a + 45, top, right - 2, top + 60}, oneLine | TextFormat::Right);

    dc.SetPen(style.lightBluePen);
    for (int32_t k = 1; k <= operands.inputs; ++k)
        dc.DrawLine({a + 14, rowY(k)}, {a, rowY(k)});
    for (int32_t k = 1; k <= operands.outputs; ++k)
        dc.DrawLine({a + 76, rowY(k)}, {a + 90, rowY(k)});

    // The labels are loaded for this mnemonic before GetRolePinLabel is asked for them below.
    LoadPinLabels(m_mnemonic);
    dc.SetFont(style.labelFont);
    {
        SavedDrawState colour(dc);
        dc.SetTextColour(style.operandColour);
        auto label = [&](int32_t role, int32_t k, bool input) {
            const std::string text = GetRolePinLabel(role);
            if (text.empty()) return;
            const Size size = dc.GetTextExtent(text);
            const int32_t x = input ? a + 18 : a + 72 - size.cx;
            dc.DrawText(text, {x, rowY(k) - 8, x + size.cx, rowY(k) - 8 + size.cy},
                        TextFormat::SingleLine | (input ? TextFormat::Left : TextFormat::Right));
        };
        for (int32_t k = 1; k <= operands.inputs; ++k)
            label(k - 1, k, true);
        // Output row 1 is role 100, row 2 role 101, while input row 1 is role 0.
        for (int32_t k = 1; k <= operands.outputs; ++k)
            label(99 + k, k, false);
    }

    dc.SetFont(style.operandFont);
    const bool live = env.ShowsLiveValues();
    auto operand = [&](int32_t role, int32_t k, bool input) {
        const std::string& text = *RoleOperand(role);
        const bool invalid = IsBoxOperandShownAsError(role, text);
        const int32_t x0 = input ? m_x : a + 90, x1 = input ? a : a + 90 + m_rightWidth;
        const unsigned align = input ? TextFormat::Right : TextFormat::Left;
        dc.SetTextColour(invalid ? style.errorColour : style.operandColour);
        dc.DrawText(text, {x0, rowY(k) - 10, x1, rowY(k) + 10}, oneLine | align);
        if (!live || !HasBoxOperandLiveValue(role)) return;
        // The reference points into the element's own store, so the text last shown stays there
        // after drawing. The role must be one of kAllRoles, since the pointer is not tested.
        std::string& value = *RoleMonitorText(role);
        value = GetBoxOperandMonitorText(role, text);
        dc.SetTextColour(style.commentColour);
        dc.DrawText(value, {x0, rowY(k) + 5, x1, rowY(k) + 25}, TextFormat::SingleLine | align);
    };
    for (int32_t k = 1; k <= operands.inputs; ++k)
        operand(k - 1, k, true);
    for (int32_t k = 1; k <= operands.outputs; ++k)
        operand(99 + k, k, false);

    if (env.ElementCommentsShown()) DrawComment(dc, a - 11, m_y);
}

// Returns 1 at the first operand hit, inputs before outputs, and 0 when none is hit. Pass the same
// operand counts as for drawing, or the rows will not match.
int32_t CElement::HitTestStandardBoxOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                                            int32_t& role, BoxOperands operands) {
    const int32_t band = CommentBand();
    const int32_t rows = operands.Rows();

    auto hit = [&](int32_t r, int32_t k, bool input) {
        const std::string& text = *RoleOperand(r);
        // The height below the band is split into rows + 2 equal parts. With two rows and 120
        // units, row 1 lies at 2 * 120 / 4 = 60, the same as rowY(1) when drawing. Multiplying
        // first avoids an early rounding loss.
        const int32_t y = m_y + band + (k + 1) * (m_height - band) / (rows + 2);
        return input ? HitLeftOperand(point, LeftOperandArea(text, m_boxRect.left, y), r, editPosition,
                                      editWidth, role) != 0
                     : HitRightOperand(point, RightOperandArea(text, m_boxRect.right, y), r, editPosition,
                                       editWidth, role) != 0;
    };
    for (int32_t k = 1; k <= operands.inputs; ++k)
        if (hit(k - 1, k, true)) return 1;
    for (int32_t k = 1; k <= operands.outputs; ++k)
        if (hit(99 + k, k, false)) return 1;
    return 0;
}

} // namespace qv
