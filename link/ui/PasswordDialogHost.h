#pragma once
// The password dialogs as the password commands ask for them: the frame
// derives from this and adds the rest of PasswordCommandHost (the modified
// mark, the tree, the program-access flag and the editors). The dialogs
// read the online state when they open, for the note on a password that
// takes effect with the next program write.
#include "link/ControllerPasswords.h"

class QWidget;

namespace qv {

class OnlineState;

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

} // namespace qv
