#pragma once
// Cutting an IL statement list into networks belongs to the IL-to-ladder
// converter, which builds on the program models; the IL program reaches it
// through this hook, which the converter's side installs. Without one, an IL
// program's network list stays empty.
#include "core/program/RowRange.h"
#include "core/program/TextEntry.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace qv {

// Given a copy of the rows, the first and last row of every network in order.
using ILNetworkSplitter = std::function<std::vector<RowRange>(std::vector<TextEntry>& rows)>;

void SetILNetworkSplitter(ILNetworkSplitter splitter);
const ILNetworkSplitter& CurrentILNetworkSplitter();

} // namespace qv
