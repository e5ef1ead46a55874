/*
 * Replaces one device by another in ladder, IL, FBD and SFC programs. Run checks the request and
 * picks the extent: the element at the cursor, the shown ladder, or the whole list, where the
 * shown ladder gets its own pass and ReplaceInProgram handles the others by kind. Ladder passes,
 * those over SFC blocks included, end in ReplaceInElement, which rewrites cells, tests the
 * resulting statement and puts the old text back if it is refused. An accepted change applies the
 * comment rule to the shared comment store. It is noted for undo only while both m_record and
 * m_noting are set.
 */
#include "editors/ladder/LadderReplace.h"

#include "core/fbd/CFBDProgram.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/ladder/edit/LadderEditListener.h"
#include "core/sfc/CSFCElement.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/OperandText.h"
#include "document/CDeviceCommentStore.h"
#include "document/ReplaceTarget.h"
#include "editors/fbd/FBDDeviceReplace.h"
#include "editors/ladder/DeviceTokenReplace.h"
#include "editors/ladder/LadderElementSpan.h"
#include "editors/ladder/ProgramReplaceUndo.h"
#include "platform/ByteString.h"

#include <utility>

namespace qv {

namespace {

// Cells whose text is a mnemonic or an operator: never rewritten.
bool NamesInstruction(LadderCellKind kind) {
    return kind == CellCompareHead || kind == CellBoxHead || kind == CellEnd;
}

} // namespace

// The program list, the shown ladder and the comment store are held by pointer or reference, so
// they must outlive this object.
LadderReplace::LadderReplace(std::vector<ProgramEntry>& programs, int32_t active, CLadderProgram& shown,
                             CDeviceCommentStore& comments, StatementCheck isValidStatement)
    : m_programs(&programs), m_active(active), m_shown(&shown), m_comments(comments),
      m_isValidStatement(std::move(isValidStatement)) {}

// m_programs and m_shown stay null here. Run tests them and returns an empty result, and the SFC
// pass then has no shown block to leave out.
LadderReplace::LadderReplace(CDeviceCommentStore& comments, StatementCheck isValidStatement)
    : m_comments(comments), m_isValidStatement(std::move(isValidStatement)) {}

// Runs once for each accepted replacement, so it has to bear repetition with the same pair of
// devices.
void LadderReplace::ApplyCommentRule(const std::string& oldDevice, const std::string& newDevice,
                                     int32_t commentRule) {
    if (commentRule == LeaveComment) return;
    // An old device without a comment has nothing to give: the new device
    // keeps the comment it has.
    const std::string comment = m_comments.GetComment(oldDevice);
    if (comment.empty()) return;
    m_commentChanges.Set(m_comments, newDevice, comment);
    // With a move, the first replacement carries the comment over and empties the old device's
    // entry. The second one then finds no comment and returns above, so the new device's comment
    // is not overwritten with an empty one.
    if (commentRule == MoveComment) m_commentChanges.Set(m_comments, oldDevice, {});
}

// Works in three stages: rewrite the cells in place, test the statement they now form, then either
// restore them or apply comments, note the undo and commit the row. NotUsed and Refused both leave
// the cell texts and the comment store as they were.
ElementReplace LadderReplace::ReplaceInElement(CLadderProgram& program, int32_t rowNumber, int32_t column,
                                               const std::string& oldDevice, const std::string& newDevice,
                                               int32_t commentRule) {
    CLadderRow* row = program.GetRow(rowNumber);
    const CLadderCell* head = row ? row->GetCellAt(column) : nullptr;
    if (!head || !row->IsNormal()) return ElementReplace::NotUsed;
    if (!TextUsesDevice(program.GetCellStatementText(*row, *head), oldDevice)) return ElementReplace::NotUsed;

    // Rewrite the element's own cells, then check the statement they show.
    struct Saved {
        CLadderCell* cell;
        int32_t column;
        std::string text, fullText;
    };
    // Holds the old texts of the cells that really changed. They serve both to roll back a refused
    // statement and as the "before" side of the undo note.
    std::vector<Saved> changed;
    const int32_t width = ElementCellCount(*row, column);
    for (int32_t c = column; c < column + width; ++c) {
        CLadderCell* cell = row->GetCellAt(c);
        // Skipped cells still count in the element's width and are passed over, so a mnemonic that
        // resembles the device name stays as it is.
        if (!cell || NamesInstruction(cell->kind)) continue;
        const std::string text = ReplaceDeviceTokens(cell->text, oldDevice, newDevice);
        if (text == cell->text) continue;
        changed.push_back({cell, c, cell->text, cell->fullText});
        cell->text = text;
        // fullText is rewritten from its own content, not copied from text, and an empty one stays
        // empty.
        if (!cell->fullText.empty())
            cell->fullText = ReplaceDeviceTokens(cell->fullText, oldDevice, newDevice);
    }
    // The statement may name the device although no rewritable cell changed, for instance when the
    // old and new device are the same. Nothing is committed or counted then.
    if (changed.empty()) return ElementReplace::NotUsed;
    // The statement text is built from the row's cells, so they must already hold the new text
    // when it is tested. The test comes before the comment rule, so a refusal needs no comment
    // undone.
    if (!m_isValidStatement(program.GetCellStatementText(*row, *head))) {
        for (const Saved& saved : changed) {
            saved.cell->text = saved.text;
            saved.cell->fullText = saved.fullText;
        }
        return ElementReplace::Refused;
    }
    ApplyCommentRule(oldDevice, newDevice, commentRule);
    // Read after the rule has run, so a copied or moved comment is already in the store. Under
    // LeaveComment this is the comment the new device had before, possibly none, and the changed
    // cells show that instead of the old device's.
    const std::string comment = m_comments.GetComment(newDevice);
    std::vector<ProgramReplaceUndo::CellChange> noted;
    for (const Saved& saved : changed) {
        // The cell still holds its old commentText here; the assignment below replaces it, so the
        // note must be taken first.
        if (m_noting && m_record)
            noted.push_back({saved.column,
                             {saved.text, saved.fullText, saved.cell->commentText},
                             {saved.cell->text, saved.cell->fullText, comment}});
        saved.cell->commentText = comment;
    }
    if (!noted.empty()) m_record->NoteLadderRow(program, rowNumber, std::move(noted));
    LadderEditScope scope(program);
    program.CommitRowEdit(rowNumber, 0, 0, 1, 0, 0);
    return ElementReplace::Replaced;
}

int32_t LadderReplace::ReplaceInLadder(CLadderProgram& program, const std::string& oldDevice,
                                       const std::string& newDevice, int32_t commentRule) {
    int32_t replaced = 0;
    for (int32_t r = 0; r < program.rowCount; ++r) {
        const CLadderRow& row = *program.rows[size_t(r)];
        if (!row.IsNormal()) continue;
        // Columns start at -1, so a row of 12 cells is walked from -1 to 10. Stepping by the
        // element's width lands on the next head: a head at 2 with width 3 is followed by 5.
        for (int32_t c = -1; c <= row.CellCount() - 2;) {
            const int32_t width = ElementCellCount(row, c);
            if (ReplaceInElement(program, r, c, oldDevice, newDevice, commentRule) ==
                ElementReplace::Replaced)
                ++replaced;
            c += width;
        }
    }
    return replaced;
}

// Rewrites the operands of each statement row and skips a row whose new text is not a valid
// statement. The row itself is changed last, by RewriteILStatementRow.
int32_t LadderReplace::ReplaceInIL(ProgramEntry& entry, const std::string& oldDevice,
                                   const std::string& newDevice, int32_t commentRule) {
    auto& program = static_cast<CBooleanProgram&>(*entry.program);
    int32_t replaced = 0;
    for (int32_t r = 0; r < program.RowCount(); ++r) {
        const TextEntry& row = program.Rows()[size_t(r)];
        if (row.kind != BoolRowStatement) continue;
        // The mnemonic stays; only the operands are rewritten.
        const size_t blank = row.text.find(' ');
        if (blank == std::string::npos) continue;
        // The blank stays with the operands, so "LD X0" splits into "LD" and " X0" and joins again
        // without adding a separator.
        const std::string operands = row.text.substr(blank);
        if (!TextUsesDevice(operands, oldDevice)) continue;
        const std::string text =
            row.text.substr(0, blank) + ReplaceDeviceTokens(operands, oldDevice, newDevice);
        if (text == row.text || !m_isValidStatement(text)) continue;
        ApplyCommentRule(oldDevice, newDevice, commentRule);
        if (m_noting && m_record) {
            // Its place among the rows that are not device-comment rows.
            int32_t position = 0;
            // Device-comment rows are rebuilt by a rewrite, so a raw index would not hold for
            // undo. With the rows comment, statement, comment, statement, the last one has index 3
            // but position 1.
            for (int32_t k = 0; k < r; ++k)
                if (program.Rows()[size_t(k)].kind != BoolRowDeviceComment) ++position;
            m_record->NoteILRow(program, position, row.text, text);
        }
        ++replaced;
        // The comment rule has already run, so the store passed here is up to date. Rows may be
        // added or removed around the statement, so the loop goes on from the index returned, and
        // the row reference must not be used after this call.
        r = RewriteILStatementRow(program, r, text, &m_comments);
    }
    return replaced;
}

// Counts a block's own device and each operand role separately, so one element can add several to
// the result.
int32_t LadderReplace::ReplaceInFbd(ProgramEntry& entry, const std::string& oldDevice,
                                    const std::string& newDevice, int32_t commentRule) {
    auto& program = static_cast<CFBDProgram&>(*entry.program);
    static constexpr int32_t kRoles[] = {0, 1, 2, 3, 100, 101, 102};
    int32_t replaced = 0;
    for (CFBDNetwork& network : program.m_networks) {
        for (const auto& owned : network.m_elements) {
            CElement& element = *owned;
            // A device block's own device, then the operands of its roles.
            const std::string device = element.m_mnemonic;
            if (ReplaceBlockDevice(program, element, oldDevice, newDevice) == FBDRoleReplace::Replaced) {
                if (m_noting && m_record)
                    m_record->NoteFbdText(program, int32_t(&network - program.m_networks.data()), element,
                                          ProgramReplaceUndo::kBlockDevice, device, element.m_mnemonic);
                ApplyCommentRule(oldDevice, newDevice, commentRule);
                network.MarkChanged();
                ++replaced;
            }
            for (int32_t role : kRoles) {
                if (element.MatchDeviceText(oldDevice, role, 0) != 1) continue;
                const std::string before = element.GetRoleOperand(role);
                const std::string after = ReplaceDeviceTokens(before, oldDevice, newDevice);
                if (after == before) continue;
                element.SetRoleOperand(after, role);
                // The operand is checked after it has been set, and a rejected one is put back
                // before anything is noted, counted or marked changed.
                if (element.CheckOperandText(after, role) != 1) {
                    element.SetRoleOperand(before, role);
                    continue;
                }
                if (m_noting && m_record)
                    m_record->NoteFbdText(program, int32_t(&network - program.m_networks.data()), element,
                                          role, before, after);
                ApplyCommentRule(oldDevice, newDevice, commentRule);
                // The network no longer holds what it compiled to, nor what
                // the FBD view's undo history last took of it.
                network.MarkChanged();
                ++replaced;
            }
        }
    }
    return replaced;
}

int32_t LadderReplace::ReplaceInSfc(CSFCProgram& program, const std::string& oldDevice,
                                    const std::string& newDevice, int32_t commentRule) {
    // The list of the last synchronisation may name blocks deleted since.
    program.SyncBlocks();
    int32_t replaced = 0;
    // Skipping the shown block keeps it from being rewritten twice, and keeps its changes out of
    // the record meant for the other programs.
    auto replaceIn = [&](CLadderProgram* ladder) {
        // The shown block (a ladder pane of the program) has its own pass.
        if (ladder && ladder != m_shown)
            replaced += ReplaceInLadder(*ladder, oldDevice, newDevice, commentRule);
    };
    // Only the ladder blocks: the IL blocks stay as they are.
    for (const SFCBlockEntry& entry : program.Blocks()) {
        if (entry.type == SfcBlockType::Ladder) {
            replaceIn(static_cast<CLadderProgram*>(entry.object));
        } else if (entry.type == SfcBlockType::Chart) {
            for (const CSFCRow* row : static_cast<CSFCChart*>(entry.object)->Rows())
                for (const auto& element : row->Elements())
                    replaceIn(element->GetLadderBlock());
        }
    }
    return replaced;
}

// Dispatches on the entry's kind, and the casts rely on kind matching the program object. An entry
// without a program, or of another kind, gives 0.
int32_t LadderReplace::ReplaceInProgram(ProgramEntry& entry, const std::string& oldDevice,
                                        const std::string& newDevice, int32_t commentRule) {
    if (!entry.program) return 0;
    if (m_record) m_record->BeginProgram(entry);
    // Run also calls ReplaceInLadder directly for the shown program while m_record is set. This
    // flag stays false there, so only changes made through this method are noted.
    m_noting = true;
    int32_t replaced = 0;
    switch (entry.kind) {
    case ProgramKind::Ladder:
        replaced =
            ReplaceInLadder(static_cast<CLadderProgram&>(*entry.program), oldDevice, newDevice, commentRule);
        break;
    case ProgramKind::IL:
        replaced = ReplaceInIL(entry, oldDevice, newDevice, commentRule);
        break;
    case ProgramKind::FBD:
        replaced = ReplaceInFbd(entry, oldDevice, newDevice, commentRule);
        break;
    case ProgramKind::SFC:
        replaced = ReplaceInSfc(static_cast<CSFCProgram&>(*entry.program), oldDevice, newDevice, commentRule);
        break;
    default:
        break;
    }
    m_noting = false;
    return replaced;
}

LadderReplaceResult LadderReplace::Run(const ReplaceRequest& request, int32_t scope) {
    LadderReplaceResult result;
    if (!m_shown || !m_programs) return result;
    // The comment bit is split off first, so All with KeepComments gives extent All and keep true.
    // An extent of 0 means the element at the cursor.
    const int32_t extent = scope & ~ReplaceParam::KeepComments;
    const bool keep = (scope & ReplaceParam::KeepComments) != 0;
    if (extent != 0 && extent != ReplaceParam::All && extent != ReplaceParam::InProgram) {
        result.takeSnapshot = true;
        return result;
    }
    if (!CheckDeviceText(ToUpper(request.oldDevice)) || !CheckDeviceText(ToUpper(request.newDevice))) {
        result.message = LadderReplaceMessage::InvalidDevice;
        return result;
    }
    const std::string oldDevice = NormalizeOperandText(request.oldDevice, 0);
    const std::string newDevice = NormalizeOperandText(request.newDevice, 0);

    if (extent == 0) {
        const CLadderRow* row = m_shown->GetRow(m_shown->cursorRow);
        if (!row || !row->IsNormal()) {
            result.message = LadderReplaceMessage::InvalidDevice;
            return result;
        }
        // Set before the attempt, so a replacement that ends in CannotReplace still asks for a
        // snapshot.
        result.takeSnapshot = true;
        // A find leaves the cursor on the operand cell that holds the device:
        // the element is the comparison or box that cell belongs to.
        const int32_t head = m_shown->ElementHeadColumn(*row, m_shown->cursorColumn);
        if (ReplaceInElement(*m_shown, m_shown->cursorRow, head, oldDevice, newDevice,
                             keep ? CopyComment : LeaveComment) == ElementReplace::Replaced)
            result.replaced = 1;
        else
            result.message = LadderReplaceMessage::CannotReplace;
        result.commentChanges = std::move(m_commentChanges);
        return result;
    }

    // A replace over a program or all programs that rewrote nothing is no
    // undo step: one Undo after it would seem to do nothing.
    if (extent == ReplaceParam::InProgram) {
        // Copying, not moving, leaves the old device its comment, since programs outside this pass
        // may still use it.
        result.replaced = ReplaceInLadder(*m_shown, oldDevice, newDevice, keep ? CopyComment : LeaveComment);
        result.takeSnapshot = result.replaced > 0;
        result.commentChanges = std::move(m_commentChanges);
        return result;
    }

    const int32_t rule = keep ? MoveComment : LeaveComment;
    // The other programs' changes are noted for the shown program's undo.
    auto others = std::make_shared<ProgramReplaceUndo>(*m_programs, &m_comments);
    m_record = others.get();
    bool shownVisited = false;
    int32_t inShown = 0;
    int32_t elsewhere = 0;
    for (size_t i = 0; i < m_programs->size(); ++i) {
        ProgramEntry& entry = (*m_programs)[i];
        if (!entry.program) continue;
        // The shown program is rewritten through m_shown, not through its list entry. With
        // m_active at -1 no entry matches, and the pass after the loop covers it.
        if (int32_t(i) == m_active) {
            inShown += ReplaceInLadder(*m_shown, oldDevice, newDevice, rule);
            shownVisited = true;
            continue;
        }
        elsewhere += ReplaceInProgram(entry, oldDevice, newDevice, rule);
    }
    // A shown block outside the list is part of "all programs" too.
    if (!shownVisited) inShown += ReplaceInLadder(*m_shown, oldDevice, newDevice, rule);
    // The record is owned by others, which is handed to the caller or released on return, so the
    // raw pointer must not outlast this run.
    m_record = nullptr;
    result.allPrograms = true;
    result.replaced = inShown + elsewhere;
    result.replacedInShown = inShown;
    // The shown program's undo takes back its own part and the comments;
    // each other program keeps its part for its own undo.
    if (!others->Empty()) result.otherPrograms = std::move(others);
    result.commentChanges = std::move(m_commentChanges);
    // Comment changes belong to the shown program's undo even if its cells did not change. With 0
    // replacements here, 5 elsewhere and one comment moved, a snapshot is still needed; without
    // the moved comment it is not.
    result.takeSnapshot = inShown > 0 || !result.commentChanges.Empty();
    return result;
}

} // namespace qv
