#pragma once
// The text a header or footer slot holds for its kind: made when the print
// setup is confirmed, not when printing.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

// What the slot texts are made from.
struct HeaderFooterSources {
    // The date of the confirmation.
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    int32_t modelCode = 0;   // the project's controller model
    std::string projectPath; // the project file; empty when never saved
};

// The sources with today's date.
HeaderFooterSources TodaysHeaderFooterSources(int32_t modelCode, std::string projectPath);

// The text of a slot: the date "%d/%d/%d" (year, month, day) for 61529, the
// page-number marker (message 61682) for 61530, the model name for 61531, the
// project's file name (the path after its last folder separator) for 61533;
// empty for any other kind (0 and the custom kind 61532 included). At most
// 99 bytes once written in the project's code page.
std::string GetHeaderFooterText(int32_t kind, const HeaderFooterSources& sources);

// The text cut to the 99 bytes a slot holds once written, never inside a
// character.
std::string CutSlotText(std::string_view text);

// True when the text is the page-number field (message 61682) in any of the
// interface languages, as the printouts take it.
bool IsPageNumberFieldText(std::string_view text);

} // namespace qv
