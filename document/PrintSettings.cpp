#include "document/PrintSettings.h"

#include "core/services/ResourceStrings.h"

namespace qv {

void PrintSettings::Reset() {
    *this = PrintSettings{};
    const std::string pageNumber = ResourceString(61682);
    szHeader[0] = pageNumber;
    szFooter[1] = pageNumber;
    nHeaderKind[0] = PrintSlotKind::PageNumber;
    nFooterKind[1] = PrintSlotKind::PageNumber;
}

} // namespace qv
