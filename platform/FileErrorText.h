#pragma once
// Why a file could not be read or written, as a message gives it after the
// name of the file: the common causes in the interface language, any other
// in the system's own words. A reason never names a file, so that the
// message names the user's file once and never a temporary one.
#include <cstdint>
#include <string>

namespace qv {

// The number of the resource library's text for a common cause (no
// permission, a read-only file system, a full disk, no such file or folder,
// a name too long); 0 when the system's own text gives the cause.
int32_t FileErrorTextId(int error);

// The reason for error (an errno value).
std::string FileErrorReason(int error);
// The reason for an error met at path: a name too long (ENAMETOOLONG) is
// told apart from a path too long whose names each fit.
std::string FileErrorReason(int error, const std::string& path);

} // namespace qv
