/*
 * Reads the address as a user would type it; an invalid one fails without being opened.
 */
#include "controls/ui/OpenAddress.h"

#include <QDesktopServices>
#include <QUrl>

namespace qv {

bool OpenAddress(const std::string& address) {
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace qv
