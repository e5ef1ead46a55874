/*
 * Puts value rows below the statements of the IL grid while monitoring or simulating, and fills
 * them with values. UpdateMonitorCells strips the rows and, if asked, inserts them anew.
 * RefreshMonitorValues gives the host the texts to watch for the visible statements;
 * OnMonitorValues later writes what arrives, or what the simulation image holds, into column 2 of
 * the visible value rows. Requests and lookups both build their texts with WatchTextOf, so the two
 * must stay in step. A value row is known by the "(" that opens column 1.
 */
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

// OnMonitorValues reads the simulated values of these as wide, like those of the double-word
// instructions.
bool IsProductInstruction(std::string_view mnemonic) {
    return mnemonic == "MUL" || mnemonic == "MULP";
}

// The device a value row's label names: the text between "(" and "=".
std::string LabelDevice(const std::string& label) {
    const size_t open = label.find('(');
    if (open == std::string::npos) return {};
    const size_t equals = label.find('=', open + 1);
    // Trimming removes the padding that ValueRowLabel puts before the "=", so "     (D0     ="
    // gives "D0". A label without "=" is read to its end.
    return Trim(std::string_view(label).substr(open + 1, equals == std::string::npos ? std::string::npos
                                                                                     : equals - open - 1));
}

// The device a device-comment text (";" device "=" comment) is about.
std::string_view CommentDevice(std::string_view comment) {
    if (!comment.starts_with(';')) return {};
    const size_t equals = comment.find('=');
    // In ";D1=motor" the "=" is at 3, so two characters from index 1 give "D1". Nothing is
    // trimmed, so a blank before the "=" would stay in the name.
    return comment.substr(1, equals == std::string_view::npos ? std::string_view::npos : equals - 1);
}

} // namespace

// The editor holds a pointer to this object until the destructor clears it, so the editor must
// outlive it.
ILValueDisplay::ILValueDisplay(ILEditor& editor, ILMonitorHost& host) : m_editor(editor), m_host(host) {
    m_editor.SetValueRowsHook(this);
}

ILValueDisplay::~ILValueDisplay() {
    m_editor.SetValueRowsHook(nullptr);
}

std::string ILValueDisplay::ValueRowLabel(const std::string& device) const {
    // The padding may differ between the two layouts because IsValueLabelItem and LabelDevice
    // ignore blanks around the parenthesis and the name.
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

// An 'insert' other than 1 leaves the grid without value rows. Redraw stays off until the items
// are final.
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
    // This refers to the grid's own list, which must stay unchanged until the loop is done;
    // ReplaceItems comes last for that reason.
    const std::vector<ILGridItem>& items = grid.Items();
    const bool commentsShown = grid.CommentsShown() != 0;
    // One pass into a new list: a long program gets thousands of rows.
    std::vector<ILGridItem> rebuilt;
    rebuilt.reserve(items.size() * 2);
    auto labelItem = [&](const std::string& device) {
        ILGridItem cells;
        cells[1] = {ValueRowLabel(device), kILValueColour};
        return cells;
    };
    for (size_t b = 0; b < items.size(); ++b) {
        rebuilt.push_back(items[b]);
        std::vector<ILWatchedDevice> devices = WatchedDevicesOfItem(items[b]);
        if (!commentsShown) {
            for (const ILWatchedDevice& watched : devices)
                rebuilt.push_back(labelItem(watched.device));
            continue;
        }
        if (devices.empty()) continue;
        // The device comments of the statement follow it (the end item is
        // never one). They move to column 3; a value shares the comment item
        // of its own device, any other value gets an item of its own in
        // front of the comments not yet shared.
        std::vector<ILGridItem> block;
        size_t next = b + 1;
        for (; next + 1 < items.size(); ++next) {
            const ILGridItem& item = items[next];
            // A device comment has no step text and a ";" at the start of column 2; the first item
            // that differs ends the block.
            if (!item[0].text.empty() || !item[2].text.starts_with(';')) break;
            ILGridItem moved = item;
            moved[3] = {item[2].text, kILCommentColour};
            moved[2] = {};
            block.push_back(std::move(moved));
        }
        // The cursor keeps the values in device order. With devices D0 and D1 and a comment for D1
        // alone, D0 finds no match and is inserted at 0, which moves the cursor to 1; D1 then
        // shares the comment item now at 1. The search starts at the cursor, so a later value
        // cannot land above an earlier one.
        size_t cursor = 0;
        for (const ILWatchedDevice& watched : devices) {
            size_t shared = cursor;
            while (shared < block.size() &&
                   (!block[shared][1].text.empty() || CommentDevice(block[shared][3].text) != watched.device))
                ++shared;
            if (shared < block.size()) {
                block[shared][1] = {ValueRowLabel(watched.device), kILValueColour};
                cursor = shared + 1;
                continue;
            }
            block.insert(block.begin() + std::ptrdiff_t(cursor++), labelItem(watched.device));
        }
        // Comments beside no value read as before, in column 2.
        for (ILGridItem& item : block) {
            if (!item[1].text.empty() || !item[3].text.starts_with(';')) continue;
            item[2] = {item[3].text, kILCommentColour};
            item[3] = {};
        }
        for (ILGridItem& item : block)
            rebuilt.push_back(std::move(item));
        // The loop's own increment then goes on to the first item after the block, so the moved
        // comments are not copied a second time.
        b = next - 1;
    }
    grid.ReplaceItems(std::move(rebuilt));
}

// Reverses InsertValueRows. A value row without a comment is dropped, one that shares a comment
// item loses its label and keeps the comment, and a comment standing alone in column 3 moves back.
// Other items are copied unchanged, so a grid without value rows comes through as it was.
void ILValueDisplay::RemoveValueRows() {
    ILGridModel& grid = m_editor.Grid();
    std::vector<ILGridItem> kept;
    kept.reserve(grid.Items().size());
    for (const ILGridItem& item : grid.Items()) {
        const std::string comment = Trim(item[3].text);
        const bool valueRow = TrimLeft(item[1].text).starts_with('(');
        if (valueRow && comment.empty()) continue;
        kept.push_back(item);
        if (!valueRow && !comment.starts_with(';')) continue;
        // A device comment (with or without a value beside it) goes back to
        // column 2.
        ILGridItem& restored = kept.back();
        if (valueRow) restored[1] = {};
        // This also overwrites the value that WriteValue put in column 2 of a shared item.
        restored[2] = {item[3].text, kILCommentColour};
        restored[3] = {};
    }
    grid.ReplaceItems(std::move(kept));
}

void ILValueDisplay::VisibleRange(int32_t& first, int32_t& end) const {
    ILEditorHost& view = m_editor.Host();
    const int32_t count = m_editor.ItemCount();
    first = std::clamp(view.TopItem(), 0, count);
    // The range is half-open, and the sum is formed in 64 bits so that a large visible count
    // cannot overflow. The walk upwards below changes 'first' alone, so 'end' still follows from
    // the real top item.
    const int64_t last = int64_t(first) + std::max(view.VisibleItems(), 0);
    end = int32_t(std::min<int64_t>(last, count));
    // Value rows at the top belong to the statement above them, which names
    // their devices.
    while (first > 0 && first < count && IsValueLabelItem(first))
        --first;
}

void ILValueDisplay::StopMonitoring() {
    ILGridSelection& selection = m_editor.Selection();
    // Removing the value rows shifts the items below them, so a selection of several items is
    // first reduced to item 0. A single selected item is left as it is.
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
    // With errors in the program no watch texts are sent: monitoring is ended if it runs, and the
    // message appears either way.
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
            // A device without an index register needs one entry in the first list. An indexed one
            // needs two: its register in the first list and the device itself in the second.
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

// Sorts the devices differently from RefreshMonitorValues: an index register goes in by its bare
// name, and a device that begins with K goes to the second list. Device names must not be empty,
// because the first character is read unchecked.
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
    // The mnemonic, devices and 'next' carry over from a statement to the value rows below it.
    // VisibleRange starts at the owning statement for this reason, even when that has scrolled out
    // above.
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
        // Starting at 'next' tells repeated devices apart. For D0, D1, D0 the third value row
        // searches from index 2 and gets the operand of the second D0, not of the first. A device
        // that is not found keeps operand 0 and leaves 'next' alone.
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
    // One notice covers all the cells written, and none is sent when no value was found.
    if (written) m_editor.Host().GridChanged(begin);
}

void ILValueDisplay::WriteValue(int32_t item, const std::string& watchText, const std::string& mnemonic,
                                int32_t value) {
    // True for the value row directly below its statement, false for those after it, as the item
    // above is then a value label too.
    const bool firstRow = !IsValueLabelItem(item - 1);
    const ILValueText shown = FormatILValue(watchText, mnemonic, firstRow, value, m_host.HexDisplay());
    m_editor.Grid().SetCell(item, 2, shown.text, shown.colour);
}

bool ILValueDisplay::ReadSimulatedValue(const std::string& watchText, int32_t& value, bool wide) const {
    const SimulationImageReader* image = m_host.SimulationImage();
    // The qualifier is needed: without it the name would find this method instead of the free
    // function. With no image the result is false and 'value' keeps what the caller put in, which
    // is 0 in OnMonitorValues.
    return image && qv::ReadSimulatedValue(*image, watchText, value, wide);
}

void ILValueDisplay::OnSimulationDisplay() {
    // Serves both the start and the end of a simulation, since the state is read from the editor
    // at the time of the call.
    UpdateMonitorCells(m_editor.IsSimulating() ? 1 : 0);
}

} // namespace qv
