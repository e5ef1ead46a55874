#include "document/TableRangeCheck.h"

#include "core/controller/ModelFamilies.h"

namespace qv {

namespace {

bool Within(int32_t value, int32_t low, int32_t high) {
    return value >= low && value <= high;
}

bool LargeFamilyFits(int32_t kind, int32_t first, int32_t last) {
    switch (kind) {
    case ValueTableKind::D:
        return last <= 7999;
    case ValueTableKind::T:
        return last <= 511;
    case ValueTableKind::C16:
        return last <= 199;
    case ValueTableKind::C32:
        return Within(first, 200, 255) && Within(last, 200, 255);
    case ValueTableKind::M:
        return last <= 7679;
    case ValueTableKind::S:
        return last <= 4095;
    case ValueTableKind::W:
        return false;
    default:
        return true;
    }
}

bool SmallFamilyFits(int32_t kind, int32_t first, int32_t last) {
    switch (kind) {
    case ValueTableKind::D:
        return last <= 511;
    // The small models have timers 0-39 and 196-255 only.
    case ValueTableKind::T:
        return (first <= 39 && last <= 39) || (first >= 196 && last <= 255);
    case ValueTableKind::C16:
        return last <= 99;
    case ValueTableKind::C32:
        return Within(first, 220, 255) && Within(last, 220, 255);
    case ValueTableKind::M:
        return last <= 1535;
    case ValueTableKind::S:
        return last <= 1023;
    case ValueTableKind::W:
        return false;
    default:
        return true;
    }
}

bool LimitedFamilyFits(int32_t family, const DeviceRanges& r, int32_t kind, int32_t first, int32_t last) {
    switch (kind) {
    case ValueTableKind::D:
        return last <= r.dFirstMax;
    case ValueTableKind::T:
        return last <= r.tFirstMax;
    case ValueTableKind::C16:
        return last <= r.cFirstMax;
    case ValueTableKind::C32:
        return Within(first, r.cSecondMin, r.cMax) && Within(last, r.cSecondMin, r.cMax);
    case ValueTableKind::M:
        return last <= r.mFirstMax;
    case ValueTableKind::S:
        return last <= r.sMax;
    case ValueTableKind::W:
        return family == ModelMode::MV300 && last <= r.wMax;
    default:
        return true;
    }
}

} // namespace

bool TableRangeFits(int32_t family, const DeviceRanges& ranges, int32_t kind, int32_t first, int32_t last) {
    if (first < 0 || last < 0 || first > last) return false;
    switch (family) {
    case ModelMode::QH:
    case ModelMode::VB8:
        return SmallFamilyFits(kind, first, last);
    case ModelMode::MV200:
    case ModelMode::MV300:
        return LimitedFamilyFits(family, ranges, kind, first, last);
    default:
        return LargeFamilyFits(kind, first, last);
    }
}

int32_t CheckTableRange(int32_t kind, int32_t first, int32_t last, const CControllerModel& model) {
    return TableRangeFits(model.ModelMode(), model.Ranges(), kind, first, last) ? 1 : 0;
}

} // namespace qv
