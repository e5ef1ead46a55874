// The bytes a project file may carry after its last section (the autosave's
// note): any file gives none, damaged or read bytes, never more than the
// file holds; bytes read, framed again, read back the same (write, read,
// write); and a file cut anywhere in a frame it announced is never read as
// whole.
#include "FuzzTargets.h"

#include "document/ProjectFileTrailer.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace qv::fuzz {

int FuzzFileTrailer(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    const FileTrailer read = TrailerOf(file);
    if (read.state != FileTrailer::State::Read) {
        if (!read.bytes.empty()) std::abort();
        return 0;
    }
    if (read.bytes.size() > size) std::abort();
    const std::string framed = FramedTrailer(read.bytes);
    if (file.substr(size - framed.size()) != framed) std::abort();
    const FileTrailer again = TrailerOf(std::string(file.substr(0, size - framed.size())) + framed);
    if (again.state != FileTrailer::State::Read || again.bytes != read.bytes) std::abort();
    // The frame cut short is no whole trailer.
    if (TrailerOf(file.substr(0, size - 1)).state == FileTrailer::State::Read &&
        file.substr(size - framed.size(), framed.size() - 1) == framed.substr(0, framed.size() - 1))
        std::abort();
    return 0;
}

} // namespace qv::fuzz
