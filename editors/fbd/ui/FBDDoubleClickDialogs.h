#pragma once
// Runs the dialog of what a double click in the FBD view hit (a line
// comment, a device element, an AND or OR block's input count, a label or
// pointer, an instruction block) and commits its answer on OK.
#include "core/element/ViewGeometry.h"
#include "editors/fbd/FBDViewResponse.h"

class QWidget;

namespace qv {

class CFBDViewController;
class FBDViewHost;

// The dialogs open over parent. Nothing happens without program access or
// while monitoring or simulating (the set-value dialog belongs there).
FBDViewResponse RunDoubleClickEdit(QWidget* parent, CFBDViewController& view, FBDViewHost& host,
                                   ViewPoint point, bool control);

} // namespace qv
