/*
 * Sets the default print settings and keeps the chosen programs' indexes in step with the program
 * list as it changes.
 */
#include "document/PrintSettings.h"

#include "core/services/ResourceStrings.h"

#include <algorithm>

namespace qv {

void PrintSettings::Reset() {
    *this = PrintSettings{};
    const std::string pageNumber = ResourceString(61682);
    szHeader[0] = pageNumber;
    szFooter[1] = pageNumber;
    nHeaderKind[0] = PrintSlotKind::PageNumber;
    nFooterKind[1] = PrintSlotKind::PageNumber;
}

void PrintSettings::ProgramInserted(int32_t index) {
    for (PrintProgramRange& range : aPrograms)
        if (range.nProgram >= index) ++range.nProgram;
}

void PrintSettings::ProgramDeleted(int32_t index) {
    // Erased before the shift: otherwise the choice of program index + 1 would move down to index
    // and be erased too.
    std::erase_if(aPrograms, [index](const PrintProgramRange& range) { return range.nProgram == index; });
    for (PrintProgramRange& range : aPrograms)
        if (range.nProgram > index) --range.nProgram;
}

void PrintSettings::ProgramMoved(int32_t from, int32_t to) {
    for (PrintProgramRange& range : aPrograms) {
        // Moving 1 to 3 turns 1 into 3, 2 into 1 and 3 into 2; moving 3 to 1 shifts 1 and 2 up
        // instead.
        if (range.nProgram == from)
            range.nProgram = to;
        else if (from < to && range.nProgram > from && range.nProgram <= to)
            --range.nProgram;
        else if (to < from && range.nProgram >= to && range.nProgram < from)
            ++range.nProgram;
    }
    std::stable_sort(
        aPrograms.begin(), aPrograms.end(),
        [](const PrintProgramRange& a, const PrintProgramRange& b) { return a.nProgram < b.nProgram; });
}

} // namespace qv
