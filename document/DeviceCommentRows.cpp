/*
 * Keeps an editable copy of one device class's comments as rows and moves text between that copy
 * and the comment store. The constructor builds the name list of each class for the model and
 * sorts the used devices by number; ShowClass then joins names, usage and stored comments into
 * m_rows under the current filter. Edits and pastes change m_rows, and Commit writes them to the
 * store. Because ShowClass throws the old rows away, a change of class or filter and a find commit
 * first. A find works out the row among all of the class's rows, then adjusts it for the filter.
 */
#include "document/DeviceCommentRows.h"

#include "core/controller/ControllerModel.h"
#include "core/controller/ModelFamilies.h"
#include "document/CDeviceCommentStore.h"
#include "platform/ByteString.h"
#include "platform/CodePage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace qv {

namespace {

// The class keys of the dialog's entries, in the order offered.
constexpr std::array<int32_t, 11> kEntryKeys = {
    CommentClass::X, CommentClass::Y, CommentClass::M, CommentClass::S, CommentClass::T, CommentClass::C,
    CommentClass::D, CommentClass::P, CommentClass::Z, CommentClass::V, CommentClass::W};
// Runs parallel to kEntryKeys: the same index must mean the same class in both. W has to stay
// last, because ClassEntries leaves the last name off and adds it back for MV300 alone.
constexpr const char* kEntryNames[] = {"X", "Y", "M", "S", "T", "C", "D", "P", "Z", "V", "W"};

// The family the rows and the find follow: 2-5, or 0 for every other model.
int32_t RowFamily(int32_t modelMode) {
    return modelMode >= ModelMode::QH && modelMode <= ModelMode::MV300 ? modelMode : 0;
}

bool IsSmallFamily(int32_t family) {
    return family == ModelMode::QH || family == ModelMode::VB8;
}

void AddRange(std::vector<std::string>& names, char letter, int32_t first, int32_t last) {
    for (int32_t n = first; n <= last; ++n)
        names.push_back(letter + std::to_string(n));
}

// Takes three octal digits from the low end, each put in front of the one before: 10 gives 2, 1
// and 0, so "X012". Three digits reach 511, enough for the 256 names FillNames asks for.
std::string OctalName(char letter, int32_t n) {
    std::string digits;
    for (int k = 0; k < 3; ++k, n /= 8)
        digits.insert(digits.begin(), char('0' + n % 8));
    return letter + digits;
}

// A number above the first range maps into the second range's rows, a
// number in the gap to the first range's last row.
int32_t SplitRangeRow(int32_t n, int32_t firstHigh, int32_t secondLow) {
    // With a first range up to 7679 and a second from 8000, 7900 gives row 7679 and 8000 gives
    // 8000 - 8000 + 7679 + 1 = 7680.
    if (n > firstHigh && n < secondLow) return firstHigh;
    if (n >= secondLow) return n - secondLow + firstHigh + 1;
    return n;
}

// Inserts the device in number order unless a device of its number is there.
void InsertByNumber(std::vector<std::string>& list, const std::string& device) {
    const int32_t at = DeviceCommentRows::FindNumberPosition(list, device);
    if (at >= 0) list.insert(list.begin() + at, device);
}

} // namespace

DeviceCommentRows::DeviceCommentRows(const CControllerModel& model, CDeviceCommentStore* store,
                                     const std::vector<std::string>& used,
                                     const std::vector<std::string>& usedOther)
    : m_model(model), m_store(store), m_family(RowFamily(model.ModelMode())) {
    // FillNames picks its ranges by m_family, which the initializer list has set by now.
    FillNames();
    auto sort = [](const std::vector<std::string>& devices, std::array<std::vector<std::string>, 13>& into) {
        for (const std::string& device : devices) {
            if (device.empty()) continue;
            const int32_t key = CDeviceCommentStore::KnownClassKeyOfLetter(device[0]);
            // Neither key has an entry in kEntryKeys, so devices of these classes would have no
            // rows to mark.
            if (key < 0 || key == CommentClass::I || key == CommentClass::Aliases) continue;
            InsertByNumber(into[size_t(key)], device);
        }
    };
    sort(used, m_used);
    sort(usedOther, m_usedOther);
    ShowClass(CommentClass::X);
}

std::vector<std::string> DeviceCommentRows::ClassEntries(int32_t modelMode) {
    std::vector<std::string> entries(std::begin(kEntryNames), std::end(kEntryNames) - 1);
    if (modelMode == ModelMode::MV300) entries.push_back("W");
    return entries;
}

int32_t DeviceCommentRows::ClassKeyOfEntry(int32_t index) {
    return index >= 0 && size_t(index) < kEntryKeys.size() ? kEntryKeys[size_t(index)] : -1;
}

int32_t DeviceCommentRows::EntryOfClassKey(int32_t classKey) {
    for (size_t i = 0; i < kEntryKeys.size(); ++i)
        if (kEntryKeys[i] == classKey) return int32_t(i);
    return -1;
}

// The list must be in ascending number order, as the first larger number ends the scan. The result
// then equals the count of smaller numbers, which LocateRow relies on. Letters are not compared,
// so a list should hold devices of one class.
int32_t DeviceCommentRows::FindNumberPosition(const std::vector<std::string>& list,
                                              const std::string& device) {
    const int32_t n = DeviceNumberOf(device);
    for (size_t i = 0; i < list.size(); ++i) {
        const int32_t m = DeviceNumberOf(list[i]);
        if (m == n) return -1;
        if (m > n) return int32_t(i);
    }
    return int32_t(list.size());
}

// Each list has to come out in ascending number order, since UsageWalk passes over it once and
// RowOfNumber calculates positions in it. Where a class has a gap, its two ranges stand back to
// back, so past the gap a device's row is no longer its number.
void DeviceCommentRows::FillNames() {
    const DeviceRanges& r = m_model.Ranges();
    const bool small = IsSmallFamily(m_family);
    for (int32_t n = 0; n < 256; ++n) {
        m_names[CommentClass::X].push_back(OctalName('X', n));
        m_names[CommentClass::Y].push_back(OctalName('Y', n));
    }
    AddRange(m_names[CommentClass::M], 'M', 0, r.mFirstMax);
    AddRange(m_names[CommentClass::M], 'M', r.mSecondMin, r.mMax);
    AddRange(m_names[CommentClass::S], 'S', 0, r.sMax);
    auto& t = m_names[CommentClass::T];
    // T0 to T39 fill rows 0 to 39, so T196 stands in row 40, the 196 - 156 that RowOfNumber
    // calculates.
    if (small) {
        AddRange(t, 'T', 0, 39);
        AddRange(t, 'T', 196, 255);
    } else if (m_family == 0) {
        AddRange(t, 'T', 0, 511);
    } else {
        AddRange(t, 'T', 0, r.tFirstMax);
    }
    AddRange(m_names[CommentClass::C], 'C', r.cMin, r.cFirstMax);
    AddRange(m_names[CommentClass::C], 'C', r.cSecondMin, r.cMax);
    AddRange(m_names[CommentClass::D], 'D', 0, r.dFirstMax);
    AddRange(m_names[CommentClass::D], 'D', r.dSecondMin, r.dMax);
    AddRange(m_names[CommentClass::P], 'P', 0, 255);
    AddRange(m_names[CommentClass::V], 'V', 0, 15);
    AddRange(m_names[CommentClass::Z], 'Z', 0, 15);
    if (m_family == ModelMode::MV300) AddRange(m_names[CommentClass::W], 'W', 0, r.wMax);
}

// A key outside the array falls back to slot 0, which keeps every array access in bounds.
size_t DeviceCommentRows::Slot(int32_t classKey) const {
    return classKey >= 0 && size_t(classKey) < m_names.size() ? size_t(classKey) : 0;
}

const std::vector<std::string>& DeviceCommentRows::RowNames(int32_t classKey) const {
    return m_names[Slot(classKey)];
}

namespace {

// Walks a device list sorted by number alongside rows in ascending number
// order, so that marking every row of a class costs one pass over both.
class UsageWalk {
public:
    explicit UsageWalk(const std::vector<std::string>& devices) : m_devices(devices) { Load(); }
    // Whether the list holds the number; numbers must not decrease between calls.
    bool Holds(int32_t number) {
        // Stops at the first number not below the one asked for and stays there, so asking for the
        // same number twice gives the same answer. At the end of the list m_number keeps its old
        // value, hence the test of m_at in the return.
        while (m_at < m_devices.size() && m_number < number) {
            ++m_at;
            Load();
        }
        return m_at < m_devices.size() && m_number == number;
    }

private:
    void Load() {
        if (m_at < m_devices.size()) m_number = DeviceNumberOf(m_devices[m_at]);
    }
    const std::vector<std::string>& m_devices;
    size_t m_at = 0;
    int32_t m_number = 0;
};

} // namespace

// Rebuilds m_rows from the store and drops any edit not yet committed. Without a store the class
// is still remembered, but the rows stay empty.
void DeviceCommentRows::ShowClass(int32_t classKey) {
    m_classKey = classKey;
    m_rows.clear();
    if (!m_store) return;
    const size_t slot = Slot(classKey);
    const std::vector<std::string>& names = m_names[slot];
    if (m_filter == CommentRowFilter::All) m_rows.reserve(names.size());
    UsageWalk used(m_used[slot]), usedOther(m_usedOther[slot]);
    const CDeviceCommentTable* table = names.empty() ? nullptr : m_store->FindTable(classKey);
    for (const std::string& name : names) {
        const int32_t number = DeviceNumberOf(name);
        const bool u1 = used.Holds(number);
        const bool u2 = usedOther.Holds(number);
        if (m_filter == CommentRowFilter::Used && !u1 && !u2) continue;
        if (m_filter == CommentRowFilter::Unused && (u1 || u2)) continue;
        const std::string_view comment = table ? table->FindText(number) : std::string_view();
        m_rows.push_back(DeviceCommentRow{name, std::string(comment), u1, u2});
    }
}

// An index without an entry still commits, but the class and rows on show stay as they are.
void DeviceCommentRows::ChangeClass(int32_t entryIndex) {
    Commit();
    const int32_t key = ClassKeyOfEntry(entryIndex);
    if (key >= 0) ShowClass(key);
}

void DeviceCommentRows::ChangeFilter(int32_t filter) {
    Commit();
    m_filter = filter;
    ShowClass(m_classKey);
}

// Only the rows in m_rows are written, so devices hidden by the filter keep their stored comments.
// The listener runs before the store is tested, so it is called without an open project too.
void DeviceCommentRows::Commit() {
    if (m_modified) m_modified();
    if (!m_store) return;
    CDeviceCommentTable* table = m_store->FindTable(m_classKey);
    if (!table) table = m_store->AddTable(m_classKey);
    for (const DeviceCommentRow& row : m_rows) {
        const int32_t number = std::atoi(row.name.c_str() + 1);
        if (table->FindText(number) == row.comment) continue;
        std::string text = CommittedComment(row.comment);
        if (text.empty())
            table->RemoveText(number);
        else
            table->SetText(number, std::move(text));
    }
}

// Blanking comes before trimming so that control characters at either end disappear as well: a
// tab, "abc" and a CR become " abc " and then "abc".
std::string DeviceCommentRows::CommittedComment(std::string text) {
    // A control character typed or pasted into a cell would show as a mark
    // of its own wherever the comment is drawn.
    BlankControlBytes(text);
    return Trim(text);
}

bool DeviceCommentRows::HasChanges() const {
    if (!m_store) return false;
    const CDeviceCommentTable* table = m_store->FindTable(m_classKey);
    return std::any_of(m_rows.begin(), m_rows.end(), [table](const DeviceCommentRow& row) {
        const std::string_view stored =
            table ? table->FindText(std::atoi(row.name.c_str() + 1)) : std::string_view();
        // The first test lets a stored comment with outer blanks count as unchanged while its cell
        // is untouched. The second does the same for a cell that differs only in what a commit
        // strips, such as "abc " over a stored "abc".
        return stored != row.comment && stored != CommittedComment(row.comment);
    });
}

void DeviceCommentRows::SetComment(int32_t row, std::string text) {
    if (row >= 0 && size_t(row) < m_rows.size()) m_rows[size_t(row)].comment = std::move(text);
}

// Clears the cell and the store together: with the old text left in the row, the next commit would
// write the comment back.
void DeviceCommentRows::ClearCell(int32_t row) {
    if (row < 0 || size_t(row) >= m_rows.size()) return;
    m_rows[size_t(row)].comment.clear();
    if (m_store) m_store->RemoveComment(m_rows[size_t(row)].name);
}

// Changes the cells only; the store follows at the next commit. Pasting "a\r\nb\n" at row 3 puts
// "a" in row 3 and "b" in row 4, then start reaches the end of the text and the result is 2. An
// empty line within the text empties its row's cell.
int32_t DeviceCommentRows::Paste(int32_t anchorRow, const std::string& clipboard) {
    if (anchorRow < 0) return 0;
    size_t row = size_t(anchorRow);
    size_t start = 0;
    int32_t filled = 0;
    while (row < m_rows.size() && start < clipboard.size()) {
        const size_t lineEnd = clipboard.find('\n', start);
        size_t textEnd = lineEnd == std::string::npos ? clipboard.size() : lineEnd;
        if (lineEnd != std::string::npos && textEnd > start && clipboard[textEnd - 1] == '\r') --textEnd;
        std::string& comment = m_rows[row++].comment;
        comment = clipboard.substr(start, textEnd - start);
        BlankControlBytes(comment);
        ++filled;
        if (lineEnd == std::string::npos) break;
        start = lineEnd + 1;
    }
    return filled;
}

// The result is the position under filter All, and a number in a gap may still get a row here.
// LocateRow has the model check the operand afterwards and converts the position for the other
// filters.
bool DeviceCommentRows::RowOfNumber(char letter, const std::string& digits, int32_t& row) const {
    const int32_t n = std::atoi(digits.c_str());
    const DeviceRanges& r = m_model.Ranges();
    const bool small = IsSmallFamily(m_family);
    switch (letter) {
    case 'X':
    case 'Y': {
        // X and Y numbers are read as octal: "17" gives 1, then 1 * 8 + 7 = 15, the row of X017. A
        // digit 8 or 9 makes the find fail.
        int32_t value = 0;
        for (char c : digits) {
            if (!std::isdigit(static_cast<unsigned char>(c))) break;
            if (c > '7') return false;
            value = value * 8 + (c - '0');
            if (value > 0xFFFF) break; // the operand check refuses it later
        }
        row = value;
        return true;
    }
    case 'M':
        // The subtractions place M8000 right after the first range: 8000 - 6464 = 1536 follows row
        // 1535, and 8000 - 320 = 7680 follows row 7679. They depend on where the model's ranges
        // begin and end.
        if (small)
            row = n > 1535 ? (n < 8000 ? 1535 : n - 6464) : n;
        else if (m_family == 0)
            row = n > 7679 ? (n < 8000 ? 7679 : n - 320) : n;
        else
            row = SplitRangeRow(n, r.mFirstMax, r.mSecondMin);
        return true;
    case 'D':
        if (small)
            row = n > 511 ? (n < 8000 ? 511 : n - 7488) : n;
        else if (m_family == 0)
            row = n;
        else
            row = SplitRangeRow(n, r.dFirstMax, r.dSecondMin);
        return true;
    case 'C':
        // C220 gives 220 - 120 = 100, the row after C99.
        row = small && n > 99 ? (n < 220 ? 99 : n - 120) : n;
        return true;
    case 'T':
        row = small && n > 39 ? (n < 196 ? 39 : n - 156) : n;
        return true;
    default: // S, P, V, Z and W
        row = n;
        return true;
    }
}

CommentFindResult DeviceCommentRows::Find(const std::string& typed) {
    Commit();
    // Nine characters leave at most eight digits after the letter, which atoi can hold in an
    // int32_t.
    const std::string text = typed.substr(0, 9);
    CommentFindResult result;
    if (text.empty()) return result;
    const char letter = char(std::toupper(static_cast<unsigned char>(text[0])));
    const int32_t entry = EntryOfClassKey(CDeviceCommentStore::KnownClassKeyOfLetter(letter));
    const bool classOffered = entry >= 0 && (letter != 'W' || IsModelMV300(m_model.ModelCode()));
    const bool numbered = text.size() > 1 && std::isdigit(static_cast<unsigned char>(text[1]));
    // A letter followed by something other than a digit ends the find without a message, and the
    // class on show stays.
    if (!numbered && text.size() > 1) return result;
    if (!classOffered) {
        result.messageId = kNoSuchDevice;
        return result;
    }
    // The class is shown before the number is checked, so a find that fails on its number has
    // still changed the class and reports it in classKey.
    ShowClass(ClassKeyOfEntry(entry));
    result.classKey = m_classKey;
    if (!numbered) return result;

    int32_t row = 0;
    if (!RowOfNumber(letter, text.substr(1), row) || (row = LocateRow(row, text)) < 0) {
        result.messageId = kNoSuchDevice;
        return result;
    }
    result.topRow = row;
    return result;
}

// Turns a position among all rows into one under the current filter, or -1 when the device is
// invalid or filtered out.
int32_t DeviceCommentRows::LocateRow(int32_t row, std::string text) const {
    if (!m_store) return -1;
    text = ToUpper(text);
    if (!m_model.IsValidDeviceOperand(text)) return -1;
    if (m_filter == CommentRowFilter::All) return row;
    const size_t slot = Slot(m_classKey);
    std::vector<std::string> merged = m_used[slot];
    // A device in both lists goes in once; counted twice, it would shift the position worked out
    // for the unused rows.
    for (const std::string& device : m_usedOther[slot])
        InsertByNumber(merged, device);
    if (m_filter == CommentRowFilter::Used) {
        for (size_t i = 0; i < merged.size(); ++i)
            if (merged[i] == text) return int32_t(i);
        return -1;
    }
    // Each used device with a smaller number is a row missing above this one. With M1 and M3 used,
    // M5 moves from row 5 to 5 - 2 = 3, after M0, M2 and M4. A used device gives -1, as it has no
    // row here.
    const int32_t before = FindNumberPosition(merged, text);
    return before < 0 ? -1 : row - before;
}

} // namespace qv
