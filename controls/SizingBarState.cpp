/*
 * Keeps three sizes for a bar and works on the one that matches its current side. CurrentSize and
 * Remember both reach it through SizeForSide, so a bar that moves needs SetSide before either
 * call. SaveState and LoadState handle all three sizes whatever the side is, in the section that
 * SectionName builds.
 */
#include "controls/SizingBarState.h"

#include "platform/CodePage.h"

#include <algorithm>

namespace qv {

namespace {

// Each component is raised by itself: {20, 300} against {33, 32} gives {33, 300}.
Size AtLeast(Size size, Size minimum) {
    return {std::max(size.cx, minimum.cx), std::max(size.cy, minimum.cy)};
}

} // namespace

// The size is stored as given, even below a minimum; CurrentSize raises it when it is read.
SizingBarState::SizingBarState(Size size) : m_horizontal(size), m_vertical(size), m_floating(size) {}

Size& SizingBarState::SizeForSide() {
    if (IsDockedHorizontally()) return m_horizontal;
    if (IsDockedVertically()) return m_vertical;
    // DockSide::None ends here too, so a bar not yet placed uses the floating size.
    return m_floating;
}

const Size& SizingBarState::SizeForSide() const {
    // Shares the choice of side with the overload above; the result is const again, so callers
    // cannot write through it.
    return const_cast<SizingBarState*>(this)->SizeForSide();
}

Size SizingBarState::MinimumSize() const {
    return IsFloating() ? kMinimumFloating : kMinimumDocked;
}

Size SizingBarState::CurrentSize() const {
    return AtLeast(SizeForSide(), MinimumSize());
}

void SizingBarState::Remember(Size size) {
    SizeForSide() = AtLeast(size, MinimumSize());
}

std::string SizingBarState::SectionName(const std::string& profileName, int32_t barId) {
    std::string name = profileName + "-SCBar-" + std::to_string(barId);
    name.resize(FitToByteLength(name, 255));
    return name;
}

bool SizingBarState::SameSizes(const SizingBarState& other) const {
    return m_horizontal == other.m_horizontal && m_vertical == other.m_vertical &&
           m_floating == other.m_floating;
}

bool SizingBarState::SaveState(Settings& settings, const std::string& profileName, int32_t barId) const {
    const std::string section = SectionName(profileName, barId);
    return settings.Update([&](IniFile& file) {
        const std::pair<const char*, int32_t> values[] = {
            {"sizeHorzCX", m_horizontal.cx}, {"sizeHorzCY", m_horizontal.cy}, {"sizeVertCX", m_vertical.cx},
            {"sizeVertCY", m_vertical.cy},   {"sizeFloatCX", m_floating.cx},  {"sizeFloatCY", m_floating.cy},
        };
        // The first value that cannot be set ends the loop, and the false goes back to Update.
        for (const auto& [entry, value] : values)
            if (!file.Set(section, entry, std::to_string(value))) return false;
        return true;
    });
}

void SizingBarState::LoadState(const Settings& settings, const std::string& profileName, int32_t barId) {
    const std::string section = SectionName(profileName, barId);
    auto read = [&](const char* cxEntry, const char* cyEntry, Size current, Size minimum) {
        Size read{settings.GetInt(section, cxEntry, current.cx),
                  settings.GetInt(section, cyEntry, current.cy)};
        return AtLeast(read, minimum);
    };
    // The minimums are named here because MinimumSize() depends on where the bar is now, while all
    // three sizes are loaded. A stored width of 10 becomes 33 when docked and 37 when floating.
    m_horizontal = read("sizeHorzCX", "sizeHorzCY", m_horizontal, kMinimumDocked);
    m_vertical = read("sizeVertCX", "sizeVertCY", m_vertical, kMinimumDocked);
    m_floating = read("sizeFloatCX", "sizeFloatCY", m_floating, kMinimumFloating);
}

} // namespace qv
