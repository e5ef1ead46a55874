#pragma once
// The colour names of the mark-up: the 140 names of CSS colours and 28 names
// of system colours, the latter taken from the system colours given at
// construction. Names are compared exactly (lower case only).
#include "controls/markup/SystemColours.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class MarkupColourTable {
public:
    explicit MarkupColourTable(const SystemColours& system);

    std::optional<Colour> Find(std::string_view name) const;

private:
    std::map<std::string, Colour, std::less<>> m_colours;
};

} // namespace qv
