/*
 * Decides how far the list moves for a scroll code, from the column 1 texts of the top row and the
 * rows above it.
 */
#include "controls/MonitorListLogic.h"

#include "controls/ListInputCodes.h"
#include "platform/ByteString.h"

namespace qv {

MonitorScroll MonitorListScroll(int32_t code, int32_t position, const ListContent& content) {
    const bool marked = !Trim(content.ItemText(position, 1)).empty();
    switch (code) {
    case ScrollCode::LineDown:
    case ScrollCode::PageDown:
        return marked ? MonitorScroll{} : MonitorScroll{MonitorScroll::None};
    case ScrollCode::ThumbPosition:
        // With row 0 on top there is nothing above to back up to.
        if (position == 0) return MonitorScroll{};
        if (marked) return MonitorScroll{MonitorScroll::Up, 2};
        // With position 7 and the nearest text in row 5, the result is 7 - 5 + 2 = 4 rows up,
        // which puts row 3 on top.
        for (int32_t k = position - 1; k > 0; --k)
            if (!content.ItemText(k, 1).empty()) return MonitorScroll{MonitorScroll::Up, position - k + 2};
        return MonitorScroll{MonitorScroll::Up, position + 1};
    default:
        return MonitorScroll{};
    }
}

} // namespace qv
