#include "support/ui/Screenshot.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

namespace qv::test {

QString SaveScreenshot(QWidget& widget, const QString& name) {
    const QString folder = QStringLiteral(QORVEN_SCREENSHOT_DIR);
    if (!QDir().mkpath(folder)) return {};
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".png");
    return widget.grab().save(path) ? path : QString();
}

} // namespace qv::test
