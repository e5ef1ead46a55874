/*
 * Carries a worker's password question to the UI thread and hands back whether the dialog was
 * accepted.
 */
#include "app/ui/PasswordPromptAdapter.h"

#include "link/ui/CPasswordInputDlg.h"
#include "platform/UiThreadCall.h"

namespace qv {

bool PasswordPromptAdapter::AskPassword(std::string& password) {
    bool accepted = false;
    CallOnUiThread([&] { accepted = CPasswordInputDlg::Ask(m_parent, password); });
    return accepted;
}

} // namespace qv
