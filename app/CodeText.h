#pragma once
// A code with its text: the controller's error and warning texts of ERR.DAT.
#include <cstdint>
#include <string>

namespace qv {

struct CodeText {
    uint32_t code = 0;
    std::string text;

    bool operator==(const CodeText&) const = default;
};

} // namespace qv
