#pragma once
// How an SFC program compile reports a failure. The compile itself decides
// what is shown: nothing at all while compile-all runs (the document reports
// the failed program then); otherwise message 61597 for a block that does
// not compile, and for a chart that does not compile the chart view's cursor
// on the error cell with the text of the error code. The shell installs the
// report that reaches its windows; without one, the texts go to message
// boxes and there is no cursor to move.
#include <cstdint>
#include <functional>

namespace qv {

class CSFCChart;

struct SFCCompileReport {
    // Nonzero while the document compiles all programs.
    std::function<int32_t()> compileAllRunning;
    // Shows the message of that string id.
    std::function<void(int32_t stringId)> showMessage;
    // Moves the chart view's cursor to the chart's error slot (when the
    // SFC frame is the active child) and, with showText, shows the text of
    // the error code.
    std::function<void(const CSFCChart& chart, int32_t showText)> showChartError;

    int32_t CompileAllRunning() const { return compileAllRunning ? compileAllRunning() : 0; }
    void ShowMessage(int32_t stringId) const;
    void ShowChartError(const CSFCChart& chart, int32_t showText) const;
};

// The report CSFCProgram::Compile uses.
void SetSFCCompileReport(SFCCompileReport report);
const SFCCompileReport& CurrentSFCCompileReport();

} // namespace qv
