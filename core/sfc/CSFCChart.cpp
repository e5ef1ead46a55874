// The chart's rows, lookups, numbers, step comments and the settings it
// hands to the blocks of its elements, and the display switch's pass over
// their texts.
#include "core/sfc/CSFCChart.h"

#include "core/controller/ControllerModel.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/SfcLadderBlocks.h"
#include "core/sfc/SfcProgramOwner.h"
#include "core/statement/StatementText.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstdlib>

namespace qv {

CSFCChart::CSFCChart(CSFCProgram* owner, CBooleanToLadder* converter)
    : m_converter(converter), m_owner(owner) {}

CSFCChart::~CSFCChart() = default;

// ---- Rows ------------------------------------------------------------------

CSFCRow* CSFCChart::FindRow(int32_t number) const {
    for (CSFCRow* row : m_rows)
        if (row->number == number) return row;
    return nullptr;
}

// Inserts before the first row with a greater number, so rows with equal numbers keep their order
// of arrival: a new 5 added to 2, 5, 8 lands between the old 5 and the 8.
void CSFCChart::InsertRowSorted(CSFCRow* row) {
    auto at = std::find_if(m_rows.begin(), m_rows.end(),
                           [row](const CSFCRow* r) { return r->number > row->number; });
    m_rows.insert(at, row);
}

// A chart holds its rows in two lists: m_rowStore owns them, while m_rows is the view in number
// order that the lookups walk. The number must be set before InsertRowSorted compares it, and the
// raw pointer is taken before the move empties row.
CSFCRow* CSFCChart::AddRow(std::unique_ptr<CSFCRow> row, int32_t number) {
    NoteEdit();
    row->number = number;
    row->owner = this;
    CSFCRow* added = row.get();
    m_rowStore.push_back(std::move(row));
    InsertRowSorted(added);
    return added;
}

CSFCRow* CSFCChart::GetOrCreateRow(int32_t number) {
    if (CSFCRow* row = FindRow(number)) return row;
    return AddRow(std::make_unique<CSFCRow>(this), number);
}

// Adds a row to the view only; ownership stays with whoever holds it, and that holder must keep
// the row alive while it is listed here. The row goes to the end unsorted, so callers add rows in
// ascending order if GetFirstRowNumber is to find the lowest one at the front.
void CSFCChart::AddRowView(CSFCRow* row) {
    NoteEdit();
    m_rows.push_back(row);
}

bool CSFCChart::OwnsRow(const CSFCRow* row) const {
    return std::any_of(m_rowStore.begin(), m_rowStore.end(), [row](const auto& r) { return r.get() == row; });
}

// Moves the row out of the owning list and leaves m_rows alone, so the caller has to deal with any
// pointer still in the view. Null means that this chart does not own the row.
std::unique_ptr<CSFCRow> CSFCChart::TakeOwnedRow(const CSFCRow* row) {
    auto at =
        std::find_if(m_rowStore.begin(), m_rowStore.end(), [row](const auto& r) { return r.get() == row; });
    if (at == m_rowStore.end()) return nullptr;
    std::unique_ptr<CSFCRow> taken = std::move(*at);
    m_rowStore.erase(at);
    return taken;
}

CSFCElement* CSFCChart::GetElement(int32_t row, int32_t column) const {
    const CSFCRow* r = FindRow(row);
    return r ? r->FindElement(column) : nullptr;
}

int32_t CSFCChart::DeleteElementAt(int32_t row, int32_t column) {
    NoteEdit();
    CSFCRow* r = FindRow(row);
    if (!r || !r->DeleteElement(column)) return 0;
    // A row that has lost its last element is removed as well. When this chart owns the row, r is
    // dangling after this call.
    if (r->ElementCount() == 0) RemoveRow(row);
    return 1;
}

// Works like DeleteElementAt but hands the element to the caller. It is taken out of the row
// before RemoveRow may destroy that row, so the element survives it.
std::unique_ptr<CSFCElement> CSFCChart::DetachElement(int32_t row, const CSFCElement* element) {
    NoteEdit();
    CSFCRow* r = FindRow(row);
    if (!r) return nullptr;
    std::unique_ptr<CSFCElement> taken = r->DetachElement(element);
    if (taken && r->ElementCount() == 0) RemoveRow(row);
    return taken;
}

void CSFCChart::RemoveRow(int32_t number) {
    NoteEdit();
    auto at = std::find_if(m_rows.begin(), m_rows.end(),
                           [number](const CSFCRow* r) { return r->number == number; });
    if (at == m_rows.end()) return;
    CSFCRow* row = *at;
    // The pointer leaves the view before the row can be destroyed, so m_rows is not left holding a
    // dead pointer. A row that is only viewed here lives on with its owner.
    m_rows.erase(at);
    TakeOwnedRow(row); // deleted here when this chart owned it
}

void CSFCChart::DeleteAllRows() {
    NoteEdit();
    m_rows.clear();
    m_rowStore.clear();
}

// Moves ownership only: this chart's m_rows still lists the rows, and the target's view does not
// gain them, so the target needs AddRowView to see them. This chart's view now depends on the
// target keeping the rows alive until ReclaimRowsFrom takes them back.
void CSFCChart::HandRowsTo(CSFCChart& target) {
    NoteEdit();
    target.NoteEdit();
    for (auto& row : m_rowStore) {
        row->owner = &target;
        target.m_rowStore.push_back(std::move(row));
    }
    m_rowStore.clear();
}

void CSFCChart::ReclaimRowsFrom(CSFCChart& holder) {
    NoteEdit();
    holder.NoteEdit();
    // The view decides what comes back: each row listed here that the holder owns is taken and
    // dropped from the holder's view. Rows the holder does not own are skipped, which includes
    // those this chart still owns.
    for (CSFCRow* row : m_rows) {
        std::unique_ptr<CSFCRow> taken = holder.TakeOwnedRow(row);
        if (!taken) continue;
        holder.m_rows.erase(std::remove(holder.m_rows.begin(), holder.m_rows.end(), row),
                            holder.m_rows.end());
        taken->owner = this;
        m_rowStore.push_back(std::move(taken));
    }
}

int32_t CSFCChart::GetFirstRowNumber() const {
    return m_rows.empty() ? 0 : m_rows.front()->number;
}

// Looks at each row instead of taking the last one, so the result holds even when AddRowView
// appended rows out of order.
int32_t CSFCChart::GetLastRowNumber() const {
    int32_t last = 0;
    for (const CSFCRow* row : m_rows)
        last = std::max(last, row->number);
    return last;
}

int32_t CSFCChart::GetLastColumn() const {
    int32_t last = 0;
    for (const CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            last = std::max(last, element->column);
    return last;
}

// ---- Blocks of elements ------------------------------------------------------

CLadderProgram* CSFCChart::GetCursorLadderBlock() const {
    return GetLadderBlockAt(cursorRow, cursorColumn);
}

CBooleanProgram* CSFCChart::GetCursorILBlock() const {
    const CSFCElement* element = GetElement(cursorRow, cursorColumn);
    return element ? element->GetILBlock() : nullptr;
}

CLadderProgram* CSFCChart::GetLadderBlockAt(int32_t row, int32_t column) const {
    const CSFCElement* element = GetElement(row, column);
    return element ? element->GetLadderBlock() : nullptr;
}

// ---- Numbers and step comments -------------------------------------------------

int32_t CSFCChart::FindStepByName(const std::string& name) const {
    // Accepts either case but exactly one letter, a leading S: "s12" is looked up as step 12,
    // while "SM1" has two letters and gives 0.
    std::string upper = name;
    for (char& c : upper)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    const auto letters = std::count_if(
        upper.begin(), upper.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
    if (letters != 1 || upper.empty() || upper[0] != 'S') return 0;
    const int32_t value = std::atoi(upper.c_str() + 1);
    // Numbers up to 9 belong to initial steps and those from 10 on to ordinary steps, the same
    // split GetNextFreeNumber starts from.
    const int32_t kind = value <= 9 ? SfcKind::InitialStep : SfcKind::Step;
    return HasNumber(kind, value);
}

int32_t CSFCChart::HasNumber(int32_t kind, int32_t number) const {
    // Numbers are compared as text, so an element whose number reads "07" does not match 7.
    const std::string text = std::to_string(number);
    for (const CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            if (element->kind == kind && element->number == text) return 1;
    return 0;
}

// Finds the lowest unused number from the kind's starting value and also stores it in the kind's
// field. With steps 10 and 11 taken, the next step is 12. Kinds without numbers of their own give
// -1 and change no field.
int32_t CSFCChart::GetNextFreeNumber(int32_t kind) {
    int32_t* field = nullptr;
    int32_t first = 0;
    switch (kind) {
    case SfcKind::InitialStep:
        field = &nextFreeInitialStep;
        break;
    case SfcKind::Step:
        field = &nextFreeStep;
        first = 10;
        break;
    case SfcKind::Transition:
        field = &nextFreeTransition;
        break;
    default:
        return -1;
    }
    int32_t number = first;
    // The position -1, -1 stands for no element, so no existing number is exempted from the test.
    while (IsNumberInUse(kind, number, -1, -1))
        ++number;
    *field = number;
    return number;
}

// Row and column name the element being numbered, whose own present number is no conflict. Steps
// of both kinds share the "S" relay names, so they are checked together, across the project's SFC
// programs when there is an owner and otherwise in this chart. Transition numbers need to be
// unique only within the chart.
int32_t CSFCChart::IsNumberInUse(int32_t kind, int32_t number, int32_t row, int32_t column) const {
    const std::string text = std::to_string(number);
    if (kind == SfcKind::InitialStep || kind == SfcKind::Step) {
        const CSFCElement* here = GetElement(row, column);
        if (here && here->kind == kind && here->number == text) return 0;
        const SfcProgramOwner* project = m_owner ? m_owner->GetOwner() : nullptr;
        if (!project)
            return HasNumber(SfcKind::InitialStep, number) || HasNumber(SfcKind::Step, number) ? 1 : 0;
        return project->FindInSfcPrograms("S" + text) ? 1 : 0;
    }
    if (kind == SfcKind::Transition) {
        for (const CSFCRow* r : m_rows)
            for (const auto& element : r->Elements())
                if (element->kind == SfcKind::Transition && element->number == text &&
                    !(r->number == row && element->column == column))
                    return 1;
    }
    return 0;
}

void CSFCChart::SetStepComment(const std::string& relay, const std::string& text) {
    SfcProgramOwner* project = m_owner ? m_owner->GetOwner() : nullptr;
    if (!project) return;
    // Step comments are kept by the project under the relay name, not in the chart. An unchanged
    // text stops here, so it does not cause another write.
    if (project->GetStepComment(relay) == text) return;
    project->SetStepComment(relay, text);
}

bool CSFCChart::GetStepComment(const std::string& relay, std::string& text) const {
    const SfcProgramOwner* project = m_owner ? m_owner->GetOwner() : nullptr;
    // The text is overwritten in either case. The return value tells a missing project (false,
    // empty text) from a step that simply has no comment (true, empty text).
    text = project ? project->GetStepComment(relay) : std::string();
    return project != nullptr;
}

// ---- Settings handed to the blocks ---------------------------------------------

void CSFCChart::SetShowComments(int32_t flag) {
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements()) {
            // A ladder block takes the flag whatever its element's kind, but an IL block takes it
            // only on an ILBlockNode element.
            if (CLadderProgram* ladder = element->GetLadderBlock()) ladder->commentDisplayFlags.fill(flag);
            if (element->kind == SfcKind::ILBlockNode && element->GetILBlock())
                element->GetILBlock()->commentsShown = flag;
        }
}

void CSFCChart::ApplyMaxColumns(int32_t columns) {
    // Each ladder gets the given limit or one column more than it uses, whichever is smaller: with
    // a limit of 11, a GetMaxUsedColumns of 5 gives 6, and one of 11 stays at 11.
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            if (CLadderProgram* ladder = element->GetLadderBlock())
                ladder->maxColumns = std::min(columns, ladder->GetMaxUsedColumns() + 1);
}

int32_t CSFCChart::GetMaxColumns(int32_t start) const {
    // The start value is a lower bound, so a caller can pass one chart's result on to the next to
    // get the maximum over several charts.
    int32_t result = start;
    for (const CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            if (const CLadderProgram* ladder = element->GetLadderBlock())
                result = std::max(result, LadderMaxBoxWidth(*ladder));
    return result;
}

void CSFCChart::ConvertElementTexts() {
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements()) {
            // Block nodes are passed over entirely: neither their comment nor the texts of their
            // blocks are converted in this pass.
            if (SfcKind::IsBlockNode(element->kind)) continue;
            element->comment = ConvertDisplayText(element->comment);
            if (CLadderProgram* ladder = element->GetLadderBlock()) ladder->ConvertRowTexts();
            if (CBooleanProgram* il = element->GetILBlock()) il->ConvertRowTexts();
        }
}

void CSFCChart::MarkJumpTargets() {
    // Only numbers 0-9999 can be marked; a jump naming any other number
    // (negative included) marks nothing.
    constexpr int32_t kJumpTargetTable = 10'000;
    // The numbers named by jumps are gathered in full before any step is marked, because a jump
    // may stand before or after its target.
    std::bitset<kJumpTargetTable> named;
    for (const CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            if (element->kind == SfcKind::Jump || element->kind == SfcKind::End) {
                // Text without leading digits reads as 0, so an empty number counts as naming 0.
                const int32_t value = std::atoi(element->number.c_str());
                if (value >= 0 && value < kJumpTargetTable) named.set(size_t(value));
            }
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements())
            if (element->kind == SfcKind::InitialStep || element->kind == SfcKind::Step) {
                // Both outcomes are written, so a step that no jump names any more loses its old
                // mark. With one jump to 20, step 20 gets 1 and step 21 gets 0.
                const int32_t value = std::atoi(element->number.c_str());
                element->jumpTargetMark =
                    value >= 0 && value < kJumpTargetTable && named[size_t(value)] ? 1 : 0;
            }
    // Remembers which edit state the marks belong to, so that UpdateJumpTargets can skip both
    // passes until the stamp differs.
    m_jumpTargetsStamp = m_editStamp;
}

void CSFCChart::UpdateJumpTargets() {
    // Only the stamp is compared. A change to an element's number that leaves m_editStamp as it
    // was is not noticed here.
    if (m_jumpTargetsStamp != m_editStamp) MarkJumpTargets();
}

CSFCElement* CSFCChart::PlaceElementRaw(int32_t kind, int32_t flowRole, const std::string& numberText,
                                        const std::string& commentText, int32_t row, int32_t column) {
    return PlaceElementRaw(kind, flowRole, numberText, commentText, *GetOrCreateRow(row), column);
}

CSFCElement* CSFCChart::PlaceElementRaw(int32_t kind, int32_t flowRole, const std::string& numberText,
                                        const std::string& commentText, CSFCRow& row, int32_t column) {
    // The texts are stored without any check for duplicates, and an element that is already in
    // place has its number and comment overwritten. Callers that need a unique number ask
    // GetNextFreeNumber or IsNumberInUse first.
    NoteEdit();
    CSFCElement* element = row.GetOrCreateElement(kind, column, flowRole);
    element->number = numberText;
    element->comment = commentText;
    return element;
}

// ---- Program unit ----------------------------------------------------------------

int32_t CSFCChart::CheckEveryBlock(int32_t (CProgramUnit::*check)()) {
    // Runs one check, passed as a member pointer, on the blocks of the chart and stops with 0 at
    // the first block that answers 0. Elements without a block are passed over, so a chart with no
    // blocks gives 1.
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements()) {
            const int32_t k = element->kind;
            if (!(k <= SfcKind::Transition || SfcKind::IsBlockNode(k))) continue;
            // The IL block is preferred; the ladder block is checked only when there is no IL
            // block, so an element is not judged twice.
            CProgramUnit* block = element->GetILBlock();
            if (!block) block = element->GetLadderBlock();
            if (block && !(block->*check)()) return 0;
        }
    return 1;
}

int32_t CSFCChart::CheckMV300Instructions() {
    return CheckEveryBlock(&CProgramUnit::CheckMV300Instructions);
}
int32_t CSFCChart::CheckMV200Instructions() {
    return CheckEveryBlock(&CProgramUnit::CheckMV200Instructions);
}
int32_t CSFCChart::CheckVB8Instructions() {
    return CheckEveryBlock(&CProgramUnit::CheckVB8Instructions);
}
int32_t CSFCChart::CheckQHInstructions() {
    return CheckEveryBlock(&CProgramUnit::CheckQHInstructions);
}
int32_t CSFCChart::UsesVB8OnlyInstructions() {
    return CheckEveryBlock(&CProgramUnit::UsesVB8OnlyInstructions);
}
int32_t CSFCChart::CheckBaseInstructions() {
    return CheckEveryBlock(&CProgramUnit::CheckBaseInstructions);
}

void CSFCChart::CollectDevices(std::vector<std::string>& used, std::vector<std::string>& covered) {
    for (CSFCRow* row : m_rows)
        for (const auto& element : row->Elements()) {
            const int32_t k = element->kind;
            if (!(k <= SfcKind::Transition || SfcKind::IsBlockNode(k))) continue;
            CProgramUnit* block = element->GetILBlock();
            if (!block) block = element->GetLadderBlock();
            if (block) block->CollectDevices(used, covered);
            // A transition's number names no relay, so only its block contributes devices.
            if (k == SfcKind::Transition) continue;
            const std::string& text = element->number;
            std::string relay;
            // A leading "?" is replaced by "S", and a plain number gets "S" in front: "?12" and
            // "12" both become "S12". Any other text leaves relay empty and is skipped below.
            if (!text.empty() && text[0] == '?')
                relay = "S" + text.substr(1);
            else if (!text.empty() && std::isdigit(static_cast<unsigned char>(text[0])))
                relay = "S" + text;
            if (relay.empty() || !CurrentModel().IsValidDeviceOperand(relay)) continue;
            // The list must already be sorted when it comes in. Inserting at the position returned
            // keeps it so, and a negative position adds nothing.
            const int32_t at = FindSortedPosition(used, relay);
            if (at >= 0) used.insert(used.begin() + at, relay);
        }
}

} // namespace qv
