// The program's entry point.
#include "app/ui/Application.h"
#include "app/ui/CMainFrame.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "platform/HeapPolicy.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <clocale>
#include <cstdio>

namespace {

// Quits the event loop once its window has painted for the first time.
class FirstPaintWatcher : public QObject {
public:
    explicit FirstPaintWatcher(QObject* parent) : QObject(parent) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(0, qApp, [] { QApplication::exit(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_quitting = false;
};

} // namespace

int main(int argc, char* argv[]) {
    qv::KeepFreedHeapForReuse();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qorven"));
    QApplication::setOrganizationName(QStringLiteral("qorven"));
    // Qt sets the locale from the environment; numbers in files and texts
    // are read and written with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    std::string projectPath;
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) {
        const QByteArray path = QFile::encodeName(arguments.at(1));
        projectPath.assign(path.constData(), size_t(path.size()));
    }

    // The editors the frame shows for their kinds of program.
    qv::RegisterLadderEditor();
    qv::RegisterILEditor();
    qv::CQN300App app;
    std::string error;
    if (!app.InitInstance(projectPath, error)) {
        std::fprintf(stderr, "qorven: cannot start: %s\n", error.c_str());
        return 1;
    }
    // Start-up measurement: QORVEN_EXIT_AFTER_FIRST_PAINT ends the program
    // right after the main window was first painted.
    if (qEnvironmentVariableIsSet("QORVEN_EXIT_AFTER_FIRST_PAINT")) {
        auto* watcher = new FirstPaintWatcher(app.MainWindow());
        app.MainWindow()->installEventFilter(watcher);
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
