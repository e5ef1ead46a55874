#pragma once
// Where the device library lies in the program's data folder: the EDS files
// in eds/, the device pictures in eds/bmp/, the catalogue file
// eds/EDSpz.txt, and the network view's own pictures. Names inside these
// folders resolve ignoring ASCII letter case, since catalogue lines and
// canonical names may spell a file's name in another case than the disk.
#include <cstdint>
#include <string>

namespace qv {

// The network view's pictures: the master's node rectangle (275), a slave's
// node rectangle (274) and the slave picture drawn when a node has none of
// its own (287).
namespace NodeBitmap {
enum : int32_t { Slave = 274, Master = 275, BuiltInSlave = 287 };
}

std::string EdsFolder(const std::string& programDir);
std::string EdsPictureFolder(const std::string& programDir);
// eds/EDSpz.txt, or the file of that name in another letter case.
std::string EdsCatalogueFile(const std::string& programDir);
// eds/bmp/UnknownDevice.bmp: the picture a new device gets by default.
std::string DefaultDevicePicture(const std::string& programDir);
// eds/bmp/PLC.bmp: the master's picture.
std::string MasterPicture(const std::string& programDir);
// eds/res/<id>.bmp: one of the NodeBitmap pictures.
std::string NodeBitmapFile(const std::string& programDir, int32_t id);

// folder/name; when no file has exactly that name but one of the folder's
// names equals it ignoring ASCII case, that name.
std::string ResolveInFolder(const std::string& folder, const std::string& name);

// The part of a path after its last '/' (all of it when it has none).
std::string PathFileName(const std::string& path);

// Whether name is a plain file name: not empty, no folder ('/'), not "."
// or "..", no zero byte. Names read from files must be such names before
// they are joined to a library folder.
bool IsBareFileName(const std::string& name);
// Whether name is the name of an EDS file: it ends in ".eds" in any letter
// case (the catalogue file and the pictures never do).
bool IsEdsFileName(const std::string& name);
// Whether path is folder/name with name a bare file name.
bool IsFileOfFolder(const std::string& path, const std::string& folder);

// Whether path names a regular file this process can open for reading.
bool IsReadableFile(const std::string& path);
// Why IsReadableFile refuses a path: the system's text for it (no such
// file, a folder, no permission).
std::string UnreadableFileReason(const std::string& path);

} // namespace qv
