#pragma once
// The style sheet of the mark-up renderer, in a small CSS dialect: rules
// "selector {property: value; ...}" give the look of the selector tags, of
// hyperlinks and of span classes. Selectors, property names and values are
// case-insensitive (they are read in lower case), unlike the mark-up's own
// tag and attribute names.
#include "controls/markup/MarkupStyle.h"
#include "controls/markup/MarkupValues.h"

#include <map>
#include <string>
#include <string_view>

namespace qv {

class MarkupStyleSheet {
public:
    // Replaces the rules by those of the text. Rules without a selector,
    // without properties or without their braces are skipped; a later rule
    // with the same selector replaces the earlier one.
    void Parse(std::string_view text);

    // The property text of a selector, or null.
    const std::string* Find(std::string_view selector) const;

    // Applies the rule of the selector to the style; nothing without a rule.
    void Apply(std::string_view selector, MarkupStyle& style, const MarkupValueContext& ctx) const;

    // Applies one property text (already in lower case) to the style.
    static void ApplyProperties(std::string_view properties, MarkupStyle& style,
                                const MarkupValueContext& ctx);

    // The style sheet the renderer starts with.
    static const char* DefaultText();

private:
    std::map<std::string, std::string, std::less<>> m_rules;
};

} // namespace qv
