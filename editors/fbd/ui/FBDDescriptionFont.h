#pragma once
// The light 13-pixel font of the block and pin dialogs' description texts.
#include <QFont>

namespace qv {

QFont FBDDescriptionFont();

} // namespace qv
