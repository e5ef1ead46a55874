#pragma once
// Whether a device value table of a kind and number range fits the model
// family currently set, by the family's fixed limits (families 0 to 3) or by
// the device limits the model holds (families 4 and 5).
#include "core/controller/ControllerModel.h"
#include "document/DeviceValueTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// 1 when a table of that kind from first to last is allowed for the family
// of model, else 0. A negative number or a first number above the last
// fails; a kind outside 0-6 passes, as no limit applies to it.
int32_t CheckTableRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model);
// The same check for a family mode and the device limits of its models.
bool TableRangeFits(int32_t family, const DeviceRanges& ranges, int32_t kind, int32_t first, int32_t last);

// The numbers of a kind a table may span, lowest first: a table lies
// within one of them. None for a kind the family has no table of; nothing
// for a kind no limit applies to.
struct TableNumberSpan {
    int32_t low, high;
};
std::optional<std::vector<TableNumberSpan>> TableNumberSpans(int32_t family, const DeviceRanges& ranges,
                                                             int32_t kind);

// The refusals' texts in the resource library: a first number above the
// last; the numbers a kind takes ("%s" the kind, "%s" its spans, each from
// Span joined by SpanSeparator); a kind the model has no table of.
namespace TableRangeText {
enum : int32_t { FirstAboveLast = 70402, KindNumbers, Span, SpanSeparator, NoTableOfKind };
}

// Why a range that does not fit is refused, for the user: a first number
// above the last, or the numbers the kind (named kindName) takes.
std::string TableRangeRefusal(int32_t family, const DeviceRanges& ranges, int32_t kind,
                              const std::string& kindName, int32_t first, int32_t last);

} // namespace qv
