// The program's entry point.
#include "app/ui/Application.h"
#include "app/ui/CMainFrame.h"
#include "platform/HeapPolicy.h"

#include <QApplication>
#include <QFile>

#include <clocale>
#include <cstdio>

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

    qv::CQN300App app;
    std::string error;
    if (!app.InitInstance(projectPath, error)) {
        std::fprintf(stderr, "qorven: cannot start: %s\n", error.c_str());
        return 1;
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
