#pragma once
// The in-place operand edit of the FBD view: a one-line edit laid over an
// operand text, in the view's operand font, at most 14 characters, upper
// case except for the text operand of the ASCII-text instruction. Enter and
// a click elsewhere commit the text, Escape discards it; either way the edit
// reports once (Finished) and the view closes it. It widens while typing,
// never past the view's right edge.
#include <QtWidgets/QLineEdit>

#include <cstdint>
#include <functional>
#include <string>

namespace qv {

class CElement;

class CFBDEdit : public QLineEdit {
    Q_OBJECT
public:
    // Called once with the text typed (system code page) and whether it
    // was cancelled.
    using FinishHandler = std::function<void(CFBDEdit& edit, const std::string& text, bool cancelled)>;

    CFBDEdit(CElement* element, int32_t role, int32_t network, bool upperCase, const QFont& font,
             QWidget* parent);

    CElement* Element() const { return m_element; }
    int32_t Role() const { return m_role; }
    int32_t Network() const { return m_network; }
    // 1 after Enter when the typed text failed the operand check.
    int32_t Invalid() const { return m_invalid; }
    void SetInvalid(int32_t invalid) { m_invalid = invalid; }
    // 0: leaving the edit commits the text; 1: it discards it.
    void SetCancel(int32_t cancel) { m_cancel = cancel; }
    int32_t Cancel() const { return m_cancel; }
    void OnFinish(FinishHandler handler) { m_finish = std::move(handler); }
    // Reports the end once (a second call does nothing).
    void Finish();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void Widen();

    CElement* m_element;
    int32_t m_role;
    int32_t m_network;
    int32_t m_invalid = 0;
    int32_t m_cancel = 1;
    bool m_finished = false;
    FinishHandler m_finish;
};

} // namespace qv
