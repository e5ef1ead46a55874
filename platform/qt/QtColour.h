#pragma once
// Colours between the drawing interface (0x00BBGGRR) and Qt; the alpha
// channel is not carried either way.
#include "platform/DrawGeometry.h"

#include <QtGui/QColor>

namespace qv {

QColor ToQColor(Colour colour);
Colour ToColour(const QColor& colour);

} // namespace qv
