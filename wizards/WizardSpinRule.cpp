/*
 * Steps a device number by one click. X and Y go through octal arithmetic, while M, S, T and C use
 * a range of one or two parts chosen by letter and model family, which is then used to clamp the
 * result or carry it across the gap.
 */
#include "wizards/WizardSpinRule.h"

namespace qv::wizards {

namespace {

// Numbers lowest..firstMax and secondMin..highest (one part when the gap is
// empty).
struct SpinRange {
    int64_t lowest, firstMax, secondMin, highest;
};

SpinRange SinglePart(int64_t lowest, int64_t highest) {
    // With secondMin equal to firstMax no number lies strictly between them, so the gap test in
    // StepWizardDeviceNumber cannot match.
    return {lowest, highest, highest, highest};
}

bool SpinRangeOf(int32_t letter, int32_t family, const DeviceRanges& m, SpinRange& range) {
    const bool model = family >= 4;
    const bool small = family == 2 || family == 3;
    switch (letter) {
    case LetterM:
        range = model   ? SpinRange{m.mMin, m.mFirstMax, m.mSecondMin, m.mMax}
                : small ? SpinRange{0, 1535, 8000, 8511}
                        : SpinRange{0, 7679, 8000, 8511};
        return true;
    case LetterS:
        range = model ? SinglePart(m.sMin, m.sMax) : small ? SinglePart(0, 1023) : SinglePart(0, 4095);
        return true;
    case LetterT:
        range = model   ? SinglePart(m.tMin, m.tFirstMax)
                : small ? SpinRange{0, 39, 196, 255}
                        : SinglePart(0, 511);
        return true;
    case LetterC:
        range = model ? SinglePart(m.cMin, m.cMax) : small ? SpinRange{0, 99, 220, 255} : SinglePart(0, 255);
        return true;
    default:
        return false;
    }
}

int32_t StepOctal(int32_t number, int32_t delta) {
    // The last three decimal digits are the octal digits.
    const int64_t digits = number < 0 ? 0 : number % 1000;
    // The digits 17 are worth 15; a step up gives 16, written back as 20. From 377 a step up gives
    // 256, which is held at 377.
    int64_t value = (digits / 100 % 10) * 64 + (digits / 10 % 10) * 8 + digits % 10 + delta;
    if (value > 255) return 377;
    if (value < 0) value = 0;
    return int32_t(value / 64 * 100 + value / 8 % 8 * 10 + value % 8);
}

} // namespace

int32_t StepWizardDeviceNumber(int32_t number, int32_t delta, int32_t letter, int32_t family,
                               const DeviceRanges& ranges) {
    if (letter == LetterX || letter == LetterY) return StepOctal(number, delta);
    SpinRange r{};
    if (!SpinRangeOf(letter, family, ranges, r)) return number;
    // The sum is taken in 64 bits so that a number near the 32-bit ends cannot overflow before it
    // is clamped.
    const int64_t value = int64_t(number) + delta;
    if (value < r.lowest) return int32_t(r.lowest);
    if (value > r.highest) return int32_t(r.highest);
    // In family 0, M7679 stepped up gives 7680 and jumps to 8000; M8000 stepped down gives 7999
    // and jumps to 7679.
    if (value > r.firstMax && value < r.secondMin) return int32_t(delta > 0 ? r.secondMin : r.firstMax);
    return int32_t(value);
}

} // namespace qv::wizards
