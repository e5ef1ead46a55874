#pragma once
// The tag table of the mark-up: style tags change the current style and carry
// the style name that a closing tag must match; object tags produce content
// and act the same whether written as closing tags or not. Names are
// case-sensitive ("B" is no tag).
#include <string>
#include <string_view>

namespace qv {

enum class MarkupTagKind {
    Bold,
    Italic,
    Underline,
    Strikeout,
    Font,
    AlignLeft,
    AlignCenter,
    AlignRight,
    AlignJustify,
    Baseline,
    Top,
    VCenter,
    Bottom,
    StyleRule, // applies the style-sheet rule named like the tag
    Span,
    Link,
    Rule, // "hr"
    Break,
    Tab,
    String,
    Bitmap,
    Icon,
    ImageStrip,
};

struct MarkupTagInfo {
    MarkupTagKind kind;
    std::string_view styleName; // empty for object tags
    bool IsStyleTag() const { return !styleName.empty(); }
};

// The table entry of a tag name, or null when the name is not a tag.
const MarkupTagInfo* LookUpMarkupTag(std::string_view name);

} // namespace qv
