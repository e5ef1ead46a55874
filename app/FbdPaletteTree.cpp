/*
 * Lists the entries of the FBD palette for the project tree and maps an entry back to its tool.
 * The list runs from the root through the instruction branch to the groups, each followed by its
 * tools, so a parent precedes its children.
 */
#include "app/FbdPaletteTree.h"

#include "core/element/CElement.h"
#include "core/services/ResourceStrings.h"
#include "editors/fbd/FBDPalette.h"

namespace qv {
namespace {

// The texts of the root, the instruction branch and the groups 6100 ... 7700.
constexpr int32_t kFbdPaletteRootText = 67500;
constexpr int32_t kFbdPaletteInstructionsText = 67501;
constexpr int32_t kFbdPaletteFirstGroupText = 67502;

} // namespace

std::vector<ProjectTreeItem> FbdPaletteTreeItems() {
    std::vector<ProjectTreeItem> items;
    items.push_back({ResourceString(kFbdPaletteRootText), kFbdPaletteRoot, TreeData::None, true});
    items.push_back(
        {ResourceString(kFbdPaletteInstructionsText), kFbdPaletteInstructions, kFbdPaletteRoot, true});
    for (int32_t group = kFbdPaletteFirstGroup; group <= kFbdPaletteLastGroup; group += 100) {
        // Group texts are numbered without gaps while group codes step by 100: group 6300 takes
        // text 67502 + 2 = 67504.
        const int32_t text = kFbdPaletteFirstGroupText + (group - kFbdPaletteFirstGroup) / 100;
        items.push_back(
            {ResourceString(text), group, kFbdPaletteInstructions, group == kFbdPaletteFirstGroup});
        // Group 6100 covers the codes 6101 to 6199; codes that place nothing are skipped.
        for (int32_t code = group + 1; code < group + 100; ++code) {
            if (PlacementKindOf(code) == FBDPlacementKind::None) continue;
            // The element is made only to read its type and mnemonic, and is freed at the end of
            // the pass.
            const std::unique_ptr<CElement> element = CreatePaletteElement(code);
            if (!element) continue;
            // Device blocks and labels are numbered when placed: the palette
            // names them by their letter.
            const bool numbered = element->IsDeviceBlock() || element->m_typeCode == ElementType::PLabel ||
                                  element->m_typeCode == ElementType::ILabel;
            items.push_back(
                {numbered ? element->m_mnemonic.substr(0, 1) : element->m_mnemonic, code, group, false});
        }
    }
    return items;
}

int32_t FbdPaletteTool(int32_t data) {
    return IsPaletteGroupCode(data) ? 0 : data;
}

} // namespace qv
