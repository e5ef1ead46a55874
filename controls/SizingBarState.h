#pragma once
// What a resizable docking bar remembers: one size for each kind of place it
// can be in (docked at the top or bottom, docked at the left or right,
// floating), where it is now, and the minimum of each size. The sizes live as
// long as the bar and persist only through the program's settings.
#include "platform/DrawContext.h"
#include "platform/Settings.h"

#include <cstdint>
#include <string>

namespace qv {

// The places a bar can be in, by the control identifiers of the frame's dock
// bars (0 until the bar has been placed).
enum class DockSide : uint32_t {
    None = 0,
    Top = 59419,
    Left = 59420,
    Right = 59421,
    Bottom = 59422,
    Float = 59423,
};

class SizingBarState {
public:
    static constexpr Size kMinimumDocked{33, 32};
    static constexpr Size kMinimumFloating{37, 32};

    // All three sizes start as `size`.
    explicit SizingBarState(Size size = {200, 200});

    DockSide Side() const { return m_side; }
    void SetSide(DockSide side) { m_side = side; }
    bool IsDockedHorizontally() const { return m_side == DockSide::Top || m_side == DockSide::Bottom; }
    bool IsDockedVertically() const { return m_side == DockSide::Left || m_side == DockSide::Right; }
    // Anywhere but in a dock bar of the frame's four sides.
    bool IsFloating() const { return !IsDockedHorizontally() && !IsDockedVertically(); }

    // The size remembered for the place the bar is in now, each component
    // raised to its minimum.
    Size CurrentSize() const;
    Size MinimumSize() const;
    // Records the size the bar has been given where it is now (by the frame's
    // layout or by the user); a component below its minimum is raised to it.
    void Remember(Size size);

    // The three sizes (what SaveState writes) are those of other; the place
    // does not count.
    bool SameSizes(const SizingBarState& other) const;

    Size HorizontalSize() const { return m_horizontal; }
    Size VerticalSize() const { return m_vertical; }
    Size FloatingSize() const { return m_floating; }

    // The settings section of a bar: "<profile>-SCBar-<id>", at most 255 bytes.
    static std::string SectionName(const std::string& profileName, int32_t barId);
    // Writes the six sizes with one write of the file; false when they did
    // not reach it.
    // Reading keeps a missing value as it is and raises a value below its
    // minimum to the minimum, whatever the file holds.
    bool SaveState(Settings& settings, const std::string& profileName, int32_t barId) const;
    void LoadState(const Settings& settings, const std::string& profileName, int32_t barId);

private:
    Size& SizeForSide();
    const Size& SizeForSide() const;

    DockSide m_side = DockSide::None;
    Size m_horizontal;
    Size m_vertical;
    Size m_floating;
};

} // namespace qv
