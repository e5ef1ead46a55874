/*
 * Judges one character at a time and keeps no state; any filter value other than 1 and 2 passes
 * everything.
 */
#include "controls/CellEditFilter.h"

namespace qv {

bool CellEditFilterAccepts(int32_t filter, char ch, std::string_view text, int32_t selectionStart) {
    if (filter != 1 && filter != 2) return true;
    if ((ch >= '0' && ch <= '9') || ch == '\b') return true;
    return filter == 2 && ch == '-' && text.find('-') == std::string_view::npos && selectionStart == 0;
}

} // namespace qv
