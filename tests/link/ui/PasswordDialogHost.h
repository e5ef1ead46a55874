#pragma once
// The real password dialogs behind a PasswordCommandHost, as the main
// window runs them: a test derives from this and records the rest (the
// modified mark, the tree, the program-access flag and the editors). The
// dialogs read the online state when they open, for the note on a password
// that takes effect with the next program write.
#include "link/ControllerPasswords.h"
#include "link/OnlineState.h"
#include "link/ui/CPasswordInputDlg.h"
#include "link/ui/CPasswordLevelDlg.h"
#include "link/ui/CPasswordModifyDlg.h"
#include "link/ui/CProjectPasswordDlg.h"

namespace qv::test {

class PasswordDialogHost : public PasswordCommandHost {
public:
    // parent: the window the dialogs are modal to.
    PasswordDialogHost(QWidget* parent, const OnlineState& online) : m_parent(parent), m_online(online) {}

    bool RunPasswordLevelDialog(std::string& password, int32_t& levelIndex, bool& prohibitRead) override;
    bool RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword, int32_t& levelIndex,
                                  bool& prohibitRead) override;
    bool RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) override;
    bool RunPasswordInputDialog(std::string& password) override;

private:
    QWidget* m_parent;
    const OnlineState& m_online;
};

inline bool PasswordDialogHost::RunPasswordLevelDialog(std::string& password, int32_t& levelIndex,
                                                       bool& prohibitRead) {
    return CPasswordLevelDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), password,
                                  levelIndex, prohibitRead);
}

inline bool PasswordDialogHost::RunProjectPasswordDialog(std::string& oldPassword, std::string& newPassword,
                                                         int32_t& levelIndex, bool& prohibitRead) {
    return CProjectPasswordDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), oldPassword,
                                    newPassword, levelIndex, prohibitRead);
}

inline bool PasswordDialogHost::RunPasswordModifyDialog(std::string& oldPassword, std::string& newPassword) {
    return CPasswordModifyDlg::Ask(m_parent, m_online.IsConnected(), m_online.ModelFamily(), oldPassword,
                                   newPassword);
}

inline bool PasswordDialogHost::RunPasswordInputDialog(std::string& password) {
    return CPasswordInputDlg::Ask(m_parent, password);
}

} // namespace qv::test
