#pragma once
// Text preparation of the mark-up renderer. The caller's text is in the
// system code page; the renderer works on UTF-8, converted once here, so that
// scanning for '<', '>', quotes and break characters never meets the trail
// byte of a double-byte character, and so that entities can give characters
// the code page lacks (the bullet, the copyright sign ...).
#include <string>
#include <string_view>

namespace qv {

// The prepared text: the code-page text in UTF-8 with the entities replaced
// (one entity after the other over the whole text, in ascending byte order of
// the entity texts, so "&amp;" goes first), carriage returns removed, and line
// feeds and tabs made "<br>" and "<t>" in line-break mode or removed otherwise.
std::string PrepareMarkupText(std::string_view codePageText, bool lineBreakMode);

// The same on a text that is UTF-8 already.
std::string PrepareMarkupUtf8(std::string utf8, bool lineBreakMode);

// Bytes of the UTF-8 character that starts at text[pos] (1 for a stray byte,
// never past the end).
size_t Utf8CharLength(std::string_view text, size_t pos);

// The number of characters of a UTF-8 text.
size_t Utf8CharCount(std::string_view text);

// The byte length of the first count characters of a UTF-8 text.
size_t Utf8PrefixBytes(std::string_view text, size_t count);

// The text transforms of styles: 1 upper case, 2 lower case, 3 lower case
// with the first letter and every letter after a space in upper case. Only
// ASCII letters change.
std::string TransformText(std::string_view text, int transform);

} // namespace qv
