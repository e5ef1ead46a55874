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
    // A slot of a kind other than a custom text takes that kind's text of
    // today, but a page-number field that stays one keeps the words it was
    // written in: the printout finds it in any language, and the project's
    // text stays as the file holds it, whichever interface shows the dialog.
    const auto renew = [&](std::string& text, int32_t was, int32_t kind) {
        if (kind == PrintSlotKind::Custom) return;
        if (kind == PrintSlotKind::PageNumber && was == kind && IsPageNumberFieldText(text)) return;
        text = GetHeaderFooterText(kind, sources);
    };
    for (size_t slot = 0; slot < 3; ++slot) {
        renew(settings.szHeader[slot], settings.nHeaderKind[slot], result.nHeaderKind[slot]);
        renew(settings.szFooter[slot], settings.nFooterKind[slot], result.nFooterKind[slot]);
    }
    settings.nHeaderKind = result.nHeaderKind;
    settings.nFooterKind = result.nFooterKind;
}

} // namespace qv
