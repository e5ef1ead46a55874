#include "print/PrintSetupResult.h"

#include "print/HeaderFooterText.h"

namespace qv {

void ApplyPrintSetup(PrintSettings& settings, const PrintSetupResult& result,
                     const HeaderFooterSources& sources) {
    settings.aPrograms = result.aPrograms;
    settings.bElementComments = result.bElementComments;
    settings.bDeviceList = result.bDeviceList;
    settings.bOutputComments = result.bOutputComments;
    settings.bBlockComments = result.bBlockComments;
    settings.bParameters = result.bParameters;
    settings.fTopMargin = result.fTopMargin;
    settings.fBottomMargin = result.fBottomMargin;
    settings.fRightMargin = result.fRightMargin;
    settings.fLeftMargin = result.fLeftMargin;
    for (size_t slot = 0; slot < 3; ++slot) {
        if (result.nHeaderKind[slot] != PrintSlotKind::Custom)
            settings.szHeader[slot] = GetHeaderFooterText(result.nHeaderKind[slot], sources);
        if (result.nFooterKind[slot] != PrintSlotKind::Custom)
            settings.szFooter[slot] = GetHeaderFooterText(result.nFooterKind[slot], sources);
    }
    settings.nHeaderKind = result.nHeaderKind;
    settings.nFooterKind = result.nFooterKind;
}

} // namespace qv
