#pragma once
// The element pictures of the instruction entry dialog's picture list:
// instruction box, the four contacts, coil and inverted coil, drawn as the
// ladder shows them.
#include <QIcon>
#include <QSize>

namespace qv {

inline constexpr QSize kEntryPictureSize{60, 20};

// Picture index 0-6; an empty icon outside.
QIcon EntryPictureIcon(int pictureIndex);

} // namespace qv
