/*
 * Converts texts character by character between UTF-8 and Qt's UTF-16, keeping byte escapes intact
 * in both directions. ToQString additionally drops path marks, so its result may not convert back
 * to the same text.
 */
#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/ShownPath.h"
#include "platform/TextCodec.h"

namespace qv {

QString ToQString(std::string_view text) {
    // A file or folder name that ShownPath marked in the text shows without
    // its marks.
    return QStringOfText(ShownTextToUtf8(text));
}

std::string ToCodePage(const QString& text) {
    return TextOfQString(text);
}

size_t CodePageLength(const QString& text) {
    // Counted after encoding, since neither QChars nor UTF-8 bytes match the code page's byte
    // count.
    return EncodedLength(TextOfQString(text), SystemCodePage());
}

QString QStringOfText(std::string_view text) {
    QString out;
    out.reserve(qsizetype(text.size()));
    while (!text.empty()) {
        const TextCharacter ch = ReadTextCharacter(text);
        text.remove_prefix(ch.length);
        // Code points above 0xFFFF need two units: U+1F600 becomes D83D DE00. An escape fits in
        // one and is stored unchanged below.
        if (ch.codePoint > 0xFFFF) {
            out.append(QChar(QChar::highSurrogate(ch.codePoint)));
            out.append(QChar(QChar::lowSurrogate(ch.codePoint)));
        } else {
            out.append(QChar(char16_t(ch.codePoint)));
        }
    }
    return out;
}

std::string TextOfQString(const QString& text) {
    std::string out;
    out.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        uint32_t codePoint = unit;
        // Pairs are tried first, so a low half after a high half is never taken for an escape.
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text.at(i + 1).unicode());
            ++i;
        } else if (QChar::isSurrogate(unit) && (unit < kFirstByteEscape || unit > kLastByteEscape)) {
            codePoint = QChar::ReplacementCharacter; // half of a pair: no character
        }
        out += TextOfCodePoint(codePoint);
    }
    return out;
}

} // namespace qv
