#pragma once
// Reading of the mark-up: a text is read as alternating text runs and tags;
// a tag body splits into its name and attribute text, and the attribute text
// into name and value pairs. The prepared text is UTF-8, whose multi-byte
// characters never contain the ASCII bytes looked for here.
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// One step of reading: the text before the next tag, and the tag's body
// (what lies between '<' and '>') when a tag follows.
struct MarkupRead {
    std::string run;
    std::string tagBody;
    bool hasTag = false;
};

// Reads from pos and moves it on. A doubled "<" (or a "<" at the end) reads as
// one literal "<" without a tag; a "<" without a following ">", or "<>", is
// dropped and what follows is read as text.
MarkupRead ReadMarkup(std::string_view text, size_t& pos);

struct MarkupTagText {
    std::string name; // without the '/' of a closing tag
    bool closing = false;
    std::string attributes; // from the first space or '=' on, leading spaces removed
};

// Splits a tag body; false when the name is empty (a body that starts with a
// space is no tag).
bool SplitTagBody(std::string_view body, MarkupTagText& tag);

struct MarkupAttribute {
    std::string name;
    std::string value;
};

// The attributes of an attribute text, in order: names start at a digit,
// letter or '.', values follow '=' and are quoted with ' or " or run to the
// next space; a name without '=' has an empty value.
std::vector<MarkupAttribute> ParseMarkupAttributes(std::string_view text);

// Position of the next occurrence of what at or after from that is not
// directly preceded by another '<' (a doubled '<' is a literal); npos when
// there is none.
size_t FindMarkupTag(std::string_view text, std::string_view what, size_t from);

} // namespace qv
