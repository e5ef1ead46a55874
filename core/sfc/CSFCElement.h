#pragma once
// One cell of an SFC chart: a step, transition, jump, end, line piece,
// vertical line or block node. Steps, transitions and ladder block nodes own
// a ladder block (the action of a step, the condition of a transition); an
// IL block node owns an IL block. Deleting the element deletes its blocks.
#include "core/sfc/SfcTypes.h"
#include "platform/DrawGeometry.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class BinaryReader;
class CBooleanProgram;
class CBooleanToLadder;
class CLadderProgram;
class CScrambledFile;
class CSFCPainter;
class CSFCRow;
class DrawContext;

// The 72-byte record of an element in the file and its text fields.
inline constexpr uint32_t kSfcElementRecordSize = 72;
inline constexpr size_t kSfcNumberFieldBytes = 6;   // at most 5 bytes of text
inline constexpr size_t kSfcCommentFieldBytes = 50; // at most 49 bytes of text

class CSFCElement {
public:
    explicit CSFCElement(CSFCRow* owner = nullptr);
    ~CSFCElement();
    CSFCElement(const CSFCElement&) = delete;
    CSFCElement& operator=(const CSFCElement&) = delete;

    int32_t GetType() const { return kind; }
    // Stores the kind only; the blocks stay as they are.
    void SetType(int32_t newKind);
    // Stores the kind and creates or deletes the attached block it needs.
    void ChangeKind(int32_t newKind);
    // Column, kind and flow role; clears the number text and the selection
    // flag; creates or deletes the attached block the kind needs.
    void Reset(int32_t newKind, int32_t newColumn, int32_t newFlowRole);

    void SetNumber(const std::string& text);
    void SetComment(const std::string& text) { comment = text; }
    const std::string& GetText() const { return number; }
    const std::string& GetComment() const { return comment; }
    void SetHighlight(int32_t flag) { highlight = flag; }
    // The cell rectangle at the current SFC zoom factor. It and Draw are the
    // element's drawing, defined with the chart view in editors/sfc.
    Rect GetRect() const;

    // 1 creates a new SFC ladder block (replacing one it has), 0 a new IL block.
    void CreateBlock(int32_t ladder);
    // 1 deletes the ladder block, 0 the IL block; the attached kind becomes 0.
    void DeleteBlock(int32_t ladder);

    CLadderProgram* GetLadderBlock() const { return m_ladderBlock.get(); }
    CBooleanProgram* GetILBlock() const { return m_ilBlock.get(); }
    // Hands the element a block to own without touching the attached kind
    // (block nodes hold the blocks of the program's block list this way).
    void AdoptLadderBlock(std::unique_ptr<CLadderProgram> block);
    void AdoptILBlock(std::unique_ptr<CBooleanProgram> block);
    // Gives up the element's block (the caller owns it).
    std::unique_ptr<CLadderProgram> ReleaseLadderBlock();
    std::unique_ptr<CBooleanProgram> ReleaseILBlock();

    // A new element without owner row: the same kind, number, comment,
    // flow role and attached kind, and deep copies of its blocks (a ladder
    // block of the same program kind, an IL block with its rows).
    std::unique_ptr<CSFCElement> Clone() const;
    // Compiles the attached block and rebuilds a ladder block's networks
    // from its statements with the converter; 1 on success. Part of the
    // chart compile and defined with it, in compile/.
    int32_t CompileBlock(CBooleanToLadder* converter);

    // Draws the element into its cell: the cursor frame when highlighted,
    // then the painter's figure of its kind with its texts and marks. A step
    // first takes its relay's device comment as its comment.
    void Draw(DrawContext& dc, CSFCPainter& painter);

    // The 72-byte record and the attached block's body. Writing cuts the
    // number and the comment to their fields, never inside a double-byte
    // character. Reading refuses a record that does not fit the bytes left,
    // a kind that is never stored, an attached kind other than the one the
    // element's kind owns, a column below 1 and a body that does not read;
    // error then says why.
    bool Write(CScrambledFile& file) const;
    bool Read(CScrambledFile& file, std::string* error);

    // ---- Fields ------------------------------------------------------------
    // Code that sets the kind or the number here directly notes the edit on
    // the chart (CSFCChart::NoteEdit), as SetType and SetNumber do.
    int32_t attachedKind = SfcAttached::None;
    CBooleanToLadder* compileConverter = nullptr; // not owned
    std::string comment;
    std::string number;
    int32_t highlight = 0;
    int32_t selected = 0;
    CSFCRow* owner = nullptr; // not owned
    int32_t kind = 0;
    int32_t flowRole = SfcFlow::Other;
    int32_t column = 1;
    int32_t jumpTargetMark = 0;
    int32_t lastStatementIndex = -1;
    int32_t firstStatementIndex = -1;
    int32_t questionMark = 0;

    // The colour of the cursor element's cell frame (pure blue).
    static constexpr uint32_t kFramePenColour = 0xFF0000;

private:
    // Notes a change of kind or number on the chart that holds the element.
    void NoteEdit();

    std::unique_ptr<CLadderProgram> m_ladderBlock;
    std::unique_ptr<CBooleanProgram> m_ilBlock;
};

} // namespace qv
