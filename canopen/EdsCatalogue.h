#pragma once
// The catalogue file eds/EDSpz.txt: one installed device a line, written
//   EDS file name -*- picture file name -**- vendor name -***- product name
// with bare file names (of eds/ and eds/bmp/) and blanks around the fields
// ignored. Lines end in CR LF; LF, CR LF and CR CR LF all read, and a line
// may be of any length. The vendor and product names of the whole file are
// in one form (canopen/LibraryTextForm.h), decided over all of them and
// decoded once; the file names are the bytes the folders name files with.
// The lines in memory (EdsCatalogueLineOf) hold the names' characters.
#include "document/EdsCatalogueEntry.h"

#include <string>
#include <vector>

namespace qv {

// The fields of one catalogue line, trimmed; false when the line does not
// hold the three separators in their order.
struct EdsCatalogueLine {
    std::string edsName;
    std::string pictureName;
    std::string vendorName;
    std::string productName;
};
bool ParseEdsCatalogueLine(const std::string& line, EdsCatalogueLine& fields);

// A name as the catalogue writes it: the asterisks of every separator it
// holds ("-*-", "-**-", "-***-") become '+', and so do one to three
// asterisks between a dash and the name's start or end, so that the name
// cannot end a field of its line, alone or beside a separator.
std::string EdsCatalogueName(std::string name);

// Whether a file name comes back unchanged from the line it is written in:
// it holds no line break and no blank at its start or end, which the
// reader takes as the line's end or trims away.
bool ReadsBackInCatalogueLine(const std::string& name);

// The line of an entry without its line end: the file names of its EDS and
// picture paths, its vendor and product names (as EdsCatalogueName writes
// them).
std::string EdsCatalogueLineOf(const EdsCatalogueEntry& entry);

// An installed device whose EDS file or picture is no longer a readable
// file (removed, or a folder in its place), or whose EDS file the library
// would no longer take (emptied, say): the product name of its line, the
// file and the reason; and the entry its line gives, through which the
// device can still be removed, its index the number of the catalogue's
// entries that come before its line.
struct UnreadableLibraryDevice {
    std::string productName;
    std::string path;
    std::string reason;
    EdsCatalogueEntry entry;

    bool operator==(const UnreadableLibraryDevice&) const = default;
};

// The entries of the catalogue file of the program folder, numbered from 0
// in file order. A line without the three separators, whose file names are
// not bare names (IsBareFileName), or whose EDS file or picture is not a
// readable file, or whose EDS file the installer would refuse
// (ReadLibraryEdsFile), or whose EDS file name does not end in ".eds", is
// skipped and takes no number. A missing file gives an empty catalogue. The
// lines skipped for a file that cannot be read or is refused go to
// unreadable, when given, in file order.
std::vector<EdsCatalogueEntry> LoadEdsCatalogue(const std::string& programDir,
                                                std::vector<UnreadableLibraryDevice>* unreadable = nullptr);

// Rewrites the catalogue file whole (through a temporary file): its lines
// whose EDS file name equals one of removedEdsNames ignoring ASCII case are
// dropped, every other line stays as it was (lines of devices whose files
// are missing too), and appendedLines follow at the end, their names in
// the form of the file's (the project's code page for a file of ASCII
// names); where that form lacks a character of theirs, every name of the
// file is written in UTF-8. False with the
// reason when the file cannot be read or written; it is then unchanged. A
// symbolic link standing at the file's place is replaced by the file.
bool EditEdsCatalogue(const std::string& programDir, const std::vector<std::string>& removedEdsNames,
                      const std::vector<std::string>& appendedLines, std::string* error = nullptr);

} // namespace qv
