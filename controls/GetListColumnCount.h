#pragma once
// The number of columns of a report-style list, as its header counts them.
#include "controls/ListContent.h"

namespace qv {

inline int32_t GetListColumnCount(const ListContent& list) {
    return list.ColumnCount();
}

} // namespace qv
