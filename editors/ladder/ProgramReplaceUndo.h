#pragma once
// What a replace in all programs changed outside the program a view shows,
// place by place with the text before and after. Split by program, each part
// becomes an undo step of its own program (ProgramUndoSteps), whose undo takes
// the replace back there and whose redo makes it again. Only a place that
// still holds what the other step left is changed; a program where a place
// no longer does (edited since, deleted) keeps it, and one message names
// those programs.
#include "document/ProgramEntry.h"
#include "document/ProgramUndoSteps.h"
#include "editors/fbd/FBDDeviceReplace.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace qv {

class CBooleanProgram;
class CDeviceCommentStore;
class CElement;
class CFBDProgram;
class CLadderProgram;

// Message naming the programs an undo or redo could not give back whole.
inline constexpr int32_t kReplaceUndoPartialText = 65501;

// Rewrites an IL statement row and rebuilds the device-comment rows after it
// from the comments (none without a store). Returns the row's last comment row.
int32_t RewriteILStatementRow(CBooleanProgram& program, int32_t row, const std::string& text,
                              const CDeviceCommentStore* comments);

class ProgramReplaceUndo : public ProgramUndoStep {
public:
    // A ladder cell's texts.
    struct CellTexts {
        std::string text;
        std::string fullText;
        std::string comment;
        bool operator==(const CellTexts&) const = default;
    };
    struct CellChange {
        int32_t column = 0;
        CellTexts before;
        CellTexts after;
    };

    // programs: the project's list, which outlives the record; comments: the
    // project's device comments (null for none).
    ProgramReplaceUndo(std::vector<ProgramEntry>& programs, const CDeviceCommentStore* comments);

    // The program of the list whose places are noted next (for an SFC
    // program, its ladder blocks).
    void BeginProgram(const ProgramEntry& entry) {
        m_programName = entry.name;
        m_entryProgram = entry.program.get();
    }
    void NoteLadderRow(CLadderProgram& program, int32_t row, std::vector<CellChange> cells);
    // A statement row at its position among the rows that are not
    // device-comment rows.
    void NoteILRow(CBooleanProgram& program, int32_t position, const std::string& before,
                   const std::string& after);
    // An operand role of an FBD element, or the device of a device block
    // (role kBlockDevice).
    static constexpr int32_t kBlockDevice = kFbdBlockDeviceRole;
    void NoteFbdText(CFBDProgram& program, int32_t network, CElement& element, int32_t role,
                     const std::string& before, const std::string& after);

    bool Empty() const { return m_places.empty(); }
    // The places noted in the list entry whose program object this is.
    int32_t PlacesIn(const void* entryProgram) const;
    // One record per program of the list, each with that program's places,
    // in the order the programs were noted.
    std::vector<std::pair<const void*, std::shared_ptr<ProgramReplaceUndo>>> SplitByProgram() const;
    void ApplyStep(bool undo) override { Apply(undo); }
    // Undo (or redo) in every program noted; names in one message the
    // programs not given back whole. Returns those names.
    std::vector<std::string> Apply(bool undo);

private:
    enum class Kind { LadderRow, ILRow, FbdText };
    struct Place {
        Kind kind = Kind::LadderRow;
        const void* program = nullptr;
        const void* entryProgram = nullptr; // the list entry's program
        std::string programName;
        int32_t index = 0; // ladder row, IL position or FBD network
        int32_t role = 0;  // FBD role
        const CElement* element = nullptr;
        std::vector<CellChange> cells;
        std::string before;
        std::string after;
    };
    // A new place of the program being noted, at the end of the list.
    Place& AddPlace(Kind kind, const void* program, int32_t index);
    std::vector<const void*> LivePrograms() const;
    bool ApplyLadder(const Place& place, bool undo) const;
    bool ApplyIL(const Place& place, bool undo) const;
    bool ApplyFbd(const Place& place, bool undo) const;

    std::vector<ProgramEntry>& m_programs;
    const CDeviceCommentStore* m_comments;
    std::string m_programName;
    const void* m_entryProgram = nullptr;
    std::vector<Place> m_places;
};

} // namespace qv
