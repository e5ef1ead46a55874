#include "editors/ladder/ui/OperandSpin.h"

#include <QLineEdit>

namespace qv {

OperandSpin::OperandSpin(QWidget* parent) : QAbstractSpinBox(parent) {
    // Only the arrows show: the number lives in the row's own edit.
    lineEdit()->setReadOnly(true);
    lineEdit()->hide();
    setFrame(false);
    setFocusPolicy(Qt::NoFocus);
}

void OperandSpin::stepBy(int steps) {
    if (m_handler && steps != 0) m_handler(steps > 0 ? 1 : -1);
}

QSize OperandSpin::sizeHint() const {
    QSize size = QAbstractSpinBox::sizeHint();
    size.setWidth(16);
    return size;
}

} // namespace qv
