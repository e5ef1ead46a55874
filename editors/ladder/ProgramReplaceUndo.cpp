/*
 * Keeps the text changes of a replace in ladder, IL and FBD programs as places, and later swaps
 * their before and after texts. BeginProgram sets the name and list entry that AddPlace stamps on
 * the places that follow, so it has to run before the Note methods. SplitByProgram copies the
 * places into one record per list entry. Apply gathers the program objects that still exist, walks
 * the places and hands each to the helper of its kind, which compares the current text with the
 * expected one before it writes.
 */
#include "editors/ladder/ProgramReplaceUndo.h"

#include "core/element/CElement.h"
#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/sfc/CSFCRow.h"
#include "document/CDeviceCommentStore.h"
#include "document/MessageText.h"
#include "editors/fbd/FBDDeviceNumbering.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <utility>

namespace qv {

int32_t RewriteILStatementRow(CBooleanProgram& program, int32_t row, const std::string& text,
                              const CDeviceCommentStore* comments) {
    program.SetRowStatement(row, text);
    // The statement's comment rows follow it: rebuilt for its devices.
    int32_t last = row;
    // Only the unbroken run of device-comment rows directly below belongs to this statement; the
    // next row of another kind ends it.
    while (last + 1 < program.RowCount() && program.Rows()[size_t(last + 1)].kind == BoolRowDeviceComment)
        ++last;
    // Both bounds are included: with the statement at row 4 and comments at rows 5 and 6, last is
    // 6 and rows 5 to 6 go.
    if (last > row) program.DeleteRows(row + 1, last);
    // Without a store the old comment rows are gone all the same, and the statement row is itself
    // the last row.
    if (!comments) return row;
    for (const std::string& device : CBooleanProgram::GetStatementDevices(text)) {
        // A device without a comment gets no row. The row number advances with each insert, so the
        // comments keep the order of the devices: two commented devices after row 4 fill rows 5
        // and 6, and 6 is returned.
        const std::string comment = comments->GetComment(device);
        if (!comment.empty())
            program.InsertRow(++row, ILNewRow::DeviceComment,
                              CBooleanProgram::MakeDeviceCommentText(device, comment));
    }
    return row;
}

ProgramReplaceUndo::ProgramReplaceUndo(std::vector<ProgramEntry>& programs,
                                       const CDeviceCommentStore* comments)
    : m_programs(programs), m_comments(comments) {}

// The reference points into m_places and holds only until the next place is added, so callers fill
// it in at once.
ProgramReplaceUndo::Place& ProgramReplaceUndo::AddPlace(Kind kind, const void* program, int32_t index) {
    Place& place = m_places.emplace_back();
    place.kind = kind;
    place.program = program;
    place.programName = m_programName;
    place.entryProgram = m_entryProgram;
    place.index = index;
    return place;
}

// Counts by list entry, not by the object changed: one place in each of two ladder blocks of the
// same SFC program gives 2 for that program.
int32_t ProgramReplaceUndo::PlacesIn(const void* entryProgram) const {
    return int32_t(std::count_if(m_places.begin(), m_places.end(), [entryProgram](const Place& place) {
        return place.entryProgram == entryProgram;
    }));
}

std::vector<std::pair<const void*, std::shared_ptr<ProgramReplaceUndo>>>
ProgramReplaceUndo::SplitByProgram() const {
    // A vector with a linear search, not a map, keeps the programs in the order in which they were
    // first noted.
    std::vector<std::pair<const void*, std::shared_ptr<ProgramReplaceUndo>>> parts;
    for (const Place& place : m_places) {
        auto part = std::find_if(parts.begin(), parts.end(),
                                 [&place](const auto& known) { return known.first == place.entryProgram; });
        if (part == parts.end())
            part = parts.insert(parts.end(), {place.entryProgram,
                                              std::make_shared<ProgramReplaceUndo>(m_programs, m_comments)});
        // The place is copied, so this record stays complete and can still be counted or split
        // again. Places keep their order within a part, which Apply needs for changes that build
        // on each other.
        part->second->m_places.push_back(place);
    }
    return parts;
}

// The row is kept by number alone, so a later undo finds it only while the row at that number
// still holds the expected texts.
void ProgramReplaceUndo::NoteLadderRow(CLadderProgram& program, int32_t row, std::vector<CellChange> cells) {
    AddPlace(Kind::LadderRow, &program, row).cells = std::move(cells);
}

// A position that skips device-comment rows stays valid when RewriteILStatementRow adds or removes
// such rows further up, where a plain row number would shift.
void ProgramReplaceUndo::NoteILRow(CBooleanProgram& program, int32_t position, const std::string& before,
                                   const std::string& after) {
    Place& place = AddPlace(Kind::ILRow, &program, position);
    place.before = before;
    place.after = after;
}

// The element's address is kept to recognise it again; ApplyFbd looks it up in the network before
// touching the element.
void ProgramReplaceUndo::NoteFbdText(CFBDProgram& program, int32_t network, CElement& element, int32_t role,
                                     const std::string& before, const std::string& after) {
    Place& place = AddPlace(Kind::FbdText, &program, network);
    place.role = role;
    place.element = &element;
    place.before = before;
    place.after = after;
}

std::vector<const void*> ProgramReplaceUndo::LivePrograms() const {
    std::vector<const void*> live;
    for (const ProgramEntry& entry : m_programs) {
        if (!entry.program) continue;
        live.push_back(entry.program.get());
        // Only an entry of the SFC kind may pass, because the cast below relies on it.
        if (entry.kind != ProgramKind::SFC) continue;
        // The ladder blocks of an SFC program: its block list and the
        // blocks of its chart's elements.
        auto& sfc = static_cast<CSFCProgram&>(*entry.program);
        for (const SFCBlockEntry& block : sfc.Blocks()) {
            if (block.type == SfcBlockType::Ladder) {
                live.push_back(block.object);
            } else if (block.type == SfcBlockType::Chart) {
                for (const CSFCRow* row : static_cast<CSFCChart*>(block.object)->Rows())
                    for (const auto& element : row->Elements())
                        if (const CLadderProgram* ladder = element->GetLadderBlock()) live.push_back(ladder);
            }
        }
    }
    // Apply searches this list with a binary search, which needs it sorted.
    std::sort(live.begin(), live.end());
    return live;
}

// Works in two passes, so that a row is changed in all its noted cells or in none: a mismatch in
// the last cell is found before the first one is written.
bool ProgramReplaceUndo::ApplyLadder(const Place& place, bool undo) const {
    auto& program = *static_cast<CLadderProgram*>(const_cast<void*>(place.program));
    CLadderRow* row = program.GetRow(place.index);
    if (!row || !row->IsNormal()) return false;
    for (const CellChange& change : place.cells) {
        const CLadderCell* cell = row->GetCellAt(change.column);
        // Undo expects the text the replace left, redo the text it found. After X0 became X1, undo
        // wants to read X1 and writes X0.
        const CellTexts& expected = undo ? change.after : change.before;
        // The comment text takes no part in the comparison, so a cell whose comment alone differs
        // is still changed and gets the recorded comment.
        if (!cell || cell->text != expected.text || cell->fullText != expected.fullText) return false;
    }
    for (const CellChange& change : place.cells) {
        CLadderCell* cell = row->GetCellAt(change.column);
        const CellTexts& wanted = undo ? change.before : change.after;
        cell->text = wanted.text;
        cell->fullText = wanted.fullText;
        cell->commentText = wanted.comment;
    }
    // The cells were written directly, so the row is committed afterwards, inside an edit scope.
    LadderEditScope scope(program);
    program.CommitRowEdit(place.index, 0, 0, 1, 0, 0);
    return true;
}

bool ProgramReplaceUndo::ApplyIL(const Place& place, bool undo) const {
    auto& program = *static_cast<CBooleanProgram*>(const_cast<void*>(place.program));
    int32_t position = 0;
    for (int32_t row = 0; row < program.RowCount(); ++row) {
        const TextEntry& entry = program.Rows()[size_t(row)];
        if (entry.kind == BoolRowDeviceComment) continue;
        // The count goes up for each row that is not a device comment. In statement, comment,
        // comment, statement, position 1 is row 3.
        if (position++ != place.index) continue;
        // The row at the position decides alone; the same text elsewhere in the program is not
        // looked for.
        if (entry.kind != BoolRowStatement || entry.text != (undo ? place.after : place.before)) return false;
        // The comment rows come from the store as it is now, not from the time of the replace.
        RewriteILStatementRow(program, row, undo ? place.before : place.after, m_comments);
        return true;
    }
    return false;
}

bool ProgramReplaceUndo::ApplyFbd(const Place& place, bool undo) const {
    auto& program = *static_cast<CFBDProgram*>(const_cast<void*>(place.program));
    if (place.index < 0 || size_t(place.index) >= program.m_networks.size()) return false;
    CFBDNetwork& network = program.m_networks[size_t(place.index)];
    // The stored pointer is only compared with the elements the network owns now, so an element
    // deleted since is never dereferenced.
    const auto owned = std::find_if(network.m_elements.begin(), network.m_elements.end(),
                                    [&place](const auto& e) { return e.get() == place.element; });
    if (owned == network.m_elements.end()) return false;
    CElement& element = **owned;
    const std::string& expected = undo ? place.after : place.before;
    const std::string& wanted = undo ? place.before : place.after;
    if (place.role == kBlockDevice) {
        if (element.m_mnemonic != expected) return false;
        // Counted out before the device text changes and counted in after it, since the call gets
        // the element and not a name; the other order would count the wrong device.
        CountElementDevice(program, element, -1);
        element.m_mnemonic = wanted;
        CountElementDevice(program, element, +1);
    } else {
        std::string* operand = element.RoleOperand(place.role);
        if (!operand || *operand != expected) return false;
        *operand = wanted;
        // The flag is worked out anew for the restored text: 0 when the element accepts it, 1 when
        // not. A role without a flag is skipped.
        if (int32_t* flag = element.RoleInvalidFlag(place.role))
            *flag = element.CheckOperandText(wanted, place.role) ? 0 : 1;
    }
    network.MarkChanged();
    return true;
}

std::vector<std::string> ProgramReplaceUndo::Apply(bool undo) {
    const std::vector<const void*> live = LivePrograms();
    std::vector<std::string> failed;
    // A program with several failed places is named once.
    auto fail = [&failed](const std::string& name) {
        if (std::find(failed.begin(), failed.end(), name) == failed.end()) failed.push_back(name);
    };
    // Undo goes from the last change back, redo in the order made.
    const size_t count = m_places.size();
    for (size_t k = 0; k < count; ++k) {
        // Order matters where one text changed twice: after X0 to X1 and X1 to X2, undo must first
        // take X2 back to X1, or the check for X1 fails. With three places undo visits 2, 1, 0.
        const Place& place = m_places[undo ? count - 1 - k : k];
        // Has to come before the helpers, which cast the stored address back to a program and use
        // it.
        if (!std::binary_search(live.begin(), live.end(), place.program)) {
            fail(place.programName);
            continue;
        }
        bool applied = false;
        switch (place.kind) {
        case Kind::LadderRow:
            applied = ApplyLadder(place, undo);
            break;
        case Kind::ILRow:
            applied = ApplyIL(place, undo);
            break;
        case Kind::FbdText:
            applied = ApplyFbd(place, undo);
            break;
        }
        // A failed place does not stop the run; the places before and after it are still changed.
        if (!applied) fail(place.programName);
    }
    if (!failed.empty()) {
        std::string names;
        for (const std::string& name : failed)
            names += (names.empty() ? "" : ", ") + name;
        Ui().MessageBox(FormatMessageText(kReplaceUndoPartialText, names));
    }
    return failed;
}

} // namespace qv
