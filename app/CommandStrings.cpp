/*
 * Picks the second line of a command's resource string: "Open a file\nOpen" gives "Open", and a
 * string without a line break gives an empty name.
 */
#include "app/CommandStrings.h"

#include "core/services/ResourceStrings.h"

namespace qv {

std::string CommandShortName(uint32_t command) {
    const std::string text = ResourceString(int32_t(command));
    const size_t start = text.find('\n');
    if (start == std::string::npos) return {};
    const size_t end = text.find('\n', start + 1);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

} // namespace qv
