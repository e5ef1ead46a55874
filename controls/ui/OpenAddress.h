#pragma once
// Opens a hyperlink's address (UTF-8) with the desktop's handler for it: a
// web address in the browser, a file with its application. Never through a
// command line, so an address cannot run a command.
#include <string>

namespace qv {

bool OpenAddress(const std::string& address);

} // namespace qv
