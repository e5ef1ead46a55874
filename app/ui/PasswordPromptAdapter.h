#pragma once
// The password question of a transfer or a command running on the online
// worker: the password input dialog opens on the UI thread while the worker
// waits for the answer.
#include "link/TransferPrompt.h"

class QWidget;

namespace qv {

class PasswordPromptAdapter : public TransferPrompt {
public:
    explicit PasswordPromptAdapter(QWidget* parent) : m_parent(parent) {}
    bool AskPassword(std::string& password) override;

private:
    QWidget* m_parent;
};

} // namespace qv
