#pragma once
// What a confirmed print setup dialog hands the print settings: the chosen
// programs, the five choices, the margins and the six slot kinds, in the
// record's layout, and how they enter the record.
#include "document/PrintSettings.h"

#include <array>
#include <cstdint>
#include <vector>

namespace qv {

struct HeaderFooterSources;

struct PrintSetupResult {
    std::vector<PrintProgramRange> aPrograms;
    int32_t bElementComments = 0;
    int32_t bDeviceList = 0;
    int32_t bOutputComments = 0;
    int32_t bBlockComments = 0;
    int32_t bParameters = 0;
    float fTopMargin = 0;
    float fBottomMargin = 0;
    float fRightMargin = 0;
    float fLeftMargin = 0;
    std::array<int32_t, 3> nHeaderKind{};
    std::array<int32_t, 3> nFooterKind{};
};

// Copies the result into the record: the programs, the choices and the
// margins; then every slot whose new kind is not the custom kind gets the
// text of that kind (the custom texts stay as the header/footer page left
// them); last the six kinds.
void ApplyPrintSetup(PrintSettings& settings, const PrintSetupResult& result,
                     const HeaderFooterSources& sources);

} // namespace qv
