#pragma once
// An instruction-list program: an ordered list of rows, each one IL statement
// or one comment line, with the working state the IL editor keeps with it
// (selected line, row clipboard, undo and redo records, network list).
//
// The rows are the step list of CProgramUnit. A row's stepCount is the
// statement's code words (-1 for comment rows, 0 for a statement found
// invalid), its kind a BooleanRowKind and its extra field the error mark
// (1 when the statement was found invalid on reading, pasting or import).
#include "core/il/ILEditRecord.h"
#include "core/il/ILNetworkSplitter.h"
#include "core/il/ILTextLines.h"
#include "core/program/CProgramUnit.h"
#include "core/program/SearchDirection.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CFile;
class CScrambledFile;
class DeviceCommentSource;

enum BooleanRowKind : int32_t {
    BoolRowStatement = 1,     // LD X000
    BoolRowDeviceComment = 2, // ;X000=START
    BoolRowOutputComment = 3, // <comment
    BoolRowBlockComment = 4,  // *comment, lines joined by "\r\n"
};

// What CBooleanProgram::InsertRow inserts.
enum class ILNewRow : int32_t {
    Nop = 0,           // a NOP statement (the text is ignored)
    Statement = 1,     // the statement text
    DeviceComment = 2, // a comment row of that kind with the text
    OutputComment = 3,
    BlockComment = 4,
};

// What a text given to CBooleanProgram::NormalizeStatementText is.
enum class ILTextKind : int32_t {
    Operands = 0,      // one or more operands: their canonical tokens, run together
    Statement = 1,     // a whole statement: mnemonic and canonical operands
    DeviceComment = 2, // a comment: only its prefix (";", "<", "*") is put in front
    OutputComment = 3,
    BlockComment = 4,
};

class CBooleanProgram : public CProgramUnit {
public:
    CBooleanProgram() = default;
    ~CBooleanProgram() override;
    CBooleanProgram(const CBooleanProgram&) = delete;
    CBooleanProgram& operator=(const CBooleanProgram&) = delete;

    std::vector<TextEntry>& Rows() { return m_steps; }
    const std::vector<TextEntry>& Rows() const { return m_steps; }
    int32_t RowCount() const { return int32_t(m_steps.size()); }

    // --- Rows -------------------------------------------------------------
    // Inserts a row before 'row' (the row count appends); a value of 'what'
    // outside ILNewRow inserts nothing. Returns 1.
    int32_t InsertRow(int32_t row, ILNewRow what, const std::string& text);
    // Replaces the row's text by 'text' and recounts its steps.
    // Throws std::out_of_range for a row outside the list.
    void SetRowStatement(int32_t row, const std::string& text);
    // Removes rows first..last (both included).
    void DeleteRows(int32_t first, int32_t last);
    // Replaces the row clipboard by copies of rows first..last.
    void CopyRowsToClipboard(int32_t first, int32_t last);
    // Inserts the row clipboard before 'row'; -1 appends.
    void PasteRows(int32_t row);
    // Converts 'count' statements from statement number 'first' into rows:
    // 'first' becomes the first row, the result is the number of rows
    // (0 when there is no such statement).
    int32_t MapStatementRange(int32_t& first, int32_t count) const;
    // The row the IL editor shows on display line 'line'.
    int32_t GetRowOfDisplayLine(int32_t line) const;
    // The next statement or block-comment row (outputComment 0) or
    // output-comment row (outputComment 1) after 'row'; the row count when none.
    int32_t FindNextTextEntry(int32_t row, int32_t& outputComment) const;
    // Sum of the step counts of the statement rows 0..row.
    int32_t GetStepOfRow(int32_t row) const;
    // Replaces every device-comment row by fresh ones from the comment stores.
    void RebuildRows();
    // Recomputes networkList: the first and last row of every network.
    void BuildNetworkList();
    // Passes the text of every comment row through the display-text routine.
    void ConvertRowTexts();

    // --- Block in the project file and in SFC programs ------------------
    // Project files: row records masked. SFC blocks: all plain. Writers
    // write the current layout and return false when the file reported a
    // write error; readers return false with a reason when the block is
    // short or malformed (a negative row count included) and then leave the
    // program unchanged. Read follows the file's format version; a plain
    // file carries none, so ReadPlain is told the version of the file that
    // holds the block.
    bool Write(CScrambledFile& file) const;
    bool WritePlain(CFile& file) const;
    bool Read(CScrambledFile& file, std::string* error = nullptr);
    bool ReadPlain(CFile& file, int32_t formatVersion, std::string* error = nullptr);

    // --- Statement texts --------------------------------------------------
    // The canonical form of a text of that kind; "" for a kind outside ILTextKind.
    static std::string NormalizeStatementText(std::string_view text, ILTextKind mode);
    // The text before the first blank or tab, at most 200 bytes as written
    // (never half a character).
    static std::string GetFirstWord(std::string_view text);
    static bool HasDeviceOperand(std::string_view text);
    // The device operands of a statement in token order, at most 20.
    static std::vector<std::string> GetStatementDevices(std::string_view text);
    // GetStatementDevices of a statement row; nothing for other rows.
    std::vector<std::string> GetRowDevices(int32_t row) const;
    static bool IsDeviceNumber(std::string_view text);
    static std::string MakeDeviceCommentText(std::string_view device, std::string_view comment);
    // The device-comment rows of a statement's devices, in operand order,
    // from the project comments (special devices fall back to their notes).
    std::vector<std::string> DeviceCommentTexts(std::string_view statement) const;
    // "Device[X000]Comment" in the display language: the comment dialog's title.
    static std::string BuildCommentDisplay(std::string_view device);

    // --- Desktop clipboard and text import --------------------------------
    bool CopyRowsToWindowsClipboard(int32_t first, int32_t last) const;
    int32_t PasteFromClipboard();
    // Where a file import stopped: the line, counted from 1 in the file, and
    // its text (also a UTF-8 file's line in a code page that tells none and
    // was not asked about); line 0 for a file that is no column file as a
    // whole.
    struct ImportFailure {
        int32_t line = 0;
        std::string text;
        // The lines of the file that could not be read as its encoding,
        // whether the import failed or not.
        int32_t unreadLines = 0;
        int32_t firstUnreadLine = 0;
        std::string firstUnreadText;
        // The question of the file's code page was cancelled: nothing was
        // imported.
        bool cancelled = false;
    };
    // Both read the file's text as ReadImportedFile gives it, with 'choice';
    // a cancelled question or a refused file leaves the rows as they were.
    // Column file (*.csv). A file that is not empty but has no line with a
    // field in quotes (no line statement, instruction or note) is refused
    // as a whole, leaving no rows.
    bool ImportFromTextFile(CFile& file, ImportFailure* failure = nullptr,
                            const ImportCodePageChoice& choice = {});
    // Plain statement file (*.txt).
    bool ImportFromTextFile2(CFile& file, ImportFailure* failure = nullptr,
                             const ImportCodePageChoice& choice = {});
    static bool IsBlockCommentLine(std::string_view line);
    static bool IsOutputCommentLine(std::string_view line);
    static std::string GetBlockCommentText(std::string_view line);
    static std::string GetOutputCommentText(std::string_view line);
    // The statement that begins at 'position' (the start of a line) with its
    // continuation lines; 'position' moves past the lines consumed. 'note'
    // receives the note field of the instruction line (empty when none).
    static std::string ParseCsvStatement(std::string_view text, size_t& position,
                                         std::string* note = nullptr);

    // --- Search -----------------------------------------------------------
    // The first row from 'row' on, in that direction, that uses the device.
    bool FindDevice(std::string_view device, SearchDirection direction, int32_t& row) const;
    // The first matching row from the first row (forward) or the last
    // (backward); false for a direction outside SearchDirection.
    bool FindInstruction(std::string_view search, SearchDirection direction, int32_t& row) const;
    std::string ReplaceInRow(int32_t row, std::string_view find, std::string_view replace) const;

    // --- Model checks and device collection -------------------------------
    int32_t CheckMV300Instructions() override;
    int32_t CheckMV200Instructions() override;
    int32_t CheckVB8Instructions() override;
    int32_t CheckQHInstructions() override;
    int32_t UsesVB8OnlyInstructions() override;
    int32_t CheckBaseInstructions() override;
    void CollectDevices(std::vector<std::string>& usedDevices,
                        std::vector<std::string>& coveredDevices) override;

    int32_t commentsShown = 0;
    int32_t hasErrors = 0;
    const DeviceCommentSource* projectComments = nullptr; // not owned
    const DeviceCommentSource* specialNotes = nullptr;    // not owned
    std::deque<RowRange> networkList;
    int32_t selectedLine = 0;
    std::vector<TextEntry> rowClipboard;
    std::vector<std::unique_ptr<ILEditRecord>> undoRecords;
    std::vector<std::unique_ptr<ILEditRecord>> redoRecords;

private:
    bool ReadBlock(CFile& file, bool scrambled, int32_t formatVersion, std::string* error);
    bool WriteBlock(CFile& file, bool scrambled) const;
    // 1 when some statement row carries an error mark.
    int32_t RecomputeErrorFlag() const;
    // Index of the first statement row whose mnemonic the lookup finds, or -1.
    int32_t FindListedInstruction(int32_t (*lookup)(std::string_view)) const;
};

} // namespace qv
