#pragma once
// Texts cross between the program (where every text is its characters in
// UTF-8, platform/TextCodec.h) and Qt's strings here, and nowhere else.
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace qv {

// A text as Qt shows it (QStringOfText), the file and folder names that
// ShownPath marked in it without their marks.
QString ToQString(std::string_view text);
// The text a Qt string holds (TextOfQString).
std::string ToCodePage(const QString& text);
// A text held as its characters (UTF-8, bytes of no character kept as
// escapes, platform/TextCodec.h) as Qt holds it, and back. An escape is the
// lone surrogate of its code point, so that an edit field that shows the
// text gives back every escape the user left, and the text writes back
// byte for byte; a text Qt holds gives the characters it holds.
QString QStringOfText(std::string_view text);
std::string TextOfQString(const QString& text);

// The length the text takes once written in the project's code page (edit
// limits count bytes: a 50-byte limit holds 25 double-byte characters).
size_t CodePageLength(const QString& text);

} // namespace qv
