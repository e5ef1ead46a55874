// The program's entry point.
#include "app/CommandLine.h"
#include "app/ui/Application.h"
#include "app/ui/CMainFrame.h"
#include "canopen/ui/CNetworkView.h"
#include "canopen/ui/NetworkDialogs.h"
#include "canopen/ui/NodeDialogSet.h"
#include "editors/fbd/ui/CFBDView.h"
#include "editors/il/ui/CBooleanView.h"
#include "editors/ladder/ui/CLadderView.h"
#include "editors/sfc/ui/CSFCFrame.h"
#include "platform/CodePage.h"
#include "platform/HeapPolicy.h"
#include "platform/ShellDeletePath.h"
#include "wizards/ui/WizardCommands.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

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

// Answers --help and --version, or an invalid command line, without a
// window; -1 when the program goes on to start.
int AnswerWithoutWindow(const qv::StartOptions& options) {
    using Action = qv::StartOptions::Action;
    if (options.action == Action::Run) return -1;
    std::string error;
    if (!qv::CQN300App::LoadTexts(error)) {
        std::fprintf(stderr, "qorven: cannot start: %s\n", error.c_str());
        return 1;
    }
    const std::string usage = qv::UsageText();
    switch (options.action) {
    case Action::Help:
        std::printf("%s\n", usage.c_str());
        return 0;
    case Action::Version:
        std::printf("%s\n", qv::VersionText().c_str());
        return 0;
    default:
        std::fprintf(stderr, "qorven: %s\n%s\n", options.invalidArgument.c_str(), usage.c_str());
        return 2;
    }
}

} // namespace

int main(int argc, char* argv[]) {
    qv::KeepFreedHeapForReuse();
    // The command line is read before Qt sees it, so that --help needs no
    // display; a relative project path is taken from the current folder.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::error_code cwdError;
    const std::string currentDir = std::filesystem::current_path(cwdError).string();
    const qv::StartOptions options = qv::ParseCommandLine(arguments, currentDir);
    if (const int answered = AnswerWithoutWindow(options); answered >= 0) return answered;

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("qorven"));
    QApplication::setOrganizationName(QStringLiteral("qorven"));
    // Qt sets the locale from the environment; numbers in files and texts
    // are read and written with a decimal point whatever the user's locale.
    std::setlocale(LC_NUMERIC, "C");

    const std::string& projectPath = options.projectPath;

    // The editors the frame shows for their kinds of program; the ladder
    // view's wizard commands run the instruction wizards.
    qv::InstallLadderWizards();
    qv::RegisterLadderEditor();
    qv::RegisterILEditor();
    qv::RegisterFbdEditor();
    qv::RegisterSfcEditor();
    qv::RegisterNetworkEditor();
    qv::InstallNodeDialogs();
    // The network view sends its old clipboard file to the desktop trash.
    qv::SetNetworkRecycler([](const std::string& path) { qv::ShellDeletePath(path, 0); });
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
