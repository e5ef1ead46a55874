// The project file: any bytes open as a project or are refused whole.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/file/CScrambledFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/File.h"

namespace qv::fuzz {

int FuzzProjectFile(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    CMemFile memory(std::string(reinterpret_cast<const char*>(data), size));
    CScrambledFile file(memory);
    ProjectDocument document;
    ProjectRecords records;
    if (document.ReadProjectFile(file, records) == 1) {
        // What was read can be written again.
        CMemFile out;
        CScrambledFile written(out);
        document.WriteProject(written, records, CurrentModel());
    }
    return 0;
}

} // namespace qv::fuzz
