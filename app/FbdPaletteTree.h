#pragma once
// The FBD palette in the project tree: while the FBD editor is shown, the
// tree holds the palette's group entries (5000, 6000 and 6100 to 7700 in
// steps of 100) and under each group the tool codes that place an element,
// named by the element's mnemonic. A click on an entry hands its code to the
// view as the tool; a group entry gives 0.
#include "app/ProjectTree.h"

#include <cstdint>
#include <vector>

namespace qv {

inline constexpr int32_t kFbdPaletteRoot = 5000;
inline constexpr int32_t kFbdPaletteInstructions = 6000;
inline constexpr int32_t kFbdPaletteFirstGroup = 6100;
inline constexpr int32_t kFbdPaletteLastGroup = 7700;

inline bool IsFbdPaletteItem(int32_t data) {
    return data >= kFbdPaletteRoot;
}

// The palette's items in insertion order (parents first), texts in the
// system code page.
std::vector<ProjectTreeItem> FbdPaletteTreeItems();

// The tool an entry selects: 0 for a group entry, else the code.
int32_t FbdPaletteTool(int32_t data);

} // namespace qv
