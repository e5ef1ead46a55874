/*
 * Maps a tag name to its kind and style name through one fixed table. Lookups are exact and change
 * nothing, so callers can share the entries.
 */
#include "controls/markup/MarkupTags.h"

#include <map>

namespace qv {

// The pointer refers into a static map that is built on the first call and not changed afterwards,
// so it stays valid and must not be freed.
const MarkupTagInfo* LookUpMarkupTag(std::string_view name) {
    using K = MarkupTagKind;
    // Synonyms share both kind and style name: "em" carries "italic" like "i", so either closing
    // tag matches the other's style. Entries with an empty style name are the object tags, which
    // is what IsStyleTag tests.
    static const std::map<std::string_view, MarkupTagInfo, std::less<>> kTags{
        {"b", {K::Bold, "bold"}},
        {"i", {K::Italic, "italic"}},
        {"em", {K::Italic, "italic"}},
        {"u", {K::Underline, "underline"}},
        {"s", {K::Strikeout, "strikeout"}},
        {"strike", {K::Strikeout, "strikeout"}},
        {"font", {K::Font, "font"}},
        {"left", {K::AlignLeft, "left"}},
        {"center", {K::AlignCenter, "center"}},
        {"right", {K::AlignRight, "right"}},
        {"justify", {K::AlignJustify, "justify"}},
        {"baseline", {K::Baseline, "baseline"}},
        {"top", {K::Top, "top"}},
        {"vcenter", {K::VCenter, "vcenter"}},
        {"middle", {K::VCenter, "vcenter"}},
        {"bottom", {K::Bottom, "bottom"}},
        {"body", {K::StyleRule, "body"}},
        {"h1", {K::StyleRule, "h1"}},
        {"h2", {K::StyleRule, "h2"}},
        {"h3", {K::StyleRule, "h3"}},
        {"h4", {K::StyleRule, "h4"}},
        {"h5", {K::StyleRule, "h5"}},
        {"h6", {K::StyleRule, "h6"}},
        {"code", {K::StyleRule, "code"}},
        {"pre", {K::StyleRule, "pre"}},
        {"big", {K::StyleRule, "big"}},
        {"small", {K::StyleRule, "small"}},
        {"sub", {K::StyleRule, "sub"}},
        {"sup", {K::StyleRule, "sup"}},
        {"span", {K::Span, "span"}},
        {"a", {K::Link, "link"}},
        {"hr", {K::Rule, {}}},
        {"br", {K::Break, {}}},
        {"t", {K::Tab, {}}},
        {"string", {K::String, {}}},
        {"bmp", {K::Bitmap, {}}},
        {"icon", {K::Icon, {}}},
        {"ilst", {K::ImageStrip, {}}},
    };
    const auto it = kTags.find(name);
    return it == kTags.end() ? nullptr : &it->second;
}

} // namespace qv
