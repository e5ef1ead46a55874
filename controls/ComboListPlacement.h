#pragma once
// Where the open list of a combo box goes on the screen: right under the
// field it belongs to, as the toolkit opens it, and inside the screen.
#include "platform/DrawGeometry.h"

namespace qv {

// The top-left corner of a list of the given size for the field (both in
// screen coordinates; right and bottom exclusive). Below the field the list
// starts on the field's last line, left edges lined up; when it does not fit
// below but fits above, or has more room above, it ends on the field's first
// line instead. It is then moved as little as keeps it on the screen.
Point ComboListPlace(const Rect& field, Size list, const Rect& screen);

} // namespace qv
