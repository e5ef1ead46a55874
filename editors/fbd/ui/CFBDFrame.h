#pragma once
// The FBD editor's child frame rules, kept on the main window's child frame
// that holds the view: closing it makes the main frame drop its FBD frame
// (the next FBD program gets a new frame and view, with empty undo lists),
// while the project, which other frames share, stays open.
#include <QObject>

class QWidget;

namespace qv {

class EditorHost;

class CFBDFrame : public QObject {
    Q_OBJECT
public:
    explicit CFBDFrame(EditorHost& host) : m_host(host) {}
    // Watches the child frame's close (once per frame).
    void Attach(QWidget* childFrame);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorHost& m_host;
    QWidget* m_childFrame = nullptr;
};

} // namespace qv
