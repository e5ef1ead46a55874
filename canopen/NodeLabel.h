#pragma once
// The label under a slave in the network view, made from its product name:
// a name of a few short words stands one word per line; any other name is
// cut to 40 characters and broken into lines of 10.
#include <string>

namespace qv {

// The product name trimmed, its runs of spaces reduced to one, then laid out
// in lines joined by CR LF.
std::string NodeLabelText(const std::string& productName);

} // namespace qv
