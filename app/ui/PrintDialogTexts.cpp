/*
 * Picks one of three UTF-8 texts by the resource library's language number: 1 gives English, 2
 * traditional Chinese, any other number or an unresolved symbol simplified.
 */
#include "app/ui/PrintDialogTexts.h"

#include "platform/ResourceModule.h"

#include <cstdint>

namespace qv {

QString PrintDialogLabel(const char* simplified, const char* english, const char* traditional) {
    using GetLanguage = int32_t (*)();
    const auto language = reinterpret_cast<GetLanguage>(ResourceSymbol("GlossiaGetLanguage"));
    switch (language ? language() : 0) {
    case 1:
        return QString::fromUtf8(english);
    case 2:
        return QString::fromUtf8(traditional);
    default:
        return QString::fromUtf8(simplified);
    }
}

} // namespace qv
