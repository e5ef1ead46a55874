#include "support/ui/Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace qv::test {

QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    // Layouts and repaints asked for so far are posted events: deliver them,
    // so that the picture shows the widget as it stands, without a pause.
    QCoreApplication::sendPostedEvents();
    return widget.grab().save(path) ? path : QString();
}

} // namespace qv::test
