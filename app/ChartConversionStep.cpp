/*
 * Keeps a replaced chart alive until TakeChart moves it out, leaving null behind.
 */
#include "app/ChartConversionStep.h"

#include "core/program/CProgramUnit.h"

namespace qv {

ChartConversionStep::ChartConversionStep(std::unique_ptr<CProgramUnit> chart, const CProgramUnit* converted,
                                         Run run)
    : m_chart(std::move(chart)), m_converted(converted), m_run(std::move(run)) {}

// Defined here because the unique_ptr needs CProgramUnit complete to delete it.
ChartConversionStep::~ChartConversionStep() = default;

std::unique_ptr<CProgramUnit> ChartConversionStep::TakeChart() {
    return std::move(m_chart);
}

} // namespace qv
