#include "platform/qt/QtText.h"

#include "platform/CodePage.h"
#include "platform/ShownPath.h"

namespace qv {

QString ToQString(std::string_view codePageText) {
    // File and folder names in the text were marked by ShownPath and come
    // in the file system's encoding (UTF-8, as QFile::decodeName reads it).
    const std::string utf8 = ShownTextToUtf8(codePageText);
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::string ToCodePage(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return FromUtf8(std::string_view(utf8.constData(), size_t(utf8.size())));
}

std::optional<std::string> ToCodePageExact(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return FromUtf8Exact(std::string_view(utf8.constData(), size_t(utf8.size())), SystemCodePage());
}

size_t CodePageLength(const QString& text) {
    return ToCodePage(text).size();
}

} // namespace qv
