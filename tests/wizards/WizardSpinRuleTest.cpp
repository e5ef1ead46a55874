/*
 * Checks how one step of a spin button changes a device number. StepWizardDeviceNumber gets the
 * number, the step, the device letter, the family and the model's ranges, and returns a number
 * that stays within the ranges of that letter.
 */
#include "wizards/WizardSpinRule.h"
#include "core/controller/ControllerModel.h"

#include <gtest/gtest.h>

namespace qv::wizards {
namespace {

TEST(WizardSpinRule, StepsStopAtTheEndsAndJumpTheGaps) {
    DeviceRanges model{};
    // These ranges differ from the ones families 0 to 3 use, so a mix-up shows: M999 plus 1 must
    // jump to 8000 for family 4, where the family 0 range would give 1000.
    model.mMin = 0, model.mFirstMax = 999, model.mSecondMin = 8000, model.mMax = 8255;
    model.sMin = 0, model.sMax = 511;
    model.tMin = 0, model.tFirstMax = 199, model.tSecondMin = 200, model.tSecondMax = 255;
    model.cMin = 0, model.cMax = 235;
    struct Case {
        int32_t letter, family, number, delta, result;
    };
    // Octal numbers are held as decimal digits, so 17 plus 1 is 20. A number inside a gap moves to
    // the nearest end in the direction of the step: 7800 goes up to 8000 or down to 7679.
    const Case cases[] = {
        // X and Y count in octal and stay within 0 .. 377.
        {LetterX, 0, 7, 1, 10},
        {LetterY, 0, 17, 1, 20},
        {LetterX, 3, 377, 1, 377},
        {LetterX, 0, 0, -1, 0},
        {LetterX, 0, 10, -1, 7},
        // Families 0 and 1.
        {LetterM, 0, 7679, 1, 8000},
        {LetterM, 1, 8000, -1, 7679},
        {LetterM, 0, 8511, 1, 8511},
        {LetterM, 0, 0, -1, 0},
        {LetterM, 0, 7800, 1, 8000},
        {LetterM, 0, 7800, -1, 7679},
        {LetterT, 0, 511, 1, 511},
        {LetterS, 1, 4095, 1, 4095},
        {LetterC, 0, 300, -1, 255},
        // Families 2 and 3.
        {LetterM, 2, 1535, 1, 8000},
        {LetterT, 3, 39, 1, 196},
        {LetterT, 2, 196, -1, 39},
        {LetterC, 3, 99, 1, 220},
        {LetterS, 2, 1023, 1, 1023},
        // Families 4 and 5 take the model's ranges: T only its first one.
        {LetterM, 4, 999, 1, 8000},
        {LetterM, 5, 8255, 1, 8255},
        {LetterT, 5, 199, 1, 199},
        {LetterS, 4, 511, 1, 511},
        {LetterC, 5, 235, 1, 235},
        // Another list position leaves the number alone.
        {6, 0, 12, 1, 12},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StepWizardDeviceNumber(c.number, c.delta, c.letter, c.family, model), c.result)
            << "letter " << c.letter << " family " << c.family << " from " << c.number << " by " << c.delta;
}

} // namespace
} // namespace qv::wizards
