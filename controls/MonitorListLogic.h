#pragma once
// The vertical scrolling of the monitor list, kept away from blank rows: the
// marker is the column-1 text of the top row, blanks trimmed.
#include "controls/ListContent.h"

#include <cstdint>

namespace qv {

struct MonitorScroll {
    enum Kind {
        Usual, // the list scrolls as usual
        None,  // the list does not move
        Up,    // the list scrolls up by rows
    };
    Kind kind = Usual;
    int32_t rows = 0;
    bool operator==(const MonitorScroll&) const = default;
};

// What a scroll code does with the list whose top row is position: line and
// page down stay put on a blank marker; the end of a thumb drag backs up two
// rows from a marked row, or to two rows above the nearest marked row above
// it (row 0 not counted), or to the top.
MonitorScroll MonitorListScroll(int32_t code, int32_t position, const ListContent& content);

} // namespace qv
