#pragma once
// The comment import: reads the lines of a comma-separated comment file (as
// the export writes them, or as a spreadsheet saves them) into a store.
#include "document/CDeviceCommentTable.h"
#include "platform/CodePage.h"
#include "platform/ScriptSwitchPlan.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

class CControllerModel;
class CDeviceCommentStore;

// A comment text taken from the file holds at most this many bytes: what
// the comment dialogs take.
inline constexpr size_t kMaxImportedCommentBytes = kMaxTypedCommentBytes;
// A longer line (without its line end) ends the import.
inline constexpr size_t kMaxImportLineBytes = 65534;

struct ImportedComment {
    int32_t classKey = 0;
    int32_t number = 0;
    std::string text; // empty: the device's comment is removed
    bool cut = false; // the field held more than a comment holds
};

// One row without its line end (a row of a file the export marked may hold
// a comment's own line ends in quotes): the device before the first comma (a
// device of the model, see IsImportableDevice), the comment field after it
// with its quotes undone and a leading apostrophe dropped, each control
// character a blank (but with 'keepControls': a file the export marked
// holds the control characters of the project's comments as they were), cut to
// kMaxImportedCommentBytes without splitting a double-byte character. Zero
// bytes are dropped from the line first. Later fields are ignored. Nothing
// for a line that does not fit, such as a column title.
std::optional<ImportedComment> ParseCommentCsvLine(std::string_view line, const CControllerModel& model,
                                                   bool keepControls = false);

// Lines an import left out: how many, and the first of them (its number,
// counted from 1, and its text in the code page, cut for a message).
struct SkippedCommentLines {
    int32_t count = 0;
    int32_t firstNumber = 0;
    std::string firstText;
};

struct CommentImportReport {
    // The code page the file's lines were read in (that of its mark, the
    // one its lines decide, or the project's), where it was not UTF-8.
    CodePage codePage = CodePage::Gbk936;
    // Damaged lines of a UTF-8 file: bytes that are not well-formed UTF-8.
    SkippedCommentLines notConverted;
    // Lines that do not fit, from an over-long line on every line; blank
    // lines are not counted.
    SkippedCommentLines notTaken;
    // Comments cut to the length a comment holds.
    SkippedCommentLines cut;
    // A file without a mark that reads as well as UTF-8 as in the code page
    // (see ChooseCommentFileReading): which way it was read, and the first
    // line that the two readings tell apart, as it was read (count 1).
    bool readAsUtf8 = false;
    SkippedCommentLines eitherWay;
    // A comment of the store was set, changed or removed.
    bool changed = false;
    // The lines taken, each setting or removing a comment.
    int32_t taken = 0;
    // The user cancelled the question which code page the file is in:
    // nothing was taken.
    bool cancelled = false;
};

// Asked when an unmarked file's lines do not tell which code page they are
// in (a few of them, to show in both readings); nothing when the user
// cancels.
using CommentFileCodePageQuestion = std::function<std::optional<CodePage>(const CodePageQuestion&)>;

// The most bytes of a skipped line that a message shows.
inline constexpr size_t kShownSkippedLineBytes = 60;

// Stores every fitting line of the bytes into the store, in file order;
// lines end with LF or CR LF. The bytes are read once into characters:
// bytes that open with the UTF-8 byte-order mark or a mark line in UTF-8
// (ReadCommentFileMark) as UTF-8, an export marked in a code page in that
// code page, and unmarked bytes in the code page their lines beyond ASCII
// decide (else the project's, SystemCodePage() when not given), or as
// UTF-8 where ChooseCommentFileReading reads them so. A line of a UTF-8
// file that is not well-formed UTF-8 is counted as not converted. The mark
// line is no comment line. Reading stops at a line that is too long; the
// lines before it stay imported. Without 'storing', the store is left as it
// is and only the report made.
CommentImportReport ImportCommentCsvBytes(std::string_view bytes, CDeviceCommentStore& store,
                                          const CControllerModel& model, bool storing = true,
                                          std::optional<CodePage> projectCodePage = std::nullopt,
                                          const CommentFileCodePageQuestion& ask = {});

// The comments of the file at path, as named, into the store. A file that
// cannot be read is said as a file that cannot be opened (64480, the file
// and the reason, with the warning icon), and leaves the store as it was.
// Afterwards messages say which way a file that reads both ways was read,
// and name the lines that could not be converted, the lines that were not
// taken and the comments that were cut; last, how many comments were taken
// (none too). Nothing when the file could not be read, or the user
// cancelled the question which code page it is in ('ask', when its lines
// do not tell; without it they are read in the project's).
std::optional<CommentImportReport> ImportCommentCsv(const std::string& path, CDeviceCommentStore& store,
                                                    const CControllerModel& model,
                                                    std::optional<CodePage> projectCodePage = std::nullopt,
                                                    const CommentFileCodePageQuestion& ask = {});

} // namespace qv
