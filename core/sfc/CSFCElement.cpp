/*
 * Holds one cell of a sequential function chart and stores it as a fixed-size record, followed by
 * its attached ladder or IL block where it has one. The kind decides which block belongs to the
 * element, and attachedKind records that choice. Write follows attachedKind rather than the block
 * pointers, so the two have to be kept in step. Changing the kind rebuilds the block, Clone makes
 * a deep copy, and Read checks the record before it takes over any field. Edits made through the
 * setters are passed up to the owning row.
 */
#include "core/sfc/CSFCElement.h"

#include "core/file/CScrambledFile.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCChart.h"
#include "core/sfc/CSFCRow.h"
#include "core/sfc/SfcBlockBytes.h"

#include <array>

namespace qv {

namespace {

// Byte offsets in the element record; the column sits at offset 0. The gaps bound the text fields:
// the number has 10 - 4 = 6 bytes and the comment 60 - 10 = 50. Moving an offset makes existing
// files unreadable.
constexpr size_t kElementNumberOffset = 4;
constexpr size_t kElementCommentOffset = 10;
constexpr size_t kElementKindOffset = 60;
constexpr size_t kElementFlowOffset = 64;
constexpr size_t kElementAttachedOffset = 68;

} // namespace

CSFCElement::CSFCElement(CSFCRow* ownerRow) : owner(ownerRow) {}

// Defined where both block classes are complete types, which unique_ptr needs in order to delete
// them.
CSFCElement::~CSFCElement() = default;

// An element without an owner row drops the notice, so it can be edited before it is placed in a
// chart.
void CSFCElement::NoteEdit() {
    if (owner) owner->NoteEdit();
}

// Changes the kind alone: blocks and attachedKind stay as they are, unlike in ChangeKind.
void CSFCElement::SetType(int32_t newKind) {
    kind = newKind;
    NoteEdit();
}

void CSFCElement::SetNumber(const std::string& text) {
    number = text;
    NoteEdit();
}

// Gives the element a fresh block for the new kind. Existing block content is lost even when the
// kind stays the same, because CreateBlock replaces what is there. The kind must be set first,
// since CreateBlock reads it to choose the ladder block type.
void CSFCElement::ChangeKind(int32_t newKind) {
    kind = newKind;
    NoteEdit();
    // A kind owns one block at most: the block of the other sort goes.
    const int32_t owned = SfcAttachedBlockOf(kind);
    if (owned == SfcAttached::Ladder) {
        m_ilBlock.reset();
        CreateBlock(1);
    } else if (owned == SfcAttached::IL) {
        m_ladderBlock.reset();
        CreateBlock(0);
    } else {
        DeleteBlock(1);
        DeleteBlock(0);
    }
}

void CSFCElement::Reset(int32_t newKind, int32_t newColumn, int32_t newFlowRole) {
    column = newColumn;
    flowRole = newFlowRole;
    number.clear();
    selected = 0;
    // Passes on the edit notice for the whole reset and replaces the block.
    ChangeKind(newKind);
}

// Nonzero makes a ladder block, 0 an IL block. A transition, for example, gets a ladder block with
// sfcBlockType 1, while another kind gets 2. The block of the other sort is left for the caller to
// remove.
void CSFCElement::CreateBlock(int32_t ladder) {
    if (ladder) {
        m_ladderBlock = std::make_unique<CLadderProgram>(ProgramSfcBlock);
        m_ladderBlock->sfcBlockType = kind == SfcKind::Transition ? 1 : 2;
        attachedKind = SfcAttached::Ladder;
    } else {
        m_ilBlock = std::make_unique<CBooleanProgram>();
        attachedKind = SfcAttached::IL;
    }
}

void CSFCElement::DeleteBlock(int32_t ladder) {
    if (ladder)
        m_ladderBlock.reset();
    else
        m_ilBlock.reset();
    // Cleared whichever block was dropped, so a block that is to stay must be created after this
    // call, not before.
    attachedKind = SfcAttached::None;
}

// Takes ownership and destroys the previous block. attachedKind is not touched, so it must already
// match for Write to store the adopted block.
void CSFCElement::AdoptLadderBlock(std::unique_ptr<CLadderProgram> block) {
    m_ladderBlock = std::move(block);
}

void CSFCElement::AdoptILBlock(std::unique_ptr<CBooleanProgram> block) {
    m_ilBlock = std::move(block);
}

// Hands the block to the caller and leaves the pointer null. attachedKind still says Ladder, so a
// Write before another block is adopted stores an empty one.
std::unique_ptr<CLadderProgram> CSFCElement::ReleaseLadderBlock() {
    return std::move(m_ladderBlock);
}

std::unique_ptr<CBooleanProgram> CSFCElement::ReleaseILBlock() {
    return std::move(m_ilBlock);
}

std::unique_ptr<CSFCElement> CSFCElement::Clone() const {
    auto copy = std::make_unique<CSFCElement>();
    copy->column = column;
    // Runs before the block copies because it creates an empty block of its own; the copies below
    // then replace it.
    copy->ChangeKind(kind);
    copy->number = number;
    copy->comment = comment;
    copy->flowRole = flowRole;
    // The copies keep what the blocks are: a block node holds a ladder
    // program of the block list's kind, a step an SFC ladder block.
    if (m_ladderBlock) {
        copy->m_ladderBlock = std::make_unique<CLadderProgram>(m_ladderBlock->programKind);
        copy->m_ladderBlock->CopyFrom(*m_ladderBlock);
        copy->m_ladderBlock->sfcBlockType = m_ladderBlock->sfcBlockType;
        // The header words the block writes besides its rows: a pasted copy
        // writes the block it was taken from word for word (the converted
        // cell count also steers row dragging in the ladder pane).
        copy->m_ladderBlock->convertedRowCells = m_ladderBlock->convertedRowCells;
        copy->m_ladderBlock->cursorRow = m_ladderBlock->cursorRow;
        copy->m_ladderBlock->cursorColumn = m_ladderBlock->cursorColumn;
    }
    if (m_ilBlock) {
        copy->m_ilBlock = std::make_unique<CBooleanProgram>();
        copy->m_ilBlock->Rows() = m_ilBlock->Rows();
        copy->m_ilBlock->commentsShown = m_ilBlock->commentsShown;
        copy->m_ilBlock->hasErrors = m_ilBlock->hasErrors;
        copy->m_ilBlock->projectComments = m_ilBlock->projectComments;
        copy->m_ilBlock->specialNotes = m_ilBlock->specialNotes;
        copy->m_ilBlock->networkList = m_ilBlock->networkList;
    }
    // Set last, over the value ChangeKind derived from the kind, so that the copy is written with
    // the same attached kind as its source.
    copy->attachedKind = attachedKind;
    return copy;
}

bool CSFCElement::Write(CScrambledFile& file) const {
    // Zero-filled, so bytes that no field covers are written as 0.
    std::array<unsigned char, kSfcElementRecordSize> record{};
    PutInt32At(record.data(), column);
    sfc_bytes::PutText(record.data() + kElementNumberOffset, kSfcNumberFieldBytes, number);
    sfc_bytes::PutText(record.data() + kElementCommentOffset, kSfcCommentFieldBytes, comment);
    PutInt32At(record.data() + kElementKindOffset, kind);
    PutInt32At(record.data() + kElementFlowOffset, flowRole);
    PutInt32At(record.data() + kElementAttachedOffset, attachedKind);
    if (!file.Write(record.data(), kSfcElementRecordSize)) return false;
    if (attachedKind == SfcAttached::Ladder) {
        // A step or transition always has its block; one that lost it is
        // written as an empty block, so that the record stays readable.
        if (m_ladderBlock) return m_ladderBlock->Write(file);
        CLadderProgram empty(ProgramSfcBlock);
        return empty.Write(file);
    }
    if (attachedKind == SfcAttached::IL) {
        if (m_ilBlock) return m_ilBlock->WritePlain(file);
        CBooleanProgram empty;
        return empty.WritePlain(file);
    }
    // With no attached block the record is the whole element, and the file's error state gives the
    // result.
    return !file.HasWriteError();
}

bool CSFCElement::Read(CScrambledFile& file, std::string* error) {
    // Returns false so that a check can report and leave in one statement; error may be null.
    auto fail = [error](const std::string& reason) {
        if (error) *error = "SFC element: " + reason;
        return false;
    };
    std::array<unsigned char, kSfcElementRecordSize> record{};
    if (file.Read(record.data(), kSfcElementRecordSize) != kSfcElementRecordSize)
        return fail("the record ends early");
    const int32_t readColumn = Int32At(record.data());
    const int32_t readKind = Int32At(record.data() + kElementKindOffset);
    const int32_t readFlow = Int32At(record.data() + kElementFlowOffset);
    const int32_t readAttached = Int32At(record.data() + kElementAttachedOffset);
    // The header is checked in local variables first, so a rejected record leaves the element
    // unchanged.
    if (readColumn < 1) return fail("its column is below 1");
    if (readColumn > kSfcMaxStoredNumber) return fail("its column is out of range");
    if (!SfcKind::IsStoredKind(readKind))
        return fail("its kind " + std::to_string(readKind) + " is never stored");
    if (readAttached < SfcAttached::None || readAttached > SfcAttached::IL)
        return fail("its attached block kind " + std::to_string(readAttached) + " is unknown");
    // Steps and transitions carry their ladder block, every other stored
    // kind none: an IL block on a step would compile without its
    // statements, a block elsewhere is never used.
    if (readAttached != SfcAttachedBlockOf(readKind))
        return fail("an element of kind " + std::to_string(readKind) + " carries attached block kind " +
                    std::to_string(readAttached) + " instead of " +
                    std::to_string(SfcAttachedBlockOf(readKind)));
    column = readColumn;
    kind = readKind;
    flowRole = readFlow;
    number = sfc_bytes::GetText(record.data() + kElementNumberOffset, kSfcNumberFieldBytes);
    comment = sfc_bytes::GetText(record.data() + kElementCommentOffset, kSfcCommentFieldBytes);
    attachedKind = readAttached;
    // Old blocks go before the new one is read. If that read fails, the element keeps the new
    // header fields but has no block.
    m_ladderBlock.reset();
    m_ilBlock.reset();
    if (attachedKind == SfcAttached::Ladder) {
        std::string reason;
        auto block = CLadderProgram::ReadNew(ProgramSfcBlock, file, &reason);
        if (!block) return fail(reason);
        // Derived from the kind just read, by the same rule as in CreateBlock.
        block->sfcBlockType = kind == SfcKind::Transition ? 1 : 2;
        questionMark = block->networkRanges.empty() ? 0 : 1;
        m_ladderBlock = std::move(block);
    } else if (attachedKind == SfcAttached::IL) {
        auto block = std::make_unique<CBooleanProgram>();
        std::string reason;
        if (!block->ReadPlain(file, file.FormatVersion(), &reason)) return fail(reason);
        m_ilBlock = std::move(block);
    }
    return true;
}

} // namespace qv
