#pragma once
// The keyboard side of the ladder editor: cursor keys, Delete and Backspace,
// the insert / overwrite switch, the element keys of the hot-key table,
// typing that opens the instruction input or a comment edit, Enter on an
// element, and, while the program runs, forcing a bit and the monitor key.
// Keys are Windows virtual-key codes, as the hot-key file keeps them.
#include "controls/ListInputCodes.h"
#include "hotkeys/HotKeyTable.h"

#include <cstdint>
#include <string>

namespace qv {

class CLadderProgram;
class CLadderRow;
class InstructionInput;
class LadderEditorHost;

// The actions of the hot-key table, by entry.
namespace HotKeyAction {
enum : int32_t {
    OpenContact = 0,
    ClosedContact = 1,
    RisingContact = 2,
    FallingContact = 3,
    Coil = 4,
    InvertedCoil = 5,
    HorizontalLine = 6,
    Inverter = 7,
    VerticalLink = 8,
    RemoveVerticalLink = 9,
    ParallelOpen = 10,
    ParallelClosed = 11,
    ParallelRising = 12,
    ParallelFalling = 13,
};
}

// The mode texts of status pane 5.
inline constexpr int32_t kOverwriteModeText = 62768;
inline constexpr int32_t kInsertModeText = 62769;

class LadderKeyHandler {
public:
    // Starts in overwrite mode and shows it; the table in force is the
    // defaults until LoadHotKeys.
    LadderKeyHandler(LadderEditorHost& host, InstructionInput& input);

    // The table in force from the hot-key file (the defaults when the file
    // gives no usable table) / written to it.
    void LoadHotKeys(const std::string& path);
    bool SaveHotKeys(const std::string& path) const;

    // One key press.
    void OnKeyDown(int32_t key, KeyModifiers modifiers);

    int32_t InsertMode() const { return m_insertMode; }
    void ToggleInsertMode();

    const HotKeyTable& DefaultHotKeys() const { return m_defaultHotKeys; }
    const HotKeyTable& ReservedKeys() const { return m_reservedKeys; }
    HotKeyTable hotKeys;

private:
    // Step D of Delete and Backspace: empties the element under the cursor
    // or removes the comment row there, then the trailing comment rows;
    // returns how many trailing rows went.
    int32_t DeleteAtCursor(CLadderProgram& program);
    void OnDelete(CLadderProgram& program);
    bool OnBackspace(CLadderProgram& program);
    // Runs the hot-key actions the key fires; false when one ended the
    // handling. cont is cleared by actions that consume the key, and by any
    // action of a letter key.
    bool DispatchHotKeys(CLadderProgram& program, int32_t key, KeyModifiers modifiers, bool& cont);
    bool RunElementAction(CLadderProgram& program, int32_t action);
    bool RunLineAction(CLadderProgram& program, int32_t action);
    bool RunLinkAction(CLadderProgram& program);
    bool RunUnlinkAction(CLadderProgram& program);
    // The typed edit of a letter or blank, and Enter.
    void TypedEdit(CLadderProgram& program, const std::string& text);
    void ForceAtCursor(CLadderProgram& program);
    void KeepCursorInRows(CLadderProgram& program);

    LadderEditorHost& m_host;
    InstructionInput& m_input;
    HotKeyTable m_defaultHotKeys;
    HotKeyTable m_reservedKeys;
    int32_t m_insertMode = 0;
};

// "hotkeyfile.hkey" in the data folder.
std::string HotKeyFilePath();

} // namespace qv
