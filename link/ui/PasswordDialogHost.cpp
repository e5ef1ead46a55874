/*
 * Turns each password request of the commands into a call of the matching dialog's Ask, under the
 * one parent window. The passwords, level and flag are passed on by reference, and the bool comes
 * back as Ask gave it. Nothing is kept between calls.
 */
#include "link/ui/PasswordDialogHost.h"

#include "link/OnlineState.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPasswordLevelDlg.h"
#include "link/ui/CPasswordModifyDlg.h"
#include "link/ui/CProjectPasswordDlg.h"

namespace qv {

bool PasswordDialogHost::RunPasswordLevelDialog(std::string& password, int32_t& levelIndex,
                                                bool& prohibitRead) {
    // The connection and family are read at each call, so a host made before connecting still
    // gives the dialog the current state.
    return CPasswordLevelDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), password,
                                  levelIndex, prohibitRead);
}

bool PasswordDialogHost::RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword,
                                                  int32_t& levelIndex, bool& prohibitRead) {
    return CProjectPasswordDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), oldPassword,
                                    newPassword, levelIndex, prohibitRead);
}

bool PasswordDialogHost::RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) {
    return CPasswordModifyDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), oldPassword,
                                   newPassword);
}

bool PasswordDialogHost::RunPasswordInputDialog(std::string& password) {
    return CPasswordInputDlg::Ask(m_parent, password);
}

} // namespace qv
