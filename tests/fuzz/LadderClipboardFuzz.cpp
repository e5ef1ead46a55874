// The ladder clipboard file, read and pasted into a program: the paste never
// leaves a program that its own block reader refuses or reads differently.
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

} // namespace

int FuzzLadderClipboard(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    const std::string path = WriteFuzzFile(kLadderClipboardFileName, data, size);
    ClipRecordList records;
    if (!ReadLadderClipboardFile(path, records)) return 0;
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
