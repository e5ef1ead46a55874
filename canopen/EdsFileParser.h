#pragma once
// Reads a device's EDS file (an INI-style text of "[section]" lines and
// "key=value" entries) into its EdsDevice: the identity and names of
// [DeviceInfo], objects 1000 and 1018, the receive and transmit PDO
// communication objects 1400-1407 and 1800-1807 with the default mappings of
// 1600-1607 and 1A00-1A07 (in sections of their sub-indexes, or in the value
// section of compact sub-objects), every object whose PDOMapping is the
// number 1 ("1", "0x1", "0x01") anywhere in the file, and the manufacturer
// objects (VAR objects after [ManufacturerObjects]) with their names, access,
// size, limits and default values. An object takes only what its own section
// says, whatever the order of the section's keys: its size comes from its
// own DataType (a type of no known size leaves it at 0), and so the bits it
// is mapped with (a BOOLEAN one bit), unless a default mapping maps it with
// other bits. A default mapping's entries keep the bit lengths they are
// mapped with, and a PDO's length is their sum in whole bytes. Where a
// section of these objects gives a ParameterValue (a value configured in
// it), that stands over its DefaultValue, but for a PDO's COB-ID
// configured as a plain number where the default is given relative to
// $NODEID: that COB-ID is the configured node's own, so the default stands
// and every node gets the COB-IDs of its own node id. Lines end in LF or CR LF and may
// be of any length; they are trimmed, and end at their first zero byte;
// section names and keys match in any letter case. A PDO whose section comes again is read into its
// first record. Anything else in the file is ignored, whatever it holds.
#include "document/EdsDevice.h"

#include <string>
#include <string_view>

namespace qv {

enum class EdsReadStatus {
    Read,       // the file was read (whatever it held)
    EmptyPath,  // no file was named
    CannotOpen, // the file could not be opened or read; see the error
};

struct EdsReadResult {
    EdsReadStatus status = EdsReadStatus::Read;
    std::string error; // the system's reason when the file could not be read

    bool Ok() const { return status == EdsReadStatus::Read; }
};

// Reads the file at path into device. The EDS lines are emptied first; when
// the file was read, the lists the file fills (objects, mappable objects,
// PDO objects, object indexes, lines) are replaced by the file's, the node's
// own PDO list stays, and the identity texts and names are set where the
// file gives them. When it could not be read nothing else changes.
EdsReadResult EdsFileParser(EdsDevice& device, const std::string& path);

// The same over a file's bytes already in memory. The file's texts are
// decoded once, all in one form (canopen/LibraryTextForm.h): the names
// the device takes hold their characters.
void ParseEdsText(EdsDevice& device, std::string_view text);

// The characters of an EDS file's bytes.
std::string DecodeEdsFileText(std::string_view bytes);

} // namespace qv
