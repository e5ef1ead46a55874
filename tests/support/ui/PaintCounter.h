#pragma once
// Counts the paint events a widget receives, so that a test can wait for
// the repaint an action must bring about (a grab would paint anew by itself
// and so prove nothing).
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace qv::test {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
    int Count() const { return m_count; }
    void Reset() { m_count = 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++m_count;
        return QObject::eventFilter(watched, event);
    }

private:
    int m_count = 0;
};

} // namespace qv::test
