#pragma once
// What the hot-key command needs of the ladder view that owns the hot-key
// tables: copies of its three tables, and taking and saving the table the
// user confirmed.
#include "core/program/ViewKind.h"
#include "hotkeys/HotKeyTable.h"

#include <cstdint>

namespace qv {

class HotKeyTableOwner {
public:
    virtual ~HotKeyTableOwner() = default;
    virtual const HotKeyTable& DefaultHotKeys() const = 0;
    virtual const HotKeyTable& CurrentHotKeys() const = 0;
    virtual const HotKeyTable& ReservedHotKeys() const = 0;
    // The table in force becomes table.
    virtual void SetHotKeys(const HotKeyTable& table) = 0;
    // Writes the table in force to the hot-key file.
    virtual void SaveHotKeys() = 0;
};

// The hot-key command is offered only while the ladder editor is shown.
inline bool IsHotKeyCommandEnabled(int32_t viewKind) {
    return viewKind == ViewKind::Ladder;
}

} // namespace qv
