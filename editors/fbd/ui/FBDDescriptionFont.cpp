/*
 * Derives the font from the kFBDDescriptionFont definition and then overrides its weight with
 * light.
 */
#include "editors/fbd/ui/FBDDescriptionFont.h"

#include "editors/fbd/FBDDialogFont.h"
#include "platform/qt/QtFonts.h"

namespace qv {

QFont FBDDescriptionFont() {
    QFont font = QtFont(kFBDDescriptionFont);
    font.setWeight(QFont::Light);
    return font;
}

} // namespace qv
