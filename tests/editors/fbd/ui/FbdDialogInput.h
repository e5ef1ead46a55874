#pragma once
// Input to the FBD dialogs as a user gives it.
#include <QAbstractButton>
#include <QtTest/QTest>

namespace qv::test {

// A click on a radio button's circle (its middle may lie beyond its text).
inline void ClickRadio(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

} // namespace qv::test
