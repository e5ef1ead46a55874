/*
 * Opens a manual file through the desktop, after checking that the path names an existing file.
 */
#include "editors/ladder/ui/DesktopManualViewer.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace qv {

bool DesktopManualViewer::OpenManual(const std::string& manualPath) {
    const QString path = QString::fromLocal8Bit(manualPath.c_str());
    if (!QFileInfo(path).isFile()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The topic is ignored, and the result is that of OpenManual.
bool DesktopManualViewer::ShowTopic(const std::string& manualPath, const std::string&) {
    return OpenManual(manualPath);
}

} // namespace qv
