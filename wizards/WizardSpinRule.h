#pragma once
// The device-number spin boxes of the wizard pages: one click steps the
// number of a condition's device within the devices of the model family.
// Unlike the operand spins of the editor, numbers stop at the ends of the
// range instead of wrapping round.
#include "core/controller/ControllerModel.h"

#include <cstdint>

namespace qv::wizards {

// The device letters of a condition, by their position in the page's list.
enum WizardDeviceLetter : int32_t { LetterX = 0, LetterY, LetterM, LetterS, LetterT, LetterC };

// The number after one click of step delta (+1 or -1) on 'number' with the
// letter at list position 'letter' in model family 'family' (0 to 5; families
// 4 and 5 take their ranges from 'ranges'). X and Y numbers are octal digits
// written as a decimal number (17 is X17): the result is too, kept within 0
// and 377. A number beyond an end becomes that end; one in the gap between two
// ranges becomes the end of the lower range stepping down and the start of the
// upper one stepping up. Another list position leaves the number as it is.
int32_t StepWizardDeviceNumber(int32_t number, int32_t delta, int32_t letter, int32_t family,
                               const DeviceRanges& ranges);

} // namespace qv::wizards
