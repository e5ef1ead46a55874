#pragma once
// The IL editor's child frame rules, kept on the main window's child frame
// that holds the view: closing it is refused while the controller is
// monitored; a close that goes through makes the main frame drop its IL
// frame, so the next IL program gets a new one. The project's modified flag
// stays as it is: the project is still open and the main frame asks about
// saving when it closes the project.
#include <QObject>

#include <cstdint>

class QWidget;

namespace qv {

class EditorHost;

class CBooleanFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int32_t kMonitoringText = 61471;

    explicit CBooleanFrame(EditorHost& host) : m_host(host) {}
    // Watches the child frame's close (once per frame).
    void Attach(QWidget* childFrame);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    EditorHost& m_host;
    QWidget* m_childFrame = nullptr;
};

} // namespace qv
