#pragma once
// Installing devices into the device library and removing them. Installing
// reads each EDS file, copies it into eds/ under its canonical name and its
// picture into eds/bmp/, and only when both are in place puts the device in
// the catalogue file, in place of an entry of the same canonical name. A
// file that gives neither an identity nor a product name, or whose identity is
// not four texts of eight hexadecimal digits, or whose picture's name would
// not read back from the catalogue line (a line break, a blank at its start
// or end), is refused before anything is written. A symbolic link standing
// in eds/ or eds/bmp/ where a file is written is replaced, never written
// through. Removing takes the entry out of the catalogue file and then
// sends its EDS file to the trash; an entry whose EDS file is not an EDS
// file (".eds") of eds/ is left alone. Every failure is reported; a device
// whose EDS file could not be read is never catalogued.
//
// Two files of one identity (vendor id, device type, product code and
// revision) take one place in the library. A file that would replace an
// installed device, or a file installed before it from the same sources,
// is put to the caller's question before anything of it is written; a file
// of the very bytes already in place replaces nothing and is not asked.
#include "document/EdsCatalogueEntry.h"

#include <functional>
#include <string>
#include <vector>

namespace qv {

struct EdsInstallSource {
    std::string edsPath;
    std::string picturePath;

    bool operator==(const EdsInstallSource&) const = default;
};

struct EdsLibraryFailure {
    enum class Kind {
        ReadEds,        // the EDS file could not be read
        CopyEds,        // it could not be copied into eds/
        ReadPicture,    // the picture is not a readable file
        CopyPicture,    // it could not be copied into eds/bmp/
        WriteCatalogue, // the catalogue file could not be written
        RecycleEds,     // a removed device's EDS file could not go to the trash
        BadIdentity,    // the EDS file's identity makes no file name of the library
        NoIdentity,     // the file gives neither a device identity nor a product name
        PictureName,    // the picture's name cannot stand in a catalogue line
    };
    Kind kind = Kind::ReadEds;
    std::string path;   // the file concerned
    std::string reason; // the system's reason

    bool operator==(const EdsLibraryFailure&) const = default;
};

struct EdsLibraryReport {
    int32_t changed = 0; // devices installed or removed
    std::vector<EdsLibraryFailure> failures;
};

// A file to install that would take the place of another of its identity.
struct EdsInstallConflict {
    std::string sourcePath;   // the file to install
    std::string deviceName;   // its device, as the library shows it
    std::string replacedPath; // the earlier source it would replace; empty: the installed device
    std::string replacedName; // the device it would replace, as the library shows it

    bool operator==(const EdsInstallConflict&) const = default;
};
// True: install the file in the other's place; false: leave the file out.
using EdsReplaceQuestion = std::function<bool(const EdsInstallConflict&)>;

// Every file of folder whose name ends in ".eds" (any letter case), in name
// order, each with the default device picture.
std::vector<EdsInstallSource> EdsFolderSources(const std::string& folder, const std::string& programDir);

// Installs the sources into the library of programDir, in order. Without a
// question a file replaces whatever has its identity.
EdsLibraryReport InstallEdsFiles(const std::string& programDir, const std::vector<EdsInstallSource>& sources,
                                 const EdsReplaceQuestion& replace = {});

// Removes the catalogue entry from the library of programDir: its line goes
// from the catalogue file, then its EDS file to the trash folder given (the
// picture stays, other devices may show it); a file gone missing, or a
// folder in its place, is no failure and stays as it is. When the catalogue
// cannot be written the EDS file stays too.
EdsLibraryReport UninstallEdsEntry(const std::string& programDir, const EdsCatalogueEntry& entry,
                                   const std::string& trashFolder);

} // namespace qv
