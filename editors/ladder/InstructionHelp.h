#pragma once
// The help key of the ladder view: the programming manual beside the program,
// opened at the page of the instruction under the cursor.
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class CLadderProgram;
class CLadderRow;
class CLadderCell;

// The file name of the programming manual in the program's folder.
inline constexpr const char* kProgrammingManualFile = "ProgrammingManual.chm";

// Opens the manual for the help key; the main frame or the view implements it
// over the desktop.
class ManualViewer {
public:
    virtual ~ManualViewer() = default;
    // Opens the manual file as the desktop opens a document; false when it
    // could not be opened.
    virtual bool OpenManual(const std::string& manualPath) = 0;
    // Shows the manual at a topic (a path inside the manual); false on failure.
    virtual bool ShowTopic(const std::string& manualPath, const std::string& topic) = 0;
};

// The instruction the cell shows as the manual knows it: LD, LDI, LDP, LDF,
// INV, OUT, OUTI for contacts, inverters and coils; LD or DLD with the
// operator for a comparison contact (any of its cells); the mnemonic of a box
// (any of its cells), one-cell instruction or END. Empty for cells without
// an instruction (empty, line, label, connector).
std::string InstructionHelpKey(const CLadderRow& row, int32_t cellIndex);

// The manual topic of a mnemonic; null when the manual has no page for it.
const char* FindHelpTopic(std::string_view mnemonic);

// The help key's action on the cursor cell of the program (null: no project,
// nothing happens). The manual opens whole where the cursor is on no
// instruction; an instruction without a page does nothing. A manual that
// cannot be opened shows message 62717.
void ShowInstructionHelp(const CLadderProgram* program, int32_t cursorRow, int32_t cursorColumn,
                         const std::string& programDirectory, ManualViewer& viewer);

} // namespace qv
