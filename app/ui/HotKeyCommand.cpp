/*
 * Runs the hot-key dialog modally and, only after OK, hands its table to the view before having it
 * saved.
 */
#include "app/ui/HotKeyCommand.h"

#include "app/ui/CHotKeyDlg.h"

namespace qv {

bool RunHotKeyCommand(QWidget* parent, HotKeyTableOwner& view) {
    CHotKeyDlg dialog(view.CurrentHotKeys(), view.DefaultHotKeys(), view.ReservedHotKeys(), parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    view.SetHotKeys(dialog.Result());
    view.SaveHotKeys();
    return true;
}

} // namespace qv
