#include "editors/sfc/ui/CSFCBlackView.h"

namespace qv {

CSFCBlackView::CSFCBlackView(QWidget* parent) : QAbstractScrollArea(parent) {
    // A scroll size of 100 by 100: nothing to scroll in any window.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
}

} // namespace qv
