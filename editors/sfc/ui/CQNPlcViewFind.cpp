// The chart view's find and replace requests.
#include "core/catalogue/InstrCatalogue.h"
#include "core/statement/OperandText.h"
#include "document/ProjectDocument.h"
#include "editors/sfc/CSFCChart.h"
#include "editors/sfc/CSFCProgram.h"
#include "editors/sfc/SfcChartSearch.h"
#include "editors/sfc/ui/CQNPlcView.h"
#include "platform/UiServices.h"
#include "platform/qt/QtResourceTexts.h"
#include "platform/qt/QtText.h"

#include <cctype>

namespace qv {

namespace {

constexpr int32_t kSfcInvalidInstruction = 62799;
constexpr int32_t kSfcSearchedToEnd = 61484;
constexpr int32_t kSfcReplaceDone = 63035;

std::string SfcSearchUpper(std::string text) {
    for (char& c : text)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string SfcSearchTrimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

void CQNPlcView::ShowFoundElement(int32_t row, int32_t column) {
    m_editor.SetCursorCell(row, column);
    Repaint();
}

void CQNPlcView::SendFind(const FindRequest& request) {
    CSFCChart* chart = GetChart();
    if (!chart) return;
    const bool instruction = request.mode >= 10;
    const int32_t direction = request.mode % 10;
    std::string text;
    if (instruction) {
        text = SfcSearchUpper(SfcSearchTrimmed(request.text));
        if (FindMnemonic(text.substr(0, text.find(' '))) < 0) {
            ShowMessage(kSfcInvalidInstruction, false);
            return;
        }
    } else {
        if (!CheckDeviceText(SfcSearchUpper(request.text))) {
            ShowMessage(SfcReplace::InvalidDevice, false);
            return;
        }
        text = NormalizeOperandText(request.text, 0);
    }
    // From the start: before the chart's first cell, so that every block is
    // searched from its first row.
    const int32_t row = direction == 2 ? 1 : m_editor.cursorRow;
    const int32_t column = direction == 2 ? 0 : m_editor.cursorColumn;
    const auto hit = FindInSfcChart(*chart, row, column, text, instruction, direction != 0);
    if (!hit) {
        ShowMessage(kSfcSearchedToEnd, false);
        return;
    }
    ShowFoundElement(hit->row, hit->column);
}

void CQNPlcView::SendReplace(const ReplaceRequest& request, int32_t param) {
    CSFCChart* chart = GetChart();
    if (!chart || IsMonitoring()) return;
    const bool moveComment = (param & ReplaceParam::KeepComments) != 0;
    ProjectDocument* doc = m_host.GetProjectDoc();
    if (param & (ReplaceParam::All | ReplaceParam::InProgram)) {
        TakeSnapshot();
        if (ReplaceDeviceInSfcChart(*chart, request.oldDevice, request.newDevice, moveComment, doc) < 0) {
            ShowMessage(SfcReplace::InvalidDevice, false);
            return;
        }
        MarkModified();
        m_editor.NotifyFrame();
        Repaint();
        ShowMessage(kSfcReplaceDone, false);
        return;
    }
    TakeSnapshot();
    const int32_t result = ReplaceDeviceAtSfcCursor(*chart, m_editor.cursorRow, m_editor.cursorColumn,
                                                    request.oldDevice, request.newDevice, moveComment, doc);
    if (result != SfcReplace::Done) {
        ShowMessage(result, false);
        return;
    }
    MarkModified();
    m_editor.NotifyFrame();
    Repaint();
}

} // namespace qv
