#pragma once
// The point at the middle of a control's rectangle, where a test clicks it.
#include "platform/DrawGeometry.h"

#include <QtCore/QPoint>

namespace qv::test {

inline QPoint Centre(const Rect& r) {
    return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

} // namespace qv::test
