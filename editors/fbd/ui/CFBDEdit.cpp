/*
 * A one-line edit for an operand that reports its text once through the m_finish callback. Enter,
 * Escape and loss of focus all lead to Finish, with m_cancel telling whether the text is to be
 * dropped. While the user types, the text is turned to upper case if asked and the field grows to
 * fit.
 */
#include "editors/fbd/ui/CFBDEdit.h"

#include "platform/qt/QtText.h"

#include <QtGui/QFocusEvent>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace qv {

CFBDEdit::CFBDEdit(CElement* element, int32_t role, int32_t network, bool upperCase, const QFont& font,
                   QWidget* parent)
    : QLineEdit(parent), m_element(element), m_role(role), m_network(network) {
    setObjectName(QStringLiteral("1001"));
    setFont(font);
    setMaxLength(14);
    setFrame(true);
    if (upperCase) {
        connect(this, &QLineEdit::textEdited, this, [this](const QString& typed) {
            const QString upper = typed.toUpper();
            if (upper == typed) return;
            const int caret = cursorPosition();
            setText(upper);
            setCursorPosition(caret);
        });
    }
    // Connected after the upper-casing, so it runs second and measures the converted text.
    connect(this, &QLineEdit::textEdited, this, [this] { Widen(); });
}

void CFBDEdit::Finish() {
    if (m_finished) return;
    // Set before the callback runs: if that takes the focus away, focusOutEvent calls Finish
    // again, and the second call must do nothing.
    m_finished = true;
    if (m_finish) m_finish(*this, ToCodePage(text()), m_cancel != 0);
}

void CFBDEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_cancel = 0;
        Finish();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        m_cancel = 1;
        Finish();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CFBDEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A click elsewhere in the view takes the focus before the view sees the
    // press: it commits the text, as Enter does.
    const QWidget* now = QApplication::focusWidget();
    // The view is an ancestor of this edit. Other focus losses leave m_cancel as it stands.
    if (event->reason() == Qt::MouseFocusReason && now && now->isAncestorOf(this)) m_cancel = 0;
    // A popup (the input method's, a menu) takes the focus only for a while.
    if (event->reason() != Qt::PopupFocusReason) Finish();
}

// Grows but never shrinks, and stops at the parent's right edge: at x 300 in a parent 380 wide, a
// text of 80 needs 91 but gets 80.
void CFBDEdit::Widen() {
    const int needed = QFontMetrics(font()).horizontalAdvance(text()) + 5 + 6;
    if (width() >= needed || !parentWidget()) return;
    const int right = std::min(x() + needed, parentWidget()->width());
    resize(std::max(width(), right - x()), height());
}

} // namespace qv
