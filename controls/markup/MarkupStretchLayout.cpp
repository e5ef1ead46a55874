// The flow of text in stretches: lines and their records, text runs with
// wrapping and justification, and the object tags "br", "t", "hr" and
// "string".
#include "controls/markup/CMarkupRenderer.h"
#include "controls/markup/MarkupBreak.h"
#include "controls/markup/MarkupScanner.h"
#include "controls/markup/MarkupTags.h"
#include "controls/markup/MarkupText.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

#include <algorithm>

namespace qv {
namespace {

int32_t CountSpaces(std::string_view text) {
    return int32_t(std::count(text.begin(), text.end(), ' '));
}

// The count of "br" and "t": the attribute text without its first character
// ("=3" gives 3), 1 without one; at most a thousand lines or stops a tag.
int32_t TagCount(std::string_view attributes, const MarkupValueContext& ctx) {
    // A result of 0 is possible here; EndLine and LayOutTab count it as 1.
    if (attributes.empty()) return 1;
    return std::clamp(ParseMarkupLength(attributes.substr(1), 1, false, ctx), 0, 1000);
}

} // namespace

// Lays out one text in one rectangle, in either pass. Measuring fills the line records and returns
// the size needed; drawing must meet the same runs and tags in the same order, because it finds
// its records by the running line number.
Size CMarkupRenderer::LayOutStretch(std::string_view text, const Rect& rect) {
    // Each stretch opens with the body style, and closes it when it is still on
    // top of the stack at the end. (Done here rather than by wrapping the text
    // in body tags, so that a '<' without its '>' cannot swallow the rest.)
    const MarkupTagInfo& body = *LookUpMarkupTag("body");
    MarkupTagText bodyTag;
    bodyTag.name = "body";
    StyleTag(body, bodyTag);
    Stretch s;
    s.left = rect.left;
    s.top = rect.top;
    s.available = rect.right - rect.left;
    s.y = rect.top;
    // The records are shared by all stretches of the text; this marks where this stretch's own
    // lines start.
    const int32_t firstLine = m_lineCount;
    // BeginLine may move the start for alignment. The start is kept beside the current x so that
    // the two being equal shows that nothing stands on the line yet.
    s.x = s.lineStartX = BeginLine(s, rect.left);

    size_t pos = 0;
    while (pos < text.size()) {
        MarkupRead read = ReadMarkup(text, pos);
        // The run comes before its tag, so it is laid out while the style from before the tag
        // still holds.
        if (!read.run.empty()) LayOutRun(s, std::move(read.run));
        if (!read.hasTag) continue;
        MarkupTagText tag;
        if (!SplitTagBody(read.tagBody, tag)) continue;
        // An unknown tag is dropped, but the text around it stays.
        if (const MarkupTagInfo* info = LookUpMarkupTag(tag.name)) ReadTag(s, *info, tag);
    }
    // Closes the last line only when something stands on it, so a text that ends in "br" gets no
    // extra empty line.
    if (s.x != s.lineStartX) EndLine(s, 1, false);
    // Leaves no stretching behind for text drawn after this stretch.
    m_justifyExtra = m_justifyBreaks = 0;
    bodyTag.closing = true;
    StyleTag(body, bodyTag);

    const int32_t height = s.y - rect.top;
    // Percentage rules take their share of the widest line.
    for (int32_t i = firstLine; i < m_lineCount && size_t(i) < m_lines.size(); ++i) {
        const MarkupLine& line = m_lines[size_t(i)];
        if (line.rulePercent <= 0) continue;
        // With a widest line of 200, a line of 21 with a rule of 50 percent comes to 121 and
        // changes nothing; one of 21 with 100 percent comes to 221 and becomes the widest.
        const int32_t w = line.width + MulDiv(line.rulePercent, s.widest, 100);
        if (w >= s.widest) s.widest = w;
    }
    return {s.widest, height};
}

void CMarkupRenderer::ReadTag(Stretch& s, const MarkupTagInfo& info, const MarkupTagText& tag) {
    if (info.IsStyleTag()) {
        StyleTag(info, tag);
        return;
    }
    switch (info.kind) {
    case MarkupTagKind::Break:
        EndLine(s, TagCount(tag.attributes, ValueContext()), false);
        // The new line may start elsewhere because of its alignment. With the old start kept, an
        // empty line could pass for one with content and be ended once more.
        s.lineStartX = s.x;
        break;
    case MarkupTagKind::Tab:
        LayOutTab(s, TagCount(tag.attributes, ValueContext()));
        break;
    case MarkupTagKind::Rule:
        LayOutRule(s, tag.attributes);
        break;
    case MarkupTagKind::String:
        LayOutString(s, tag.attributes);
        break;
    case MarkupTagKind::Bitmap:
    case MarkupTagKind::Icon:
    case MarkupTagKind::ImageStrip:
        LayOutImage(s, int32_t(info.kind), tag.attributes);
        break;
    default:
        break;
    }
}

// --- Lines ------------------------------------------------------------------

int32_t CMarkupRenderer::BeginLine(Stretch& s, int32_t x) {
    // Measuring starts an empty record at the given x. Drawing loads the finished record instead,
    // since alignment needs the full width of the line before its first piece is drawn.
    if (IsMeasure()) {
        m_line = MarkupLine{};
        m_line.align = m_style.align;
        return x;
    }
    if (size_t(m_lineCount) < m_lines.size()) {
        m_line = m_lines[size_t(m_lineCount)];
    } else {
        // A line the measure pass did not make (the rectangle is narrower than
        // measured): laid out left-aligned in the current font.
        m_line = MarkupLine{};
        m_line.height = m_metrics.height;
        m_line.descent = m_metrics.descent;
    }
    // The record holds percentage rules as a sum only. Their share is added now that the real
    // width is known, so that centred and right-aligned lines allow for it.
    if (m_line.rulePercent > 0) m_line.width += MulDiv(s.available, m_line.rulePercent, 100);
    if (m_line.align == MarkupAlign::Justify && m_line.wrapped) {
        m_justifyExtra = s.available - m_line.width;
        m_justifyBreaks = m_line.spaces;
    } else {
        m_justifyExtra = m_justifyBreaks = 0;
    }
    // What is left to draw on the line; DrawPiece counts both down to recognise the last piece and
    // to share out the justification.
    s.widthToDraw = m_line.width;
    s.spacesToDraw = m_line.spaces;
    // With 200 available, a line of 120 starts 40 in from the left.
    if (m_line.align == MarkupAlign::Center) return s.left + (s.available - m_line.width) / 2;
    if (m_line.align == MarkupAlign::Right) return s.left + s.available - m_line.width;
    return x;
}

void CMarkupRenderer::EndLine(Stretch& s, int32_t count, bool wrapped) {
    if (IsMeasure()) {
        // A line without text or images still takes the height of the current font.
        if (m_line.height == 0) m_line.height = m_metrics.height;
        s.widest = std::max(s.widest, s.x - s.left);
        m_line.width = s.x - s.left;
        // While measuring, the height holds only the part above the baseline. The descent is added
        // once, here, and drawing therefore sees the full height.
        m_line.height += m_line.descent;
        m_line.wrapped = wrapped;
        // Grows the list only when needed and stores by line number, so that the draw pass finds
        // the record under the same number.
        if (m_lines.size() <= size_t(m_lineCount)) m_lines.resize(size_t(m_lineCount) + 1);
        m_lines[size_t(m_lineCount)] = m_line;
    }
    ++m_lineCount;
    // The count repeats the height of the line just ended: "br=3" after a line of 16 moves down by
    // 48.
    s.y += std::max(count, 1) * m_line.height;
    // Must come after the line number is raised, since BeginLine loads the record of that number.
    s.x = BeginLine(s, s.left);
}

// While measuring, splits the text at the baseline: a height of 16 with an ascent of 12 raises the
// line to at least 12 above and 4 below. While drawing, the default case puts all fonts on one
// baseline: in a line of 30 with a descent of 4, an ascent of 12 starts at 14 and its baseline
// lies at 26.
int32_t CMarkupRenderer::PlaceText(const Stretch& s, int32_t height) {
    if (IsMeasure()) {
        m_line.descent = std::max(m_line.descent, height - m_metrics.ascent);
        m_line.height = std::max(m_line.height, m_metrics.ascent);
        return s.y;
    }
    switch (m_style.valign) {
    case MarkupVAlign::Top:
        return s.y;
    case MarkupVAlign::Middle:
        return s.y + (m_line.height - m_metrics.height) / 2;
    case MarkupVAlign::Bottom:
        return s.y + m_line.height - m_metrics.ascent;
    default:
        return s.y + m_line.height - m_metrics.ascent - m_line.descent;
    }
}

// An image counts wholly as height above the baseline, so by default its lower edge stands on the
// baseline of the text and the descent stays free below it.
int32_t CMarkupRenderer::PlaceImage(const Stretch& s, int32_t height) {
    if (IsMeasure()) {
        m_line.height = std::max(m_line.height, height);
        return s.y;
    }
    switch (m_style.valign) {
    case MarkupVAlign::Top:
        return s.y;
    case MarkupVAlign::Middle:
        return s.y + (m_line.height - height) / 2;
    case MarkupVAlign::Bottom:
        return s.y + m_line.height - height;
    default:
        return s.y + m_line.height - m_line.descent - height;
    }
}

// --- Text runs --------------------------------------------------------------

void CMarkupRenderer::LayOutRun(Stretch& s, std::string run) {
    // Transformed before it is measured, because a change of case changes the widths.
    run = TransformText(run, m_style.textTransform);
    const auto measure = [this](std::string_view text) { return m_dc->GetTextExtent(std::string(text)).cx; };
    while (!run.empty()) {
        // DrawPiece sets these only for justified lines; without the reset, a piece of another
        // line would be stretched by what the last one left.
        m_justifyExtra = m_justifyBreaks = 0;
        const Size extent = m_dc->GetTextExtent(run);
        int32_t width = extent.cx;
        const int32_t y = PlaceText(s, extent.cy);
        const int32_t remaining = s.available - (s.x - s.left);
        std::string piece;
        if (m_settings.maxWidth > 0 && s.available > 0 && width > remaining) {
            // Takes the part that fits off the front of the run and leaves the rest for the next
            // round. It is told whether the line is still empty, as a break before the first piece
            // would not gain any room.
            MarkupBreak cut = BreakToFit(run, remaining, s.x == s.lineStartX, measure);
            piece = std::move(cut.piece);
            width = cut.width;
        } else {
            piece = std::move(run);
            run.clear();
        }
        if (IsMeasure()) {
            // The alignment of the last piece on the line wins, as each one overwrites it.
            m_line.align = m_style.align;
            m_line.spaces += CountSpaces(piece);
        } else if (width > 0) {
            // Changes the width to the one really drawn, with justification or without trailing
            // spaces, so that the next piece starts in the right place.
            DrawPiece(s, std::move(piece), width, y, remaining);
        }
        s.x += width;
        if (!run.empty()) {
            EndLine(s, 1, true);
            s.lineStartX = s.x;
        }
    }
}

void CMarkupRenderer::DrawPiece(Stretch& s, std::string piece, int32_t& width, int32_t y, int32_t remaining) {
    // The piece is the last one when it is as wide as all that is left of the line.
    if (s.widthToDraw == width && !piece.empty() && piece.back() == ' ') {
        // The last piece of the line: its trailing spaces are not stretched.
        while (!piece.empty() && piece.back() == ' ')
            piece.pop_back();
        const int32_t trimmed = m_dc->GetTextExtent(piece).cx;
        s.spacesToDraw = CountSpaces(piece);
        s.widthToDraw += trimmed - width;
        width = trimmed;
        if (piece.empty()) return;
    }
    if (m_line.align == MarkupAlign::Justify && m_line.wrapped) {
        // Worked out anew for each piece from what is left of room, width and spaces, so that
        // rounding in one piece is made up by the next. It must come before this piece is taken
        // off the width left.
        m_justifyExtra = remaining - s.widthToDraw;
        m_justifyBreaks = s.spacesToDraw;
    }
    s.widthToDraw -= width;

    // Justification spreads the extra width over the spaces still to be drawn
    // on the line, the first ones taking the odd pixels.
    const int32_t spaces = CountSpaces(piece);
    const bool justify = m_justifyBreaks > 0 && m_justifyExtra > 0 && spaces > 0;
    const Size extent = m_dc->GetTextExtent(piece);
    int32_t drawnWidth = extent.cx;
    if (justify) {
        // With 10 extra pixels over 3 spaces each gets 3 and one is odd, so the gaps grow by 4, 3
        // and 3.
        const int32_t each = m_justifyExtra / m_justifyBreaks;
        int32_t odd = m_justifyExtra % m_justifyBreaks;
        int32_t x = s.x;
        size_t start = 0;
        for (;;) {
            const size_t space = piece.find(' ', start);
            const std::string word =
                piece.substr(start, space == std::string::npos ? std::string::npos : space - start);
            // Two spaces in a row give an empty word, which is not drawn, but its space is still
            // widened.
            if (!word.empty()) m_dc->TextOut({x, y}, word);
            x += m_dc->GetTextExtent(word).cx;
            if (space == std::string::npos) break;
            x += m_dc->GetTextExtent(" ").cx + each + (odd > 0 ? 1 : 0);
            if (odd > 0) --odd;
            start = space + 1;
        }
        drawnWidth = x - s.x;
    } else {
        m_dc->TextOut({s.x, y}, piece);
    }
    // Uses the stretched width, so that the gaps between the words belong to the link as well.
    RecordLink({s.x, y, s.x + drawnWidth, y + extent.cy});
    s.spacesToDraw -= spaces;
    if (m_style.overline) {
        m_dc->SetPen(Pen{PenStyle::Solid, m_style.weight >= 700 ? 2 : 1, m_style.textColour});
        m_dc->DrawLine({s.x, y}, {s.x + drawnWidth, y});
    }
    width = drawnWidth;
}

// --- Objects ----------------------------------------------------------------

bool CMarkupRenderer::PlaceInline(Stretch& s, int32_t width, int32_t height, int32_t placeHeight, Point& at) {
    // Makes room for an image and gives its place in "at". The result tells whether to draw; x
    // moves on in either case, so that measuring and drawing stay in step.
    const int32_t remaining = s.available - (s.x - s.left);
    // Wraps only after other content: at the start of a line an object that is
    // too wide would otherwise leave an empty line above it.
    if (m_settings.maxWidth > 0 && s.available > 0 && width > remaining && s.x != s.lineStartX) {
        EndLine(s, 1, true);
        s.lineStartX = s.x;
    }
    // Images count in the line's width too; without this DrawPiece would not recognise the last
    // piece after one.
    s.widthToDraw -= width;
    if (IsMeasure()) m_line.align = m_style.align;
    // Asked only after the possible wrap, which changes both x and y.
    at = {s.x, PlaceImage(s, placeHeight)};
    const bool draw = !IsMeasure() && width > 0 && height > 0;
    if (draw) RecordLink({at.x, at.y, at.x + width, at.y + height});
    s.x += width;
    return draw;
}

void CMarkupRenderer::LayOutTab(Stretch& s, int32_t count) {
    const int32_t tab = m_settings.tabSize;
    if (tab <= 0) return;
    count = std::max(count, 1);
    const int32_t offset = s.x - s.left;
    if (offset % tab != 0) {
        // Between two stops, the move to the next one uses up the first tab: with a tab size of
        // 40, two tabs from 50 go to 80 and then to 120. From a stop, each tab is a full step.
        s.x = s.left + (offset / tab + (offset > 0 ? 1 : 0)) * tab;
        --count;
    }
    s.x += count * tab;
}

void CMarkupRenderer::LayOutRule(Stretch& s, std::string_view attributes) {
    const MarkupValueContext ctx = ValueContext();
    // Works on a copy, so that the "hr" style does not reach the text after the rule. The border
    // width serves as the thickness, 1 unless the style sheet or "size" changes it.
    MarkupStyle rule = m_style;
    rule.borderWidth = 1;
    m_styleSheet.Apply("hr", rule, ctx);
    Colour colour = rule.textColour;
    int32_t thickness = rule.borderWidth;
    int32_t width = 100;
    bool percent = true;
    for (const MarkupAttribute& a : ParseMarkupAttributes(attributes)) {
        if (a.name == "width") {
            percent = !a.value.empty() && a.value.back() == '%';
            width = ParseMarkupLength(a.value, 100, false, ctx);
        } else if (a.name == "size") {
            thickness = ParseMarkupLength(a.value, thickness, false, ctx);
        } else if (a.name == "color") {
            colour = m_settings.coloursEnabled ? ParseMarkupColour(a.value, colour, ctx) : m_disabledColour;
        }
    }
    int32_t pixels = width;
    if (percent) {
        if (IsMeasure()) {
            // The final width is not known yet, so the rule takes one pixel and its percentage is
            // kept in the record, from which LayOutStretch and BeginLine add the share.
            m_line.rulePercent += width;
            pixels = 1;
        } else {
            // In a stretch of 300, a rule of 50 percent is drawn 150 long.
            pixels = MulDiv(s.available, width, 100);
        }
    }
    if (IsMeasure()) {
        // Leaves 8 pixels of space around the rule: one of 2 needs a line of at least 10.
        m_line.height = std::max(m_line.height, thickness + 8);
        m_line.align = m_style.align;
    } else {
        const int32_t y = s.y + m_line.height / 2;
        m_drawManager.DrawLine(*m_dc, s.x, y, s.x + pixels, y, colour, LineStyle::Solid, thickness);
    }
    s.x += pixels;
}

// Puts the string in as one piece: it is not searched for tags, transformed or wrapped. Of "idres"
// and "iddll" the later one counts, and an id of 0 or an empty string takes no room.
void CMarkupRenderer::LayOutString(Stretch& s, std::string_view attributes) {
    const MarkupValueContext ctx = ValueContext();
    int32_t id = 0;
    for (const MarkupAttribute& a : ParseMarkupAttributes(attributes)) {
        if (a.name == "idres") id = ParseMarkupLength(a.value, id, false, ctx);
        if (a.name == "iddll") id = ParseMarkupLength(a.value, 0, false, ctx);
    }
    if (id == 0) return;
    const std::string text = LoadString(id);
    if (text.empty()) return;
    const Size extent = m_dc->GetTextExtent(text);
    if (IsMeasure()) m_line.align = m_style.align;
    const int32_t y = PlaceText(s, extent.cy);
    if (!IsMeasure()) {
        RecordLink({s.x, y, s.x + extent.cx, y + extent.cy});
        m_dc->TextOut({s.x, y}, text);
    }
    s.x += extent.cx;
}

} // namespace qv
