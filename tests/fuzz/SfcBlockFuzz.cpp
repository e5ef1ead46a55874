// The SFC program block at every file format version: the first byte picks
// the version, the rest is the block. What the reader takes is a chart the
// editor could have made (rows with distinct numbers, one element a cell,
// each element with the block its kind owns), and it is written, read back
// and written again to the same bytes.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/file/CScrambledFile.h"
#include "core/file/FileFormatVersion.h"
#include "core/sfc/CSFCProgram.h"
#include "platform/File.h"

#include <cstdlib>

namespace qv::fuzz {

namespace {

bool ReadSfcBlockAt(CSFCProgram& program, int32_t version, const std::string& bytes) {
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    file.SetFormatVersion(version);
    if (!program.Read(file)) return false;
    program.RebuildChart();
    return true;
}

std::string SfcBlockWritten(CSFCProgram& program) {
    CMemFile memory;
    CScrambledFile file(memory);
    program.Write(file);
    return memory.Data();
}

// Whether the element holds exactly the block its kind owns.
bool HoldsItsBlock(const CSFCElement& element) {
    const int32_t owned = SfcAttachedBlockOf(element.GetType());
    return (element.GetLadderBlock() != nullptr) == (owned == SfcAttached::Ladder) &&
           (element.GetILBlock() != nullptr) == (owned == SfcAttached::IL);
}

bool IsEditorShaped(const CSFCChart& chart) {
    int32_t lastRow = 0;
    for (const CSFCRow* row : chart.Rows()) {
        if (row->number <= lastRow) return false;
        lastRow = row->number;
        int32_t lastColumn = 0;
        for (const auto& element : row->Elements()) {
            if (element->column <= lastColumn || !HoldsItsBlock(*element)) return false;
            lastColumn = element->column;
        }
    }
    return true;
}

} // namespace

int FuzzSfcBlock(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    PrepareFuzzEnvironment();
    const int32_t version = 1 + data[0] % kCurrentFileFormatVersion;
    CSFCProgram program;
    if (!ReadSfcBlockAt(program, version, std::string(reinterpret_cast<const char*>(data + 1), size - 1)))
        return 0;
    if (!IsEditorShaped(*program.GetChart())) std::abort();
    const std::string written = SfcBlockWritten(program);
    CSFCProgram again;
    if (!ReadSfcBlockAt(again, kCurrentFileFormatVersion, written)) std::abort();
    if (SfcBlockWritten(again) != written) std::abort();
    return 0;
}

} // namespace qv::fuzz
