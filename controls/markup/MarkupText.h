#pragma once
// Text preparation of the mark-up renderer. Texts are their characters in
// UTF-8, so scanning for '<', '>', quotes and break characters never meets a
// byte inside a character, and entities give any character (the bullet, the
// copyright sign ...).
#include <string>
#include <string_view>

namespace qv {

// The prepared text: the text with the entities replaced (one entity after
// the other over the whole text, in ascending byte order of the entity texts,
// so "&amp;" goes first), carriage returns removed, and line feeds and tabs
// made "<br>" and "<t>" in line-break mode or removed otherwise.
std::string PrepareMarkupUtf8(std::string utf8, bool lineBreakMode);

// Bytes of the character that starts at text[pos] (ReadTextCharacter: 1 for
// a byte that starts none; 0 at the end).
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
