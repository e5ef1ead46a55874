#pragma once
// A refused field of a node dialog: the message, then the field's whole text
// selected with the focus in it, so the user types over it.
#include <cstdint>

class QWidget;

namespace qv {

void RefuseField(QWidget& dialog, int editId, int32_t message);

} // namespace qv
