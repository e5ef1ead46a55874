#include "editors/il/ILValueDisplay.h"

#include "core/catalogue/InstrQueries.h"
#include "core/il/CBooleanProgram.h"
#include "document/MessageText.h"
#include "editors/il/ILEditorHost.h"
#include "editors/il/ILMonitorHost.h"
#include "editors/il/ILSimulatedValue.h"
#include "editors/il/ILValueFormat.h"
#include "platform/ByteString.h"

#include <algorithm>

namespace qv {

namespace {

bool IsProductInstruction(std::string_view mnemonic) {
    return mnemonic == "MUL" || mnemonic == "MULP";
}

// The device a value row's label names: the text between "(" and "=".
std::string LabelDevice(const std::string& label) {
    const size_t open = label.find('(');
    if (open == std::string::npos) return {};
    const size_t equals = label.find('=', open + 1);
    return Trim(std::string_view(label).substr(open + 1, equals == std::string::npos ? std::string::npos
                                                                                     : equals - open - 1));
}

// The device a device-comment text (";" device "=" comment) is about.
std::string_view CommentDevice(std::string_view comment) {
    if (!comment.starts_with(';')) return {};
    return comment.substr(1, comment.find('=') == std::string_view::npos ? std::string_view::npos
                                                                         : comment.find('=') - 1);
}

} // namespace

ILValueDisplay::ILValueDisplay(ILEditor& editor, ILMonitorHost& host) : m_editor(editor), m_host(host) {
    m_editor.SetValueRowsHook(this);
}

ILValueDisplay::~ILValueDisplay() {
    m_editor.SetValueRowsHook(nullptr);
}

std::string ILValueDisplay::ValueRowLabel(const std::string& device) const {
    if (m_editor.Grid().CommentsShown() != 0) return "        (" + device + "       =";
    return "     (" + device + "     =";
}

bool ILValueDisplay::IsValueLabelItem(int32_t item) const {
    return TrimLeft(m_editor.CellText(item, 1)).starts_with('(');
}

bool ILValueDisplay::IsStatementItem(int32_t item) const {
    const std::string mnemonic = Trim(m_editor.CellText(item, 1));
    return !mnemonic.empty() && mnemonic.front() != '(' && mnemonic.front() != '<';
}

std::vector<std::string> ILValueDisplay::GetRowDevices(int32_t item) const {
    std::vector<std::string> devices;
    if (item < 0 || item >= m_editor.ItemCount()) return devices;
    for (ILWatchedDevice& watched : WatchedDevicesOfItem(m_editor.Grid().Item(item)))
        devices.push_back(std::move(watched.device));
    return devices;
}

void ILValueDisplay::UpdateMonitorCells(int32_t insert) {
    ILEditorHost& view = m_editor.Host();
    view.SetRedraw(false);
    // Rows of an earlier insertion go first, so that inserting twice (a
    // simulator start while the rows are shown) never doubles them.
    RemoveValueRows();
    if (insert == 1) InsertValueRows();
    view.GridChanged(0);
    view.SetRedraw(true);
}

void ILValueDisplay::InsertValueRows() {
    ILGridModel& grid = m_editor.Grid();
    if (grid.CommentsShown() == 0) {
        for (int32_t b = 0; b < grid.ItemCount(); ++b) {
            const std::vector<std::string> devices = GetRowDevices(b);
            for (const std::string& device : devices) {
                ILGridItem cells;
                cells[1] = {ValueRowLabel(device), kILValueColour};
                grid.InsertItem(++b, std::move(cells));
            }
        }
        return;
    }
    for (int32_t b = 0; b < grid.ItemCount(); ++b) {
        const std::vector<std::string> devices = GetRowDevices(b);
        if (devices.empty()) continue;
        // The device comments of the statement follow it. They move to
        // column 3; a value shares the comment item of its own device, any
        // other value gets an item of its own in front of the comments not
        // yet shared.
        int32_t commentsEnd = b + 1;
        for (; commentsEnd < grid.ItemCount() - 1; ++commentsEnd) {
            const std::string text = grid.Item(commentsEnd)[2].text;
            if (!text.starts_with(';') || !grid.Item(commentsEnd)[0].text.empty()) break;
            grid.SetCell(commentsEnd, 3, text, kILCommentColour);
            grid.SetCell(commentsEnd, 2, {});
        }
        int32_t cursor = b + 1;
        for (const std::string& device : devices) {
            const std::string label = ValueRowLabel(device);
            int32_t shared = cursor;
            while (shared < commentsEnd && CommentDevice(grid.Item(shared)[3].text) != device)
                ++shared;
            if (shared < commentsEnd) {
                grid.SetCell(shared, 1, label, kILValueColour);
                cursor = shared + 1;
                continue;
            }
            ILGridItem cells;
            cells[1] = {label, kILValueColour};
            grid.InsertItem(cursor++, std::move(cells));
            ++commentsEnd;
        }
        // Comments beside no value read as before, in column 2.
        for (int32_t i = b + 1; i < commentsEnd; ++i) {
            if (!grid.Item(i)[1].text.empty() || !grid.Item(i)[3].text.starts_with(';')) continue;
            grid.SetCell(i, 2, grid.Item(i)[3].text, kILCommentColour);
            grid.SetCell(i, 3, {});
        }
        b = commentsEnd - 1;
    }
}

void ILValueDisplay::RemoveValueRows() {
    ILGridModel& grid = m_editor.Grid();
    for (int32_t i = grid.ItemCount() - 1; i >= 0; --i) {
        const std::string comment = Trim(grid.Item(i)[3].text);
        if (IsValueLabelItem(i)) {
            if (comment.empty()) {
                grid.DeleteItem(i);
                continue;
            }
            grid.SetCell(i, 1, {});
        } else if (!comment.starts_with(';')) {
            continue;
        }
        // A device comment (with or without a value beside it) goes back to
        // column 2; one left without a value keeps no stray column-3 text.
        grid.SetCell(i, 2, comment, kILCommentColour);
        grid.SetCell(i, 3, {});
    }
}

void ILValueDisplay::VisibleRange(int32_t& first, int32_t& end) const {
    ILEditorHost& view = m_editor.Host();
    const int32_t count = m_editor.ItemCount();
    first = std::clamp(view.TopItem(), 0, count);
    const int64_t last = int64_t(first) + std::max(view.VisibleItems(), 0);
    end = int32_t(std::min<int64_t>(last, count));
    // Value rows at the top belong to the statement above them, which names
    // their devices.
    while (first > 0 && first < count && IsValueLabelItem(first))
        --first;
}

void ILValueDisplay::StopMonitoring() {
    ILGridSelection& selection = m_editor.Selection();
    if (selection.Selected().size() >= 2) {
        selection.DeselectAll();
        selection.Select(0);
        m_editor.Host().SelectionChanged();
    }
    m_host.SetMonitoring(false);
    UpdateMonitorCells(0);
}

void ILValueDisplay::RefreshMonitorValues() {
    const CBooleanProgram* program = m_editor.Program();
    if (!program) return;
    if (program->hasErrors != 0) {
        if (m_editor.IsMonitoring()) StopMonitoring();
        ShowMessage(kILProgramErrorsStopText);
        return;
    }
    std::vector<std::string> first, second;
    int32_t begin = 0, end = 0;
    VisibleRange(begin, end);
    for (int32_t item = begin; item < end; ++item) {
        if (!IsStatementItem(item)) continue;
        const std::string mnemonic = Trim(m_editor.CellText(item, 1));
        for (const ILWatchedDevice& watched : WatchedDevicesOfItem(m_editor.Grid().Item(item))) {
            const std::string text = WatchTextOf(mnemonic, watched.device, watched.operand);
            if (watched.indexRegister.empty()) {
                AddSortedUnique(first, text);
                continue;
            }
            AddSortedUnique(first, WatchTextOf(mnemonic, watched.indexRegister, watched.operand));
            AddSortedUnique(second, text);
        }
    }
    m_host.SetWatchList(std::move(first));
    m_host.SetWatchTexts(std::move(second));
}

void ILValueDisplay::CollectVisibleDevices(std::vector<std::string>& first,
                                           std::vector<std::string>& second) const {
    int32_t begin = 0, end = 0;
    VisibleRange(begin, end);
    for (int32_t item = begin; item < end; ++item) {
        if (!IsStatementItem(item)) continue;
        const std::string mnemonic = Trim(m_editor.CellText(item, 1));
        for (const ILWatchedDevice& watched : WatchedDevicesOfItem(m_editor.Grid().Item(item))) {
            const std::string text = WatchTextOf(mnemonic, watched.device, watched.operand);
            if (!watched.indexRegister.empty()) {
                AddSortedUnique(first, watched.indexRegister);
                AddSortedUnique(second, text);
            } else if (watched.device.front() == 'K') {
                AddSortedUnique(second, text);
            } else {
                AddSortedUnique(first, text);
            }
        }
    }
}

void ILValueDisplay::OnMonitorValues(const std::vector<MonitorValueRecord>& values) {
    const bool monitoring = m_editor.IsMonitoring();
    if (!monitoring && !m_editor.IsSimulating()) return;
    if (monitoring) m_values.TakeUpdate(values);
    int32_t begin = 0, end = 0;
    VisibleRange(begin, end);
    std::string mnemonic;
    std::vector<ILWatchedDevice> devices;
    size_t next = 0;
    bool written = false;
    for (int32_t item = begin; item < end; ++item) {
        if (IsStatementItem(item)) {
            mnemonic = Trim(m_editor.CellText(item, 1));
            devices = WatchedDevicesOfItem(m_editor.Grid().Item(item));
            next = 0;
            continue;
        }
        if (!IsValueLabelItem(item)) continue;
        const std::string device = LabelDevice(m_editor.CellText(item, 1));
        if (device.empty()) continue;
        // The value rows follow the statement's devices in order; the
        // operand a device came from decides its width.
        int32_t operand = 0;
        for (size_t k = next; k < devices.size(); ++k) {
            if (devices[k].device != device) continue;
            operand = devices[k].operand;
            next = k + 1;
            break;
        }
        const std::string watchText = WatchTextOf(mnemonic, device, operand);
        int32_t value = 0;
        if (monitoring) {
            // A value the engine did not send leaves the cell as it was.
            if (!m_values.FindLatest(watchText, value)) continue;
        } else {
            // A text the image cannot give shows 0.
            const bool wide = IsDoubleWordInstruction(mnemonic) || IsProductInstruction(mnemonic);
            ReadSimulatedValue(watchText, value, wide);
        }
        WriteValue(item, watchText, mnemonic, value);
        written = true;
    }
    if (written) m_editor.Host().GridChanged(begin);
}

void ILValueDisplay::WriteValue(int32_t item, const std::string& watchText, const std::string& mnemonic,
                                int32_t value) {
    const bool firstRow = !IsValueLabelItem(item - 1);
    const ILValueText shown = FormatILValue(watchText, mnemonic, firstRow, value, m_host.HexDisplay());
    m_editor.Grid().SetCell(item, 2, shown.text, shown.colour);
}

bool ILValueDisplay::ReadSimulatedValue(const std::string& watchText, int32_t& value, bool wide) const {
    const SimulationImageReader* image = m_host.SimulationImage();
    return image && qv::ReadSimulatedValue(*image, watchText, value, wide);
}

void ILValueDisplay::OnSimulationDisplay() {
    UpdateMonitorCells(m_editor.IsSimulating() ? 1 : 0);
}

} // namespace qv
