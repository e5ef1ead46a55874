// The project file: any bytes open as a project or are refused whole. What
// was read writes a file that reads back as a project writing the same bytes
// again (write, read, write), and the autosave's copy of it (its texts as
// tokens with their table) gives back a project that writes those bytes too.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/file/CScrambledFile.h"
#include "document/ProjectDocument.h"
#include "document/ProjectRecords.h"
#include "platform/File.h"

#include <cstdlib>
#include <memory>

namespace qv::fuzz {

namespace {

constexpr int64_t kProjectFuzzClock = 1220000000;

std::unique_ptr<ProjectDocument> FuzzedDocument() {
    auto document = std::make_unique<ProjectDocument>();
    document->fileServices.clock = [] { return kProjectFuzzClock; };
    return document;
}

// The project written, in the autosave's form when asked; aborts on a
// write error.
std::string WrittenBytes(ProjectDocument& document, const ProjectRecords& records, bool tokens = false) {
    CMemFile out;
    CScrambledFile written(out);
    document.writesTextTokens = tokens;
    const bool wrote = document.WriteProject(written, records, CurrentModel());
    document.writesTextTokens = false;
    if (!wrote) std::abort();
    return out.Data();
}

// The bytes read as a project; aborts when a file this program wrote does
// not open.
std::unique_ptr<ProjectDocument> ReadBack(const std::string& bytes, ProjectRecords& records) {
    CMemFile memory(bytes);
    CScrambledFile file(memory);
    auto document = FuzzedDocument();
    if (document->ReadProjectFile(file, records) != 1) std::abort();
    return document;
}

} // namespace

int FuzzProjectFile(const uint8_t* data, size_t size) {
    PrepareFuzzEnvironment();
    CMemFile memory(std::string(reinterpret_cast<const char*>(data), size));
    CScrambledFile file(memory);
    auto document = FuzzedDocument();
    ProjectRecords records;
    if (document->ReadProjectFile(file, records) != 1) return 0;
    const std::string written = WrittenBytes(*document, records);
    ProjectRecords again;
    auto reread = ReadBack(written, again);
    if (WrittenBytes(*reread, again) != written) std::abort();
    ProjectRecords restored;
    auto copy = ReadBack(WrittenBytes(*reread, again, true), restored);
    if (copy->textCodePage != reread->textCodePage || WrittenBytes(*copy, restored) != written) std::abort();
    return 0;
}

} // namespace qv::fuzz
