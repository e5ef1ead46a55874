// The program blocks of a project file at every format version: the first
// byte picks the notation (ladder, IL, FBD), the second the version, the
// rest is the block. A block read and written reads back to the same bytes.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/fbd/CFBDProgram.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/file/FileFormatVersion.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "platform/File.h"

#include <cstdlib>

namespace qv::fuzz {

namespace {

// Reads a block of one notation; the bytes it writes again, or "" when the
// block is refused.
std::string BlockReadThenWritten(uint8_t notation, int32_t version, const std::string& bytes) {
    CMemFile in(bytes);
    CScrambledFile inFile(in);
    inFile.SetFormatVersion(version);
    CMemFile out;
    CScrambledFile outFile(out);
    switch (notation % 3) {
    case 0: {
        CLadderProgram program;
        if (!program.Read(inFile)) return {};
        program.Write(outFile);
        break;
    }
    case 1: {
        CBooleanProgram program;
        if (!program.Read(inFile)) return {};
        program.Write(outFile);
        break;
    }
    default: {
        CFBDProgram program;
        ElementRecordReader reader(inFile);
        if (program.Read(reader) != 1) return {};
        ElementRecordWriter writer(outFile);
        program.Write(writer);
        break;
    }
    }
    return out.Data();
}

} // namespace

int FuzzBlockReaders(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    PrepareFuzzEnvironment();
    const uint8_t notation = data[0];
    const int32_t version = 1 + data[1] % kCurrentFileFormatVersion;
    const std::string written = BlockReadThenWritten(
        notation, version, std::string(reinterpret_cast<const char*>(data + 2), size - 2));
    if (written.empty()) return 0;
    // What this program writes it reads back, and writes the same again.
    const std::string again = BlockReadThenWritten(notation, kCurrentFileFormatVersion, written);
    if (again != written) std::abort();
    return 0;
}

} // namespace qv::fuzz
