#pragma once
// The FBD view's cursors, drawn here as our own images: 229 places a block
// (a cross with a small box), 231 may end a link here (a cross with a wire
// and a pin), 30989 may not (a cross with a barred circle). Tool code 0 uses
// the arrow.
#include <QtGui/QCursor>

#include <cstdint>

namespace qv {

inline constexpr int32_t kFbdPlaceCursor = 229;
inline constexpr int32_t kFbdLinkCursor = 231;
inline constexpr int32_t kFbdRefusedCursor = 30989;

// The cursor of a resource number; the arrow for any other number.
QCursor FbdCursor(int32_t resource);
// The resource number for a tool code (0 for the arrow): 1 links (30989
// while the link-cursor flag is set, else 231), any other code places (229).
int32_t FbdCursorForTool(int32_t toolCode, bool linkRefused);

} // namespace qv
