#pragma once
// Characters typed into a widget as a keyboard without an input method types
// them: a key press carrying each character (QTest's key clicks take ASCII
// alone).
#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace qv::test {

inline void TypeCharacters(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

} // namespace qv::test
