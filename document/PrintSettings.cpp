#include "document/PrintSettings.h"

#include "core/services/ResourceStrings.h"

namespace qv {

void PrintSettings::Reset() {
    *this = PrintSettings{};
    const std::string pageNumber = ResourceString(61682);
    headerTexts[0] = pageNumber;
    footerTexts[1] = pageNumber;
    headerFieldIds[0] = 61530;
    footerFieldIds[1] = 61530;
}

} // namespace qv
