#include "canopen/LibraryEdsFile.h"

#include "canopen/EdsDeviceName.h"
#include "canopen/EdsFileParser.h"

namespace qv {

std::optional<EdsLibraryFailure> ReadLibraryEdsFile(EdsDevice& device, const std::string& path) {
    using Kind = EdsLibraryFailure::Kind;
    const EdsReadResult read = EdsFileParser(device, path);
    if (!read.Ok()) return EdsLibraryFailure{Kind::ReadEds, path, read.error};
    // The file's name in eds/ comes from the identity: only an identity of
    // hexadecimal digits makes one.
    if (!DescribesDevice(device)) return EdsLibraryFailure{Kind::NoIdentity, path, {}};
    if (!device.HasHexIdentity()) return EdsLibraryFailure{Kind::BadIdentity, path, {}};
    return std::nullopt;
}

} // namespace qv
