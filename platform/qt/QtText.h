#pragma once
// Texts cross between the system code page (where every text of the program
// lives) and Qt's Unicode strings here, and nowhere else.
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A text of the system code page; the file and folder names that ShownPath
// put into it read as the file system holds them.
QString ToQString(std::string_view codePageText);
// The text in the system code page; characters the code page lacks become '?'.
std::string ToCodePage(const QString& text);
// The text in the system code page, or nothing when it holds a character the
// code page lacks.
std::optional<std::string> ToCodePageExact(const QString& text);
// A text held as its characters (UTF-8, bytes of no character kept as
// escapes, platform/TextCodec.h) as Qt holds it, and back. An escape is the
// lone surrogate of its code point, so that an edit field that shows the
// text gives back every escape the user left, and the text writes back
// byte for byte; a text Qt holds gives the characters it holds.
QString QStringOfText(std::string_view text);
std::string TextOfQString(const QString& text);

// The length in code-page bytes (edit limits count bytes: a 50-character
// limit holds 25 double-byte characters).
size_t CodePageLength(const QString& text);

} // namespace qv
