#pragma once
// Fonts of the drawing interface as Qt fonts. Faces named after the fonts of
// the platform the programs were written for (the Song and Hei faces, "Courier New",
// "Verdana" ...) are mapped to families installed here (Noto CJK, DejaVu);
// other faces are passed on for the font system to match.
#include "platform/DrawContext.h"

#include <QtCore/QString>
#include <QtGui/QFont>

#include <string>

namespace qv {

// The installed family that stands for the face, or the
// face itself when it is not one of the mapped faces or none of its families
// is installed. No face (empty or blank) gives the system's general font.
QString QtFontFamily(const std::string& face);

// The Qt font of a font whose heights and width are in pixels: a positive
// height is the cell height (ascent plus descent), a negative one the
// character height; a width above 0 is the average character width.
QFont QtFont(const Font& font);

} // namespace qv
