/*
 * Runs marked-up text twice through one layout path, first to measure it and then to draw it.
 * MeasureText has to come first: it prepares and keeps the text and starts fresh line and table
 * records, which the draw pass does not clear. Each pass resets the style, the style stack and the
 * counters, then LayOutFlow cuts the text at its tables and stacks the pieces downwards. Tags
 * change one current style and save copies of it on a stack to return to, and UpdateDc carries
 * that style over to the drawing context.
 */
#include "controls/markup/CMarkupRenderer.h"

#include "controls/markup/MarkupScanner.h"
#include "controls/markup/MarkupTableText.h"
#include "controls/markup/MarkupTags.h"
#include "controls/markup/MarkupText.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"
#include "platform/ResourceModule.h"

#include <algorithm>

namespace qv {

CMarkupRenderer::CMarkupRenderer(const MarkupSettings& settings, const SystemColours& systemColours)
    : m_settings(settings), m_disabledColour(systemColours[SysColour::BtnShadow]),
      m_colourTable(systemColours) {
    m_settings.shadowDarkness = std::min(m_settings.shadowDarkness, 100);
    // Brightness runs opposite to darkness: 100 gives 0, black, and 0 gives 255, white. The cap
    // above keeps the factor from going negative, which would wrap in the 8-bit value.
    const auto grey = uint8_t(MulDiv(255, 100 - m_settings.shadowDarkness, 100));
    m_shadowColour = Rgb(grey, grey, grey);
    // Needed before the first pass, because LayOutDocument starts by applying the "body" rule.
    m_styleSheet.Parse(MarkupStyleSheet::DefaultText());
}

CMarkupRenderer::~CMarkupRenderer() = default;

void CMarkupRenderer::SetHoverNotify(std::function<void(int32_t)> notify) {
    m_hoverNotify = std::move(notify);
}
void CMarkupRenderer::SetLinkMessageNotify(std::function<void(const std::string&)> notify) {
    m_linkMessageNotify = std::move(notify);
}
void CMarkupRenderer::SetAddressOpener(std::function<void(const std::string&)> opener) {
    m_addressOpener = std::move(opener);
}
void CMarkupRenderer::SetImageFileLoader(std::function<Image(const std::string&)> loader) {
    m_imageFileLoader = std::move(loader);
}

std::string CMarkupRenderer::ResourceTextLine(int32_t id, int32_t line) {
    if (id == 0 || line < 0) return {};
    const std::vector<std::string> lines = Split(LoadString(id), '\n');
    return size_t(line) < lines.size() ? lines[size_t(line)] : std::string();
}

Size CMarkupRenderer::MeasureText(DrawContext& dc, std::string_view text) {
    m_dc = &dc;
    m_justifyExtra = m_justifyBreaks = 0;
    m_text = PrepareMarkupUtf8(std::string(text), m_settings.lineBreakMode);
    if (m_text.empty()) return {0, 0};
    m_pass = Pass::Measure;
    // Cleared here and not in LayOutDocument, which the draw pass also runs and which must leave
    // the measured tables in place.
    m_tables.clear();
    Size size = LayOutDocument({0, 0, m_settings.maxWidth, 0});
    // An emptied text makes DrawMeasuredText return at once.
    if (size == Size{0, 0}) m_text.clear();
    // The cap comes before the added one: with maxWidth 200, content 230 wide and 40 high is
    // reported as 201 by 41.
    if (m_settings.maxWidth > 0 && size.cx > m_settings.maxWidth) size.cx = m_settings.maxWidth;
    m_dc = nullptr;
    return {size.cx + 1, size.cy + 1};
}

// Can be repeated after one measure, for instance at each repaint, because the prepared text and
// its records stay until the next MeasureText.
void CMarkupRenderer::DrawMeasuredText(DrawContext& dc, const Rect& rect) {
    if (m_text.empty()) return;
    m_pass = Pass::Draw;
    m_dc = &dc;
    LayOutDocument(rect);
    m_dc = nullptr;
}

Size CMarkupRenderer::LayOutDocument(const Rect& rect) {
    if (IsMeasure()) {
        m_lines.clear();
        m_animations.clear();
    }
    // Every pass records the areas of the links it draws; the measure pass
    // draws none, so it leaves the list empty.
    m_links.clear();
    m_lineCount = 0;
    // Both passes count from the same start, so that the draw pass can number tables, links and
    // animations as the measure pass did.
    m_tableIndex = m_linkCounter = m_animationCounter = -1;
    m_stack.clear();
    m_style = MarkupStyle{};
    // Paired with RestoreState below, so that the fonts and colours UpdateDc selects during the
    // pass do not stay in the caller's context.
    m_dc->SaveState();
    m_styleSheet.Apply("body", m_style, ValueContext());
    UpdateDc();

    Rect current = rect;
    const Size size = LayOutFlow(m_text, current, true);

    m_dc->RestoreState();
    m_stack.clear();
    return size;
}

// Moves the caller's rect.top down by the height of each part. The total is the widest width and
// the sum of the heights: a stretch of 100 by 20 followed by a table of 150 by 40 gives 150 by 60.
Size CMarkupRenderer::LayOutFlow(std::string_view text, Rect& rect, bool inDocument) {
    Size total;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t table = FindMarkupTag(text, "<table", pos);
        const size_t stretchEnd = table == std::string_view::npos ? text.size() : table;
        Size part;
        bool laidOut = false;
        // Text that opens with a table, or has one table directly after another, has no stretch at
        // this point, and none is laid out.
        if (stretchEnd > pos) {
            part = LayOutStretch(text.substr(pos, stretchEnd - pos), rect);
            laidOut = true;
        }
        pos = stretchEnd;
        if (laidOut) {
            total.cx = std::max(total.cx, part.cx);
            total.cy += part.cy;
            rect.top += part.cy;
        }
        if (table == std::string_view::npos) break;
        const size_t end = FindTableEnd(text, table, inDocument);
        part = LayOutTable(text.substr(table, end - table), rect);
        total.cx = std::max(total.cx, part.cx);
        total.cy += part.cy;
        rect.top += part.cy;
        pos = end;
    }
    return total;
}

// --- Units and values ---------------------------------------------------

int32_t CMarkupRenderer::LogPixelsY() {
    return m_dc ? m_dc->GetLogicalDpi().cy : 96;
}
int32_t CMarkupRenderer::FontHeight() {
    // Describes the font of the last UpdateDc, which refreshes m_metrics.
    return m_metrics.height;
}
int32_t CMarkupRenderer::XHeight() {
    return m_dc ? m_dc->GetTextExtent("x").cy : 0;
}

MarkupValueContext CMarkupRenderer::ValueContext() {
    // Passing this lets the value parsers ask for units through the three overrides above.
    return MarkupValueContext{&m_colourTable, m_settings.coloursEnabled, m_disabledColour, this};
}

// --- Styles ---------------------------------------------------------------

void CMarkupRenderer::UpdateDc() {
    // Has to follow a change of m_style before it can show, since the context holds its own font
    // and colours. The metrics are read last because they belong to the font just selected.
    Font font;
    font.face = m_style.face;
    font.height = m_style.fontSize;
    font.weight = m_style.weight;
    font.italic = m_style.italic;
    font.underline = m_style.underline;
    font.strikeout = m_style.strikeout;
    m_dc->SetFont(font);
    m_dc->SetBackgroundMode(m_style.opaqueBackground ? BackgroundMode::Opaque : BackgroundMode::Transparent);
    m_dc->SetTextColour(m_style.textColour);
    m_dc->SetBackgroundColour(m_style.backgroundColour);
    m_metrics = m_dc->GetTextMetrics();
}

// Saves the style as it stands before the tag's changes, stamped with the name PopStyle will look
// for.
void CMarkupRenderer::PushStyle(std::string_view name) {
    m_style.name.assign(name);
    m_stack.push_back(m_style);
}

void CMarkupRenderer::PopStyle(std::string_view name) {
    m_style.name.assign(name);
    // Only the innermost open tag can be closed. If A and then B are opened, a closing A finds B
    // on top and changes nothing; a closing B then restores the style saved when B was opened,
    // with A still in force.
    if (!m_stack.empty() && m_stack.back().name == name) {
        m_style = std::move(m_stack.back());
        m_stack.pop_back();
        UpdateDc();
    }
    m_style.name.clear();
}

void CMarkupRenderer::StyleTag(const MarkupTagInfo& info, const MarkupTagText& tag) {
    if (tag.closing) {
        PopStyle(info.styleName);
        return;
    }
    // Pushed for each opening tag, even one that changes nothing below, so that its closing tag
    // finds its own entry and not an outer one.
    PushStyle(info.styleName);
    // Until UpdateDc runs at the end, the metrics are those of the font before this tag, so
    // font-relative lengths refer to the enclosing text.
    const MarkupValueContext ctx = ValueContext();
    switch (info.kind) {
    case MarkupTagKind::Bold:
        // Weight 400 becomes 800; a second bold tag inside it would give 1600 and is held at 900.
        m_style.weight = std::min(2 * m_style.weight, 900);
        break;
    case MarkupTagKind::Italic:
        // Toggles, so italic inside italic text stands upright again; underline and strikeout work
        // the same way.
        m_style.italic = !m_style.italic;
        break;
    case MarkupTagKind::Underline:
        m_style.underline = !m_style.underline;
        break;
    case MarkupTagKind::Strikeout:
        m_style.strikeout = !m_style.strikeout;
        break;
    case MarkupTagKind::Font:
        ApplyFontAttributes(tag.attributes);
        break;
    case MarkupTagKind::AlignLeft:
        m_style.align = MarkupAlign::Left;
        break;
    case MarkupTagKind::AlignCenter:
        m_style.align = MarkupAlign::Center;
        break;
    case MarkupTagKind::AlignRight:
        m_style.align = MarkupAlign::Right;
        break;
    case MarkupTagKind::AlignJustify:
        m_style.align = MarkupAlign::Justify;
        break;
    case MarkupTagKind::Baseline:
        m_style.valign = MarkupVAlign::Baseline;
        break;
    case MarkupTagKind::Top:
        m_style.valign = MarkupVAlign::Top;
        break;
    case MarkupTagKind::VCenter:
        m_style.valign = MarkupVAlign::Middle;
        break;
    case MarkupTagKind::Bottom:
        m_style.valign = MarkupVAlign::Bottom;
        break;
    case MarkupTagKind::StyleRule:
        m_styleSheet.Apply(info.styleName, m_style, ctx);
        break;
    case MarkupTagKind::Span:
        for (const MarkupAttribute& a : ParseMarkupAttributes(tag.attributes))
            if (a.name == "class") m_styleSheet.Apply("." + a.value, m_style, ctx);
        break;
    case MarkupTagKind::Link:
        ApplyLink(tag.attributes);
        break;
    default:
        break;
    }
    UpdateDc();
    m_style.name.clear();
}

void CMarkupRenderer::ApplyFontAttributes(std::string_view attributes) {
    const MarkupValueContext ctx = ValueContext();
    for (const MarkupAttribute& a : ParseMarkupAttributes(attributes)) {
        if (a.name == "face") {
            if (!a.value.empty()) m_style.face = a.value;
        } else if (a.name == "size") {
            m_style.fontSize = ParseMarkupLength(a.value, m_style.fontSize, true, ctx);
        } else if (a.name == "color") {
            m_style.textColour = m_settings.coloursEnabled
                                     ? ParseMarkupColour(a.value, m_style.textColour, ctx)
                                     : m_disabledColour;
        } else if (a.name == "style") {
            // A sign holds for the next known letter only, then the default is on again: "-bi"
            // sets weight 400 and turns italic on. Unknown letters are skipped without using up
            // the sign.
            bool on = true;
            for (char c : a.value) {
                if (c == '-' || c == '+') {
                    on = c == '+';
                    continue;
                }
                if (c == 'b')
                    m_style.weight = on ? 700 : 400;
                else if (c == 'i')
                    m_style.italic = on;
                else if (c == 'u')
                    m_style.underline = on;
                else if (c == 's')
                    m_style.strikeout = on;
                else if (c == 'o')
                    m_style.overline = on;
                else
                    continue;
                on = true;
            }
        } else if (a.name == "weight") {
            m_style.weight = ParseMarkupFontWeight(a.value);
        } else if (a.name == "bkgnd") {
            // With colours off the text gets no background at all, rather than one in the disabled
            // colour.
            if (a.value.empty() || a.value == "transparent" || !m_settings.coloursEnabled) {
                m_style.opaqueBackground = false;
            } else {
                m_style.opaqueBackground = true;
                m_style.backgroundColour = ParseMarkupColour(a.value, m_style.backgroundColour, ctx);
            }
        }
    }
}

} // namespace qv
