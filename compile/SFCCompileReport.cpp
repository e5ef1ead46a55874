/*
 * Keeps one process-wide report and carries out its two kinds of message. An installed callback
 * takes over entirely; without one, the text is looked up here and goes to a message box.
 */
#include "compile/SFCCompileReport.h"

#include "core/services/CResTextService.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCChart.h"
#include "platform/UiServices.h"

namespace qv {

namespace {

SFCCompileReport& InstalledSfcCompileReport() {
    // Built on the first call, so a caller that comes before any install gets a report with empty
    // callbacks.
    static SFCCompileReport report;
    return report;
}

} // namespace

void SFCCompileReport::ShowMessage(int32_t stringId) const {
    if (showMessage) {
        showMessage(stringId);
        return;
    }
    Ui().MessageBox(ResourceString(stringId));
}

void SFCCompileReport::ShowChartError(const CSFCChart& chart, int32_t showText) const {
    if (showChartError) {
        showChartError(chart, showText);
        return;
    }
    if (!showText) return;
    CResTextService* texts = CResTextService::Instance();
    // A missing text service and an unknown code both end as an empty text, and then no box opens.
    const std::string text = texts ? texts->FindSFCErrStr(chart.errorSlot.code) : std::string();
    if (!text.empty()) Ui().MessageBox(text);
}

void SetSFCCompileReport(SFCCompileReport report) {
    InstalledSfcCompileReport() = std::move(report);
}

const SFCCompileReport& CurrentSFCCompileReport() {
    return InstalledSfcCompileReport();
}

} // namespace qv
