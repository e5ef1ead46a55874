#pragma once
// Page 164 of the parameter dialog: how the controller's memory is split
// between program and comments. Only Apply (1102) stores a typed capacity.
#include "params/ui/ParamDialogContext.h"

#include <QtWidgets/QWidget>

namespace qv {

class CParamCapacityPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kIdd = 164;
    static constexpr int kIdBlocks = 1115;
    static constexpr int kIdTotal = 1084;
    static constexpr int kIdProgram = 1085;
    static constexpr int kIdLabel = 1117;
    static constexpr int kIdApply = 1102;

    CParamCapacityPage(const ParamDialogContext& context, QWidget* parent = nullptr);

    // Shows the document's capacities.
    void Refresh();
    // Stores the typed capacity; false when it was refused (and said).
    bool OnApply();
    // True when the field holds another capacity than the document's.
    bool HoldsEdits() const;

private:
    const ParamDialogContext& m_context;
};

} // namespace qv
