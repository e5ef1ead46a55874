/*
 * Composes a drawing tool's tip from its resource name and the key text found at the same row of
 * the table.
 */
#include "hotkeys/LadderToolTip.h"

#include "core/program/ViewKind.h"
#include "core/services/ResourceStrings.h"

namespace qv {

std::string LadderToolTipText(int32_t command, int32_t viewKind, const HotKeyTable* table) {
    if (viewKind != ViewKind::Ladder) return {};
    const int32_t tool = HotKeyToolOfCommand(command);
    if (tool < 0) return {};
    std::string text = ResourceString(kHotKeyTools[size_t(tool)].nameId);
    // The size test keeps a short table from being read past its end.
    if (table && size_t(tool) < table->size()) {
        const std::string keys = HotKeyText((*table)[size_t(tool)]);
        if (!keys.empty()) text += "(" + keys + ")";
    }
    return text;
}

} // namespace qv
