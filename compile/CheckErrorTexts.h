#pragma once
// The lines of the error list for the records of a program check: each
// record's IL error text from the resource library (its code in digits when
// no text service is installed).
#include "compile/CBooleanChecker.h"

#include <string>
#include <vector>

namespace qv {

std::vector<std::string> CheckErrorTexts(const std::vector<CheckError>& errors);

} // namespace qv
