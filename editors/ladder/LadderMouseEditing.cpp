#include "editors/ladder/LadderMouseEditing.h"

namespace qv {

int32_t ToolOfCommand(uint32_t) {
    return -1;
}

int32_t ToolCursorResource(int32_t) {
    return 0;
}

LadderMouseEditing::LadderMouseEditing(LadderEditorHost& host, InstructionInput& input, LadderSelection& selection)
    : m_host(host), m_input(input), m_selection(selection) {}

void LadderMouseEditing::RegisterToolCommands(CommandMap&) {}
void LadderMouseEditing::ToggleTool(int32_t) {}
void LadderMouseEditing::OnSelectTool() {}
void LadderMouseEditing::OnLButtonDown(const LadderPointerPlace&) {}
void LadderMouseEditing::OnLButtonDblClk(const LadderPointerPlace&) {}
void LadderMouseEditing::OnRButtonDown(const LadderPointerPlace&) {}
void LadderMouseEditing::OnMouseMove(const LadderPointerPlace&, bool) {}
void LadderMouseEditing::OnLButtonUp() {}

} // namespace qv
