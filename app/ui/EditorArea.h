#pragma once
// The main window's area of editor child frames. Ctrl+Tab and Ctrl+Shift+Tab
// belong to the active editor (the ladder view shows the next program of
// the project), not to the area's switching between child frames; pressed
// anywhere in the area they go to the active child frame's view.
#include <QMdiArea>

namespace qv {

class EditorArea : public QMdiArea {
    Q_OBJECT
public:
    explicit EditorArea(QWidget* parent = nullptr);

    // The area watches the application's keys to switch its child frames;
    // Ctrl+Tab is taken out of that here.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_forwarding = false;
};

} // namespace qv
