/*
 * Converts colours channel by channel, so neither side's byte order matters here; a QColor made is
 * opaque.
 */
#include "platform/qt/QtColour.h"

namespace qv {

QColor ToQColor(Colour colour) {
    return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

Colour ToColour(const QColor& colour) {
    return Rgb(uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue()));
}

} // namespace qv
