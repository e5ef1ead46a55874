// The ladder program block of project files, SFC programs, undo snapshots
// and the ladder clipboard file: header, rows with their cells and links,
// compiled networks, network ranges, comment display flags, column count.
// Writers produce the current layout; readers follow the format version of
// the file being read.
#include "core/catalogue/InstrQueries.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ScrambledBlockReader.h"
#include "core/ladder/CLadderProgram.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace qv {

namespace {

// Bounds on what a block may claim, so a damaged block is refused instead of
// exhausting memory.
constexpr int32_t kMaxCellsPerRow = 100'000;
constexpr int32_t kMaxListEntries = 1'000'000;
constexpr int32_t kMaxStatements = 1'000'000;
constexpr int32_t kMaxBlockText = 1 << 20;
// Room made ahead for a row's cells and a block's lists from their stored
// counts, up to these many; more grow as they are read.
constexpr int32_t kReservedCellsPerRow = 1024;
constexpr int32_t kReservedListEntries = 4096;
// A statement longer than this is reported before it is written.
constexpr size_t kLongStatement = 1000;

// The writer also runs on the undo-snapshot thread: its messages go to the
// UI thread, and writing goes on at once (the message has only an OK button).
void ReportWriteFault(const char* text) {
    std::string message = text;
    Ui().PostToUiThread([message] { Ui().MessageBox(message, "", MsgBox::Ok); });
}

bool IsWideCellVersion(int32_t v) {
    return (v >= 19 && v <= 47) || (v >= 54 && v <= 56);
}

// The text of a fixed field: the bytes up to the first zero.
std::string FieldText(const char* bytes, size_t size) {
    return std::string(bytes, strnlen(bytes, size));
}

// Reads a fixed text field of 'size' bytes, read plainly.
bool ReadField(ScrambledBlockReader& reader, std::string& text, uint32_t size) {
    const char* bytes = reader.Next(size);
    if (!bytes) return false;
    text = FieldText(bytes, size);
    return true;
}

// Reads a cell record of the counted-text layout (version 57 on) straight
// from the bytes at hand. False, with nothing taken, when the record does not
// lie whole among them or a text length is out of range: the field-by-field
// read then takes it, refilling the buffer or reporting the fault.
bool ReadCellInPlace(ScrambledBlockReader& reader, CLadderCell& cell, int32_t& readKind) {
    // column, kind, text length | text | isLast, span, full text length | full text:
    // two runs of three words (12 bytes each) and the two texts.
    constexpr size_t kThreeWords = 12;
    const std::string_view ahead = reader.Ahead();
    const char* p = ahead.data();
    if (ahead.size() < 2 * kThreeWords) return false;
    const int32_t textLength = Int32At(p + 8);
    if (textLength < 0 || textLength > kMaxBlockText || ahead.size() - 2 * kThreeWords < size_t(textLength))
        return false;
    const char* tail = p + kThreeWords + textLength;
    const int32_t fullLength = Int32At(tail + 8);
    const size_t size = 2 * kThreeWords + size_t(textLength) + size_t(fullLength);
    if (fullLength < 0 || fullLength > kMaxBlockText || ahead.size() < size) return false;
    cell.column = Int32At(p);
    readKind = Int32At(p + 4);
    reader.AssignText(cell.text, p + kThreeWords, size_t(textLength));
    cell.isLast = Int32At(tail);
    cell.span = Int32At(tail + 4);
    reader.AssignText(cell.fullText, tail + kThreeWords, size_t(fullLength));
    reader.Skip(size);
    return true;
}

} // namespace

// ---- Cell -----------------------------------------------------------------------

void CLadderCell::Write(CScrambledFile& file) const {
    BinaryWriter w(file);
    w.WriteInt32(column);
    w.WriteInt32(static_cast<int32_t>(kind));
    file.WriteCountedText(text, kMaxBlockText);
    w.WriteInt32(isLast);
    w.WriteInt32(span);
    file.WriteCountedText(fullText, kMaxBlockText);
}

bool CLadderCell::Read(ScrambledBlockReader& reader) {
    const int32_t v = reader.FormatVersion();
    int32_t readKind = 0;
    if (v >= 57) {
        if (!ReadCellInPlace(reader, *this, readKind) &&
            (!reader.ReadInt32(column) || !reader.ReadInt32(readKind) ||
             !reader.ReadWholeCountedText(text, kMaxBlockText) || !reader.ReadInt32(isLast) ||
             !reader.ReadInt32(span) || !reader.ReadWholeCountedText(fullText, kMaxBlockText)))
            return false;
    } else {
        const uint32_t size = IsWideCellVersion(v) ? 2016 : 116;
        const uint32_t textSize = IsWideCellVersion(v) ? 1000 : 100;
        const char* p = reader.Next(size);
        if (!p) return false;
        column = Int32At(p);
        readKind = Int32At(p + 4);
        text = FieldText(p + 8, textSize);
        isLast = Int32At(p + 8 + textSize);
        span = Int32At(p + 12 + textSize);
        if (IsWideCellVersion(v)) fullText = FieldText(p + 16 + textSize, 1000);
    }
    if (readKind < 0 || readKind >= kLadderCellKindCount) {
        reader.Fail("a ladder cell has an unknown kind");
        return false;
    }
    kind = static_cast<LadderCellKind>(readKind);
    return true;
}

// ---- Row ------------------------------------------------------------------------

void CLadderRow::Write(CScrambledFile& file) const {
    BinaryWriter w(file);
    const int32_t count = IsNormal() ? CellCount() : 0;
    w.WriteInt32(rowNumber);
    w.WriteInt32(count);
    w.WriteInt32(static_cast<int32_t>(kind));
    if (IsNormal()) {
        for (const auto& cell : cells)
            cell->Write(file);
        for (const auto& cell : cells)
            w.WriteInt32(cell->verticalLink);
        return;
    }
    // A comment field holds at most 1999 bytes and a terminating zero. The
    // writers hand over their texts written (in a code page's bytes, or as
    // tokens), which are cut as those bytes; a text still in characters may
    // take more bytes in memory than written, and is cut to whole
    // characters within the field.
    constexpr size_t kMostBytes = kLadderCommentFieldSize - 1;
    const std::string& comment = kind == RowOutputComment ? outputCommentText : blockCommentText;
    size_t length = FitToByteLength(comment, kMostBytes);
    if (length > kMostBytes) {
        length = 0;
        for (;;) {
            const size_t next = length + ReadTextCharacter(std::string_view(comment).substr(length)).length;
            if (next > kMostBytes) break;
            length = next;
        }
    }
    std::string field(size_t(kLadderCommentFieldSize), '\0');
    std::memcpy(field.data(), comment.data(), length);
    file.WriteScrambled(field.data(), uint32_t(field.size()));
}

bool CLadderRow::Read(ScrambledBlockReader& reader) {
    int32_t number = 0, count = 0, readKind = 0;
    // The head in place when it is at hand and its count in range; else field
    // by field, which refills the buffer or reports the fault.
    const std::string_view head = reader.Ahead();
    if (head.size() >= 12) count = Int32At(head.data() + 4);
    if (head.size() >= 12 && count >= 0 && count <= kMaxCellsPerRow) {
        number = Int32At(head.data());
        readKind = Int32At(head.data() + 8);
        reader.Skip(12);
    } else if (!reader.ReadInt32(number) ||
               !reader.ReadInt32InRange(count, 0, kMaxCellsPerRow, "cell count") ||
               !reader.ReadInt32(readKind)) {
        return false;
    }
    rowNumber = number;
    const auto storedKind = static_cast<LadderRowKind>(readKind);
    if (storedKind == RowNormal) {
        kind = RowNormal;
        // A row of the grid is known from its count; a damaged count grows
        // the vector only as far as cells are actually read.
        cells.reserve(size_t(std::min(count, kReservedCellsPerRow)));
        for (int32_t i = 0; i < count; ++i) {
            auto cell = std::make_unique<CLadderCell>(this);
            if (!cell->Read(reader)) return false;
            if (cell->column != i - 1) {
                reader.Fail("a ladder cell is out of its column");
                return false;
            }
            cells.push_back(std::move(cell));
        }
        const std::string_view links = reader.Ahead();
        if (links.size() / 4 >= cells.size()) {
            for (size_t i = 0; i < cells.size(); ++i)
                cells[i]->verticalLink = Int32At(links.data() + 4 * i);
            reader.Skip(4 * cells.size());
            return true;
        }
        for (const auto& cell : cells)
            if (!reader.ReadInt32(cell->verticalLink)) return false;
        return true;
    }
    // Every kind other than an output comment reads as a block comment.
    kind = storedKind == RowOutputComment ? RowOutputComment : RowBlockComment;
    char field[kLadderCommentFieldSize];
    if (!reader.ReadScrambled(field, sizeof field)) return false;
    (kind == RowOutputComment ? outputCommentText : blockCommentText) = FieldText(field, sizeof field);
    return true;
}

// ---- Program --------------------------------------------------------------------

bool CLadderProgram::Write(CScrambledFile& file) {
    headerImage[0] = int32_t(rows.size());
    headerImage[1] = convertedRowCells;
    headerImage[2] = cursorRow;
    headerImage[3] = cursorColumn;
    headerImage[5] = int32_t(compiledNetworks.size());
    headerImage[6] = int32_t(networkRanges.size());
    BinaryWriter w(file);
    for (int32_t word : headerImage)
        w.WriteInt32(word);
    for (const auto& row : rows)
        row->Write(file);
    for (const CompiledNetwork& net : compiledNetworks) {
        w.WriteInt32(net.firstRow);
        w.WriteInt32(net.lastRow);
        w.WriteInt32(net.firstStep);
        w.WriteInt32(net.lastStep);
        w.WriteInt32(net.compileWordA);
        w.WriteInt32(net.compileWordB);
        const char reserved[16] = {};
        w.WriteBytes(reserved, sizeof reserved);
        w.WriteInt32(int32_t(net.statementTexts.size()));
        for (const std::string& text : net.statementTexts) {
            if (text.size() > kLongStatement) ReportWriteFault("ERROR1");
            w.WriteInt32(GetStatementKind(text));
            file.WriteCountedText(text, kMaxBlockText);
        }
    }
    for (const RowRange& range : networkRanges) {
        w.WriteInt32(range.firstRow);
        w.WriteInt32(range.lastRow);
        w.WriteInt32(0);
    }
    for (int32_t word : {3, 1, 0, 2})
        w.WriteInt32(commentDisplayFlags[size_t(word)]);
    w.WriteInt32(maxColumns);
    return !file.HasWriteError();
}

namespace {

bool ReadCompiledNetwork(ScrambledBlockReader& reader, CompiledNetwork& net) {
    const int32_t v = reader.FormatVersion();
    int32_t count = 0;
    if (v == 1) {
        if (!reader.ReadInt32(net.firstRow) || !reader.ReadInt32(net.lastRow) ||
            !reader.ReadInt32InRange(count, 0, kMaxStatements, "statement count") ||
            !reader.ReadInt32(net.compileWordA))
            return false;
        for (int32_t i = 0; i < count; ++i) {
            std::string text;
            if (!ReadField(reader, text, 1000)) return false;
            net.statementTexts.push_back(std::move(text));
        }
        return true;
    }
    // Six words, 16 reserved bytes and the statement count: in place when they
    // are at hand and the count is in range, else field by field, which
    // refills the buffer or reports the fault.
    constexpr size_t kHeadSize = 6 * 4 + 16 + 4;
    const std::string_view head = reader.Ahead();
    if (head.size() >= kHeadSize) count = Int32At(head.data() + kHeadSize - 4);
    if (head.size() >= kHeadSize && count >= 0 && count <= kMaxStatements) {
        int32_t* const words[] = {&net.firstRow, &net.lastRow,      &net.firstStep,
                                  &net.lastStep, &net.compileWordA, &net.compileWordB};
        for (size_t i = 0; i < std::size(words); ++i)
            *words[i] = Int32At(head.data() + 4 * i);
        reader.Skip(kHeadSize);
    } else if (!reader.ReadInt32(net.firstRow) || !reader.ReadInt32(net.lastRow) ||
               !reader.ReadInt32(net.firstStep) || !reader.ReadInt32(net.lastStep) ||
               !reader.ReadInt32(net.compileWordA) || !reader.ReadInt32(net.compileWordB) ||
               !reader.Next(16) || // reserved
               !reader.ReadInt32InRange(count, 0, kMaxStatements, "statement count")) {
        return false;
    }
    net.statementTexts.reserve(size_t(std::min(count, kReservedListEntries)));
    for (int32_t i = 0; i < count; ++i) {
        // Read in its place in the list: a network that fails is dropped whole.
        std::string& text = net.statementTexts.emplace_back();
        if (v >= 57) {
            // Line kind and counted text, in place when they are at hand.
            const std::string_view ahead = reader.Ahead();
            const int32_t length = ahead.size() >= 8 ? Int32At(ahead.data() + 4) : -1;
            if (length >= 0 && length <= kMaxBlockText && ahead.size() - 8 >= size_t(length)) {
                reader.AssignText(text, ahead.data() + 8, size_t(length));
                reader.Skip(8 + size_t(length));
            } else {
                int32_t lineKind = 0;
                if (!reader.ReadInt32(lineKind) || !reader.ReadWholeCountedText(text, kMaxBlockText))
                    return false;
            }
        } else if (v >= 5) {
            int32_t lineKind = 0;
            if (!reader.ReadInt32(lineKind)) return false;
            uint32_t size = IsWideCellVersion(v) || lineKind == LineKind::LineComment ? 1000 : 100;
            if (!ReadField(reader, text, size)) return false;
        } else if (v >= 2) {
            if (!ReadField(reader, text, 100)) return false;
        } else {
            // Blocks of version 0 are known only without compiled statements.
            reader.Fail("its compiled statements are in a layout of version 0 that cannot be read");
            return false;
        }
    }
    return true;
}

// Each list sorted and disjoint within the rows, and no row in both.
bool NetworkListsFit(const std::vector<CompiledNetwork>& compiled, const std::vector<RowRange>& ranges,
                     int32_t rowCount) {
    std::vector<RowRange> all;
    all.reserve(ranges.size() + compiled.size());
    all.insert(all.end(), ranges.begin(), ranges.end());
    int32_t previous = -1;
    for (const CompiledNetwork& net : compiled) {
        if (net.firstRow <= previous) return false;
        previous = net.lastRow;
        all.push_back(net.Range());
    }
    previous = -1;
    for (const RowRange& range : ranges) {
        if (range.firstRow <= previous) return false;
        previous = range.lastRow;
    }
    // Each list now starts its entries in order, unless an entry ends before
    // it starts, which fails below wherever it stands: merging the lists
    // puts them in the order sorting would (two entries starting at one row
    // fail below in either order).
    std::inplace_merge(all.begin(), all.begin() + std::ptrdiff_t(ranges.size()), all.end(),
                       [](const RowRange& a, const RowRange& b) { return a.firstRow < b.firstRow; });
    previous = -1;
    for (const RowRange& range : all) {
        if (range.firstRow <= previous || range.lastRow < range.firstRow || range.lastRow >= rowCount)
            return false;
        previous = range.lastRow;
    }
    return true;
}

// Box ends of blocks from older writers show a shortened operand: restore
// it, and give a long one the two cells it needs.
void RestoreShortenedBoxEnds(CLadderProgram& program) {
    for (auto& row : program.rows) {
        if (!row->IsNormal() || row->cells.empty()) continue;
        CLadderCell& last = *row->cells.back();
        if (last.kind != CellBoxEnd || last.text.find("...") == std::string::npos) continue;
        if (!last.fullText.empty()) last.text = last.fullText;
        if (last.text.size() > 8) {
            last.span = 2;
            last.isLast = 0;
            CLadderCell& end = row->AppendEmptyCell();
            end.kind = CellBoxEnd;
            end.isLast = 1;
        }
    }
}

} // namespace

bool CLadderProgram::Read(CScrambledFile& file, std::string* error) {
    const int32_t v = file.FormatVersion();
    auto fail = [error](const std::string& reason) {
        if (error) *error = "The ladder program cannot be read: " + reason + ".";
        return false;
    };
    if (v < 0 || v > kCurrentFileFormatVersion) return fail("its file format version is not supported");

    // Read into a fresh program, so that a block that fails leaves this one as it was.
    CLadderProgram read(programKind, NoRows{});
    read.maxColumns = maxColumns;
    read.pendingColumns = pendingColumns;
    ScrambledBlockReader reader(file);
    for (int32_t& word : read.headerImage)
        if (!reader.ReadInt32(word)) return fail(reader.Error());
    const int32_t rowTotal = read.headerImage[0];
    if (rowTotal < 0 || rowTotal > kMaxLadderRows) return fail("its row count is out of range");
    read.convertedRowCells = read.headerImage[1];

    read.rows.reserve(size_t(std::min(rowTotal, kReservedListEntries)));
    // What the row groups, the connector numbering and the widths need of
    // each row is noted while its cells are at hand, so that they are derived
    // without a second walk over every row and cell.
    std::vector<LadderRowFacts> rowFacts;
    rowFacts.reserve(read.rows.capacity());
    for (int32_t i = 0; i < rowTotal; ++i) {
        auto row = std::make_unique<CLadderRow>(&read);
        if (!row->Read(reader)) return fail(reader.Error());
        if (row->rowNumber != i) return fail("its rows are out of order");
        rowFacts.push_back(LadderRowFacts::Of(*row));
        read.rows.push_back(std::move(row));
    }
    read.rowCount = rowTotal;

    const int32_t networkTotal = read.headerImage[5];
    const int32_t rangeTotal = read.headerImage[6];
    if (networkTotal < 0 || networkTotal > kMaxListEntries || rangeTotal < 0 || rangeTotal > kMaxListEntries)
        return fail("its network count is out of range");
    read.compiledNetworks.reserve(size_t(std::min(networkTotal, kReservedListEntries)));
    read.networkRanges.reserve(size_t(std::min(rangeTotal, kReservedListEntries)));
    for (int32_t i = 0; i < networkTotal; ++i) {
        CompiledNetwork net;
        if (!ReadCompiledNetwork(reader, net)) return fail(reader.Error());
        read.compiledNetworks.push_back(std::move(net));
    }
    for (int32_t i = 0; i < rangeTotal; ++i) {
        RowRange range;
        int32_t reserved = 0;
        if (!reader.ReadInt32(range.firstRow) || !reader.ReadInt32(range.lastRow) ||
            !reader.ReadInt32(reserved))
            return fail(reader.Error());
        read.networkRanges.push_back(range);
    }
    // A connector join that finds no network above puts its range first, so
    // a block may hold its stored ranges out of order: they are sorted here.
    std::stable_sort(read.networkRanges.begin(), read.networkRanges.end(),
                     [](const RowRange& a, const RowRange& b) { return a.firstRow < b.firstRow; });
    if (!NetworkListsFit(read.compiledNetworks, read.networkRanges, rowTotal))
        return fail("its network lists do not fit its rows");
    if (v >= 4) {
        for (int32_t word : {3, 1, 0, 2})
            if (!reader.ReadInt32(read.commentDisplayFlags[size_t(word)])) return fail(reader.Error());
    }
    if (v >= 69) {
        if (!reader.ReadInt32InRange(read.maxColumns, 1, kMaxLadderColumns, "column count"))
            return fail(reader.Error());
        read.pendingColumns = read.maxColumns;
    }

    // The row groups, the connector numbering and the widths come in line
    // with the rows, so that a program read behaves as one built by editing.
    read.DeriveRowGroups(rowFacts);
    read.nextConnectorNumber = std::max(0, CLadderProgram::GetNextConnectorNumber(rowFacts));
    read.cursorRow = std::clamp(read.headerImage[2], 0, std::max(0, rowTotal - 1));
    read.cursorColumn = std::clamp(read.headerImage[3], -2, kMaxLadderColumns);

    // The current writer shortens the last operand of a MATH box on purpose
    // and keeps it whole in the full text, so its blocks are read as written.
    // Restoring box ends widens rows, so the widths are then taken from the
    // rows themselves.
    const bool restoreBoxEnds = v < kCurrentFileFormatVersion;
    if (restoreBoxEnds) RestoreShortenedBoxEnds(read);
    const int32_t width = restoreBoxEnds ? read.GetMaxUsedColumns() : read.GetMaxUsedColumns(rowFacts);
    if (v < 69 && width >= 0) read.maxColumns = read.pendingColumns = width + 1;
    read.PadNarrowRows(width);

    TakeContentFrom(read);
    linkAdded = 0;
    connectorRead = 0;
    return true;
}

std::unique_ptr<CLadderProgram> CLadderProgram::ReadNew(LadderProgramKind kind, CScrambledFile& file,
                                                        std::string* error) {
    std::unique_ptr<CLadderProgram> program(new CLadderProgram(kind, NoRows{}));
    if (!program->Read(file, error)) return nullptr;
    return program;
}

void CLadderProgram::TakeContentFrom(CLadderProgram& other) {
    NoteAllRowsChanged();
    rows = std::move(other.rows);
    for (auto& row : rows)
        row->ownerProgram = this;
    rowCount = int32_t(rows.size());
    other.rows.clear();
    other.rowCount = 0;
    headerImage = other.headerImage;
    convertedRowCells = other.convertedRowCells;
    cursorRow = other.cursorRow;
    cursorColumn = other.cursorColumn;
    compiledNetworks = std::move(other.compiledNetworks);
    networkRanges = std::move(other.networkRanges);
    rowGroups = std::move(other.rowGroups);
    commentDisplayFlags = other.commentDisplayFlags;
    maxColumns = other.maxColumns;
    pendingColumns = other.pendingColumns;
    nextConnectorNumber = other.nextConnectorNumber;
    narrowRows = std::move(other.narrowRows);
    insertedCells.clear();
}

} // namespace qv
