#pragma once
// Walking the lines of a text handed in from outside (clipboard, statement
// and column files). A line ends at a carriage return, a line feed or a
// carriage return followed by a line feed, so texts from this desktop and
// from the controller's home platform read alike.
#include <cstddef>
#include <string>
#include <string_view>

namespace qv {

// The text as paste and both file imports take it: zero bytes dropped (a row
// text is stored zero-terminated, so one would cut the saved row short of
// what the editor shows), leading and trailing white space removed and every
// run of tabs made one blank.
std::string CleanInputText(std::string_view text);

// Sets 'line' to the line that starts at 'position' and moves 'position' to
// the start of the next one; false when 'position' is at the end of the text.
bool NextTextLine(std::string_view text, size_t& position, std::string_view& line);

} // namespace qv
