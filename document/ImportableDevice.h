#pragma once
// The device test of the comment import: the letter and number of a device
// text must name a device the selected model has.
#include <string>

namespace qv {

class CControllerModel;

// X and Y take octal digits up to 377; P up to 255; V and Z up to 15; the
// other letters the model's ranges (W only outside families 2, 3 and 4).
// The number is read the way strtoul reads it (leading blanks and a sign
// allowed) and must take up the whole rest of the text; a value beyond the
// int range counts as negative and fails. I and unknown letters fail.
bool IsImportableDevice(const std::string& device, const CControllerModel& model);

} // namespace qv
