// The ladder clipboard file, read and pasted into a program: the paste never
// leaves a program that its own block reader refuses or reads differently.
// What the reader takes is written as a clipboard file that reads back as
// records writing the same bytes again (texts with their token table).
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/file/CScrambledFile.h"
#include "core/ladder/CLadderProgram.h"
#include "editors/ladder/LadderClipboard.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "platform/File.h"

#include <cstdlib>

namespace qv::fuzz {

namespace {

std::string LadderBlockBytes(CLadderProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    program.Write(file);
    return memory.Data();
}

// The records written as a clipboard file at path; aborts when it cannot be.
std::string LadderClipboardBytes(const std::string& path, const ClipRecordList& records) {
    std::string bytes;
    if (!WriteLadderClipboardFile(path, records) || !ReadWholeFile(path, bytes)) std::abort();
    return bytes;
}

} // namespace

int FuzzLadderClipboard(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    const std::string path = WriteFuzzFile(kLadderClipboardFileName, data, size);
    ClipRecordList records;
    if (!ReadLadderClipboardFile(path, records)) return 0;
    const std::string again = path + ".again";
    const std::string written = LadderClipboardBytes(again, records);
    ClipRecordList reread;
    if (!ReadLadderClipboardFile(again, reread) || LadderClipboardBytes(again, reread) != written)
        std::abort();
    // Pasted at the label column of the first row and at the trailing row.
    for (const int32_t row : {0, 1}) {
        CLadderProgram program;
        program.InsertRow(0);
        program.cursorRow = row;
        program.cursorColumn = -1;
        LadderClipboard clipboard(path);
        if (!clipboard.PasteClipboard(program, false)) continue;
        if (program.maxColumns > kMaxLadderColumns) std::abort();
        const std::string saved = LadderBlockBytes(program);
        CMemFile memory(saved);
        CScrambledFile file(memory);
        CLadderProgram reopened;
        if (!reopened.Read(file)) std::abort();
        if (LadderBlockBytes(reopened) != saved) std::abort();
    }
    return 0;
}

} // namespace qv::fuzz
