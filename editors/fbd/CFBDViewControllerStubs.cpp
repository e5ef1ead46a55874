// Stubs of the view rules still to be filled in.
#include "editors/fbd/CFBDProgram.h"
#include "editors/fbd/CFBDViewController.h"
#include "editors/fbd/FBDViewHost.h"

namespace qv {

// The code is stored without a range check, and m_toolCode is the only member the methods here
// write. The returned response is value-initialised, so it carries whatever defaults its type
// declares.
FBDViewResponse CFBDViewController::SetToolCode(int32_t code) {
    m_toolCode = code;
    return {};
}
// Builds a fresh value on each call and reads no member, so earlier mouse or key calls do not show
// in it.
FBDTransientMarks CFBDViewController::Marks() const {
    return {};
}
FBDViewResponse CFBDViewController::OnLButtonDown(ViewPoint, FBDMouseFlags) {
    return {};
}
FBDViewResponse CFBDViewController::OnMouseMove(ViewPoint, FBDMouseFlags) {
    return {};
}
FBDViewResponse CFBDViewController::OnLButtonUp(ViewPoint) {
    return {};
}
FBDViewResponse CFBDViewController::OnRButtonDown() {
    return {};
}
FBDContextMenuStates CFBDViewController::ContextMenuStates() const {
    return {};
}
FBDViewResponse CFBDViewController::CommitOperandEdit(const std::string&) {
    return {};
}
FBDViewResponse CFBDViewController::CancelOperandEdit() {
    return {};
}
// The text plays no part in the answer: false comes back for the empty string as for any other.
bool CFBDViewController::EditTextValid(const std::string&) const {
    return false;
}
FBDViewResponse CFBDViewController::OnKeyDown(int32_t, bool) {
    return {};
}
bool CFBDViewController::EditCommandEnabled() const {
    return false;
}
FBDViewResponse CFBDViewController::OnDelete() {
    return {};
}
FBDViewResponse CFBDViewController::OnSelectAll() {
    return {};
}
FBDViewResponse CFBDViewController::OnShowComments() {
    return {};
}
bool CFBDViewController::ShowCommentsChecked() const {
    return false;
}
// nullopt is not the same as a held empty string, so a caller must test the result before reading
// a text from it.
std::optional<std::string> CFBDViewController::BeginLineComment() {
    return std::nullopt;
}
FBDViewResponse CFBDViewController::FinishLineComment(const std::string&) {
    return {};
}
// Keeps no snapshot and changes no member; CanUndo and CanRedo answer false however often this was
// called.
void CFBDViewController::SaveUndo() {}
bool CFBDViewController::CanUndo() const {
    return false;
}
bool CFBDViewController::CanRedo() const {
    return false;
}
FBDViewResponse CFBDViewController::OnEditUndo() {
    return {};
}
FBDViewResponse CFBDViewController::OnEditRedo() {
    return {};
}
FBDViewResponse CFBDViewController::OnEditCopy() {
    return {};
}
FBDViewResponse CFBDViewController::OnEditCut() {
    return {};
}
FBDViewResponse CFBDViewController::OnEditPaste() {
    return {};
}
// Returns a copy, so a path the caller holds does not follow later changes of m_clipboardPath.
std::string CFBDViewController::ClipboardPath() const {
    return m_clipboardPath;
}
FBDViewResponse CFBDViewController::OnFind(int32_t, const std::string&) {
    return {};
}
FBDViewResponse CFBDViewController::ScrollToCurrent() {
    return {};
}
FBDViewResponse CFBDViewController::OnShowCursor() {
    return {};
}
FBDViewResponse CFBDViewController::SelectPosition(int32_t, int32_t) {
    return {};
}
void CFBDViewController::UnselectAll() {}
void CFBDViewController::OnListFind() {}
FBDViewResponse CFBDViewController::ChooseCursor() {
    return {};
}

} // namespace qv
