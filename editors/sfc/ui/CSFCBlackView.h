#pragma once
// The right pane of the SFC frame while the chart cursor's element has no
// block: an empty scrolling view that shows only its background.
#include "core/program/ViewKind.h"
#include "editors/EditorView.h"

#include <QAbstractScrollArea>

namespace qv {

class CSFCBlackView : public QAbstractScrollArea, public EditorView {
    Q_OBJECT
public:
    explicit CSFCBlackView(QWidget* parent = nullptr);
    int32_t Kind() const override { return ViewKind::None; }
};

} // namespace qv
