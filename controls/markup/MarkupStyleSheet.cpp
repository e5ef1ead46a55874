/*
 * Cuts style sheet text into rules and later writes those rules into a MarkupStyle. Parsing stores
 * the property text of a selector as it stands, so a bad value shows up only when the rule is
 * applied. Applying finds the text by its lower-cased selector, lower-cases the text as well and
 * walks it from left to right, handing each name and value to one function that knows the
 * properties. A later property therefore works on what an earlier one left in the style. What a
 * rule does not name keeps the value the caller passed in.
 */
#include "controls/markup/MarkupStyleSheet.h"

#include "platform/ByteString.h"

namespace qv {
namespace {

// The dot counts as a start so that a class selector such as ".cpp-comment" keeps it in its key.
// Other punctuation before a name is skipped by the callers.
bool IsNameStart(char c) {
    return IsAsciiAlnum(c) || c == '.';
}

// Words of text-decoration, split at spaces and commas.
void ApplyDecoration(std::string_view value, MarkupStyle& style) {
    // An empty value acts as "none" and clears the lines.
    if (value.empty()) value = "none";
    size_t pos = 0;
    while (pos < value.size()) {
        const size_t end = std::min(value.find_first_of(" ,", pos), value.size());
        const std::string_view word = value.substr(pos, end - pos);
        if (word == "none") {
            // Words take effect in order and add to what the style has: "none underline" leaves
            // just the underline, while "underline" alone keeps an earlier strikeout.
            style.underline = style.strikeout = style.overline = false;
        } else if (word == "underline") {
            style.underline = true;
        } else if (word == "line-through") {
            style.strikeout = true;
        } else if (word == "overline") {
            style.overline = true;
        }
        // Steps over one separator. The second one in "underline, overline" gives an empty word,
        // which matches nothing.
        pos = end + 1;
    }
}

void ApplyProperty(std::string_view name, std::string_view value, MarkupStyle& style,
                   const MarkupValueContext& ctx) {
    if (name == "font-size") {
        style.fontSize = ParseMarkupLength(value, style.fontSize, true, ctx);
    } else if (name == "font-family") {
        if (!value.empty()) style.face.assign(value);
    } else if (name == "font-style") {
        if (value.empty() || value == "normal") style.italic = false;
        if (value == "italic" || value == "oblique") style.italic = true;
    } else if (name == "font-weight") {
        style.weight = ParseMarkupFontWeight(value);
    } else if (name == "text-align") {
        // A word not listed here, "justify" included, leaves the alignment as it was.
        if (value.empty() || value == "left") style.align = MarkupAlign::Left;
        if (value == "center") style.align = MarkupAlign::Center;
        if (value == "right") style.align = MarkupAlign::Right;
    } else if (name == "text-transform") {
        if (value.empty() || value == "none") style.textTransform = 0;
        if (value == "uppercase") style.textTransform = 1;
        if (value == "lowercase") style.textTransform = 2;
        if (value == "capitalize") style.textTransform = 3;
    } else if (name == "color") {
        style.textColour =
            ctx.coloursEnabled ? ParseMarkupColour(value, style.textColour, ctx) : ctx.disabledColour;
    } else if (name == "background-color") {
        // Clears the flag but keeps the old colour, which stays the current value for a later
        // background-color.
        if (value.empty() || value == "transparent" || !ctx.coloursEnabled) {
            style.opaqueBackground = false;
        } else {
            style.opaqueBackground = true;
            style.backgroundColour = ParseMarkupColour(value, style.backgroundColour, ctx);
        }
    } else if (name == "text-decoration") {
        ApplyDecoration(value, style);
    } else if (name == "vertical-align") {
        ParseMarkupVAlign(value, style.valign);
    } else if (name == "border-color") {
        const Colour c =
            ctx.coloursEnabled ? ParseMarkupColour(value, style.borderLight, ctx) : ctx.disabledColour;
        style.borderLight = style.borderDark = c;
    } else if (name == "border-width" || name == "size") {
        style.borderWidth = ParseMarkupBorderWidth(value, style.borderWidth, ctx);
        // Keeps width and style in step: width 0 removes the line, and a width on a style without
        // a line makes it solid.
        if (style.borderWidth == 0)
            style.borderStyle = MarkupLineStyle::None;
        else if (style.borderStyle == MarkupLineStyle::None)
            style.borderStyle = MarkupLineStyle::Solid;
    } else if (name == "border-style") {
        ParseMarkupBorderStyle(value, style.borderStyle);
        // A line style without a width would take no room, so it gets one pixel.
        if (style.borderStyle != MarkupLineStyle::None && style.borderWidth == 0) style.borderWidth = 1;
    } else if (name == "margin") {
        style.cellPadding = ParseMarkupLength(value, style.cellPadding, false, ctx);
    } else if (name == "padding") {
        style.cellSpacing = ParseMarkupLength(value, style.cellSpacing, false, ctx);
    }
}

} // namespace

// With "h1 {color:red}" the selector ends at 2, the braces are at 3 and 13, "color:red" is stored
// under "h1", and the search goes on at 14.
void MarkupStyleSheet::Parse(std::string_view text) {
    m_rules.clear();
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && !IsNameStart(text[pos]))
            ++pos;
        if (pos >= text.size()) return;
        // The key is the first word alone; further text up to the brace is passed over.
        const size_t selectorEnd = std::min(text.find_first_of(" {", pos), text.size());
        const std::string selector = ToLower(text.substr(pos, selectorEnd - pos));
        const size_t open = text.find('{', selectorEnd);
        // Without a brace there is no telling where the next rule starts, so reading ends here and
        // the rules already stored stay.
        if (open == std::string_view::npos) return;
        const size_t close = text.find('}', open + 1);
        if (close == std::string_view::npos) return;
        const std::string_view properties = text.substr(open + 1, close - open - 1);
        if (!selector.empty() && !properties.empty()) m_rules[selector].assign(properties);
        pos = close + 1;
    }
}

// The result points into the rule map, so it must not be kept across a call of Parse, which clears
// the map.
const std::string* MarkupStyleSheet::Find(std::string_view selector) const {
    const auto it = m_rules.find(ToLower(selector));
    return it == m_rules.end() ? nullptr : &it->second;
}

void MarkupStyleSheet::Apply(std::string_view selector, MarkupStyle& style,
                             const MarkupValueContext& ctx) const {
    // The lower-cased copy lives until the call returns, long enough for the views cut from it.
    // Quoted values are lower-cased too.
    if (const std::string* properties = Find(selector)) ApplyProperties(ToLower(*properties), style, ctx);
}

// Each round takes one name, then an optional colon and value. A name without a colon is still
// applied, with an empty value, which for text-align means left and for text-transform none.
void MarkupStyleSheet::ApplyProperties(std::string_view text, MarkupStyle& style,
                                       const MarkupValueContext& ctx) {
    size_t pos = 0;
    for (;;) {
        while (pos < text.size() && !IsNameStart(text[pos]))
            ++pos;
        if (pos >= text.size()) return;
        const size_t nameEnd = std::min(text.find_first_of(" :", pos), text.size());
        const std::string_view name = text.substr(pos, nameEnd - pos);
        pos = nameEnd;
        size_t next = pos;
        while (next < text.size() && text[next] == ' ')
            ++next;
        std::string_view value;
        if (next < text.size() && text[next] == ':') {
            ++next;
            while (next < text.size() && (text[next] == ' ' || text[next] == ';'))
                ++next;
            if (next < text.size() && text[next] == '"') {
                const size_t close = text.find('"', next + 1);
                // An unclosed quote uses up the rest of the text; the property itself is then
                // applied with an empty value.
                if (close == std::string_view::npos) {
                    pos = text.size();
                } else {
                    // Within quotes a semicolon belongs to the value.
                    value = text.substr(next + 1, close - next - 1);
                    pos = close + 1;
                }
            } else {
                // Stops at the semicolon, which the next round skips while looking for a name.
                const size_t end = std::min(text.find(';', next), text.size());
                value = text.substr(next, end - next);
                pos = end;
            }
        }
        ApplyProperty(name, value, style, ctx);
    }
}

// The rules name only what they change: "code" gives no font-size, so the size already in the
// style stays.
const char* MarkupStyleSheet::DefaultText() {
    return "body {font-size: 10pt; color:black; font-family:Verdana}\r\n"
           "p {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
           "h1 {font-size: 14pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
           "h2 {font-size: 13pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
           "h3 {font-size: 12pt; color:#ff9900; font-family:Arial; font-weight:bold}\r\n"
           "h4 {font-size: 10pt; color:black; font-family:Verdana; font-weight:bold}\r\n"
           "h5 {font-size: 9pt; color:#ff9900; font-family:Verdana; font-weight:bold}\r\n"
           "h6 {font-size: 65%; color:#626262; font-family:Verdana; font-weight:normal}\r\n"
           "pre {font-size: 9pt; font-family:\"Courier\"; background-color:#fbedbb}\r\n"
           "code {color:#990000; font-family:Arial}\r\n"
           "a:link {text-decoration:none; color:blue}\r\n"
           "a:hover {text-decoration:underline; color:blue}\r\n"
           "sub {font-size:65%; vertical-align:bottom}\r\n"
           "sup {font-size:65%; vertical-align:top}\r\n"
           "big {font-size:125%}\r\n"
           "small {font-size:75%}\r\n"
           ".cpp-comment {color:green; font-style:italic}\r\n";
}

} // namespace qv
