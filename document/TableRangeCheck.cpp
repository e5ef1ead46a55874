/*
 * Decides which device numbers a value table may cover and words the refusal when it may not. The
 * family picks one of three span sources: two fixed sets, or the limits passed in with the call.
 * The yes-or-no check and the refusal text both take their spans from the same lookup, so the
 * numbers shown to the user are those the check applied. Nothing is kept between calls.
 */
#include "document/TableRangeCheck.h"

#include "core/controller/ModelFamilies.h"
#include "core/services/ResourceStrings.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

using Spans = std::optional<std::vector<TableNumberSpan>>;

// The two kinds of "no spans" mean opposite things to TableRangeFits: an empty list refuses every
// range, while nullopt lets through any range that is not negative or reversed.
Spans LargeFamilySpans(int32_t kind) {
    switch (kind) {
    case ValueTableKind::D:
        return Spans{{{0, 7999}}};
    case ValueTableKind::T:
        return Spans{{{0, 511}}};
    case ValueTableKind::C16:
        return Spans{{{0, 199}}};
    case ValueTableKind::C32:
        return Spans{{{200, 255}}};
    case ValueTableKind::M:
        return Spans{{{0, 7679}}};
    case ValueTableKind::S:
        return Spans{{{0, 4095}}};
    // Naming the vector type makes the optional hold an empty list, which is not the same as
    // holding nothing.
    case ValueTableKind::W:
        return Spans{std::vector<TableNumberSpan>{}};
    default:
        return std::nullopt;
    }
}

Spans SmallFamilySpans(int32_t kind) {
    switch (kind) {
    case ValueTableKind::D:
        return Spans{{{0, 511}}};
    // The small models have timers 0-39 and 196-255 only.
    case ValueTableKind::T:
        return Spans{{{0, 39}, {196, 255}}};
    case ValueTableKind::C16:
        return Spans{{{0, 99}}};
    case ValueTableKind::C32:
        return Spans{{{220, 255}}};
    case ValueTableKind::M:
        return Spans{{{0, 1535}}};
    case ValueTableKind::S:
        return Spans{{{0, 1023}}};
    case ValueTableKind::W:
        return Spans{std::vector<TableNumberSpan>{}};
    default:
        return std::nullopt;
    }
}

// The bounds come from the limits in r, so the spans follow whatever the caller passes; the family
// matters for W alone.
Spans LimitedFamilySpans(int32_t family, const DeviceRanges& r, int32_t kind) {
    switch (kind) {
    case ValueTableKind::D:
        return Spans{{{0, r.dFirstMax}}};
    case ValueTableKind::T:
        return Spans{{{0, r.tFirstMax}}};
    case ValueTableKind::C16:
        return Spans{{{0, r.cFirstMax}}};
    case ValueTableKind::C32:
        return Spans{{{r.cSecondMin, r.cMax}}};
    case ValueTableKind::M:
        return Spans{{{0, r.mFirstMax}}};
    case ValueTableKind::S:
        return Spans{{{0, r.sMax}}};
    case ValueTableKind::W:
        if (family == ModelMode::MV300) return Spans{{{0, r.wMax}}};
        return Spans{std::vector<TableNumberSpan>{}};
    default:
        return std::nullopt;
    }
}

} // namespace

Spans TableNumberSpans(int32_t family, const DeviceRanges& ranges, int32_t kind) {
    switch (family) {
    case ModelMode::QH:
    case ModelMode::VB8:
        return SmallFamilySpans(kind);
    case ModelMode::MV200:
    case ModelMode::MV300:
        return LimitedFamilySpans(family, ranges, kind);
    // Any family value not named above gets the large limits, and ranges is ignored for it.
    default:
        return LargeFamilySpans(kind);
    }
}

bool TableRangeFits(int32_t family, const DeviceRanges& ranges, int32_t kind, int32_t first, int32_t last) {
    // This comes before the lookup, so a negative or reversed range fails even for a kind without
    // limits.
    if (first < 0 || last < 0 || first > last) return false;
    const Spans spans = TableNumberSpans(family, ranges, kind);
    if (!spans) return true;
    // The whole range must lie in one span. Small-family timers 30 to 200 start and end on valid
    // numbers but fail, since neither 0-39 nor 196-255 holds both.
    for (const TableNumberSpan& span : *spans)
        if (first >= span.low && last <= span.high) return true;
    return false;
}

int32_t CheckTableRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model) {
    return TableRangeFits(model.ModelMode(), model.Ranges(), kind, first, last) ? 1 : 0;
}

// Does not test whether the range fits, so it is meant to be called after a refusal; a range that
// fits would get a refusal text too.
std::string TableRangeRefusal(int32_t family, const DeviceRanges& ranges, int32_t kind,
                              const std::string& kindName, int32_t first, int32_t last) {
    // Negative numbers are left out here: 5 to -1 gets the kind's numbers instead of the order
    // message.
    if (first >= 0 && last >= 0 && first > last) return ResourceString(TableRangeText::FirstAboveLast);
    const Spans spans = TableNumberSpans(family, ranges, kind);
    if (!spans || spans->empty())
        return Format(ResourceString(TableRangeText::NoTableOfKind).c_str(), kindName.c_str());
    std::string listed;
    for (const TableNumberSpan& span : *spans) {
        // The separator goes before each span but the first: small-family timers give 0 and 39,
        // one separator, then 196 and 255.
        if (!listed.empty()) listed += ResourceString(TableRangeText::SpanSeparator);
        listed += Format(ResourceString(TableRangeText::Span).c_str(), span.low, span.high);
    }
    return Format(ResourceString(TableRangeText::KindNumbers).c_str(), kindName.c_str(), listed.c_str());
}

} // namespace qv
