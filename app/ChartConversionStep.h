#pragma once
// View > IL on an SFC program keeps the chart in this step, which the IL
// program's undo holds. Its undo puts the chart back in place of the IL
// program; its redo (which the chart's view then offers) converts the chart
// again. The frame runs both later, from its command queue, since the view
// that asks is the one they replace.
#include "document/ProgramUndoSteps.h"

#include <functional>
#include <memory>
#include <utility>

namespace qv {

class CProgramUnit;

class ChartConversionStep : public ProgramUndoStep, public std::enable_shared_from_this<ChartConversionStep> {
public:
    // run: posts the undo (true) or the redo (false) of this step.
    using Run = std::function<void(std::shared_ptr<ChartConversionStep> step, bool undo)>;
    ChartConversionStep(std::unique_ptr<CProgramUnit> chart, const CProgramUnit* converted, Run run);
    ~ChartConversionStep() override;

    void ApplyStep(bool undo) override { m_run(shared_from_this(), undo); }

    // The IL program the conversion made (compared by address only).
    const CProgramUnit* Converted() const { return m_converted; }
    // The kept chart, handed out once.
    std::unique_ptr<CProgramUnit> TakeChart();

private:
    std::unique_ptr<CProgramUnit> m_chart;
    const CProgramUnit* m_converted;
    Run m_run;
};

} // namespace qv
