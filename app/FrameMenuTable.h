#pragma once
// The menus of the main frame come from the resource library: menu 128
// while no project is open, menu 129 while one is, and the tree's context
// menus 132, 216 and 272. A command that nothing handles yet shows disabled.
#include "document/CommentFileCommands.h"
#include "platform/MenuTemplate.h"

#include <cstdint>
#include <vector>

namespace qv {

// The menu of a resource number (128, 129, 132, 216, 272) in the current
// language; empty for another number.
inline std::vector<MenuEntry> FrameMenu(int32_t menuId) {
    return LoadMenu(menuId);
}
// The accelerator table of the main frame: hot keys that no menu item shows.
inline constexpr int32_t kFrameAccelerators = 128;
// The first command id of the recent-project entries (57616 to 57619); the
// menus hold the first, and the frame fills in the list there.
inline constexpr uint32_t kRecentFileCommand = 57616;
inline constexpr uint32_t kExitCommand = 57665;
inline constexpr uint32_t kAboutCommand = 57664;
// The choice of printer and its settings (the print setup of the
// project's pages is 32883).
inline constexpr uint32_t kPrinterSetupCommand = 57606;
// Redo, the counterpart of the edit menu's undo (57643).
inline constexpr uint32_t kRedoCommand = 32796;
// The instruction help sheet (the IL editor's command 32745).
inline constexpr uint32_t kInstructionHelpCommand = 32745;
// The EDS wizard of the network menu.
inline constexpr uint32_t kEdsWizardCommand = 33011;
// The export of menu 272 runs under an id of its own (33014 is taken).
inline constexpr uint32_t kCommentExportCommand = CommentFileCommandId::ExportComments;

} // namespace qv
