/*
 * A frameless tooltip label that ShowAt fills, sizes and places. m_text keeps the text as it was
 * given, while the label holds a converted copy.
 */
#include "editors/fbd/ui/FBDOperandTipWindow.h"

#include "platform/qt/QtText.h"

namespace qv {

FBDOperandTipWindow::FBDOperandTipWindow(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
    setObjectName(QStringLiteral("fbdOperandTip"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    // Plain text keeps Qt from reading characters such as < in an operand as markup.
    setTextFormat(Qt::PlainText);
    setMaximumWidth(kMaxWidth);
    setMargin(3);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(255, 255, 225));
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
}

void FBDOperandTipWindow::ShowAt(const std::string& text, QPoint globalTopLeft) {
    m_text = text;
    if (text.empty()) {
        hide();
        return;
    }
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setText(shown);
    // Resized before it is moved and shown, so the tip appears already fitted to the new text.
    adjustSize();
    move(globalTopLeft);
    show();
}

void FBDOperandTipWindow::Hide() {
    m_text.clear();
    hide();
}

} // namespace qv
