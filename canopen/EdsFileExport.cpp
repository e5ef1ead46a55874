#include "canopen/EdsFileExport.h"

#include "platform/File.h"

namespace qv {

bool ExportEdsFile(const std::string& source, const std::string& target) {
    CFile in;
    if (source.empty() || !in.Open(source, CFile::modeRead)) return false;
    CFile out;
    if (!out.Open(target, CFile::modeCreate | CFile::modeWrite)) return false;
    char block[4096];
    while (const uint32_t count = in.Read(block, sizeof block))
        if (!out.Write(block, count)) return false;
    return !out.HasWriteError();
}

} // namespace qv
