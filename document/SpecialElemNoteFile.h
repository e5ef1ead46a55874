#pragma once
// The special-device note file (SpecialElemNote.dat): notes on the controller's special devices
// (M8000, D8004 ...), which the editors show beside devices that carry no
// comment of the project. A text file in the system code page:
//
//   TYPE:M                 a section: the sixth character of the line gives
//   M8000$$$$<note>        the class (M or D); each further line is a device,
//   M8002$$$$<note>        "$$$$" and the note of that device
//   TYPE:D
//   D8004$$$$<note>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

struct SpecialNote {
    int32_t number = 0; // the digits after the device's letter
    std::string text;   // empty: removes the note of that number

    bool operator==(const SpecialNote&) const = default;
};

// One section in file order: the notes store gets a new table of the class
// key (2 for M, 6 for D) and sets each note in it in order, a later note of
// the same number replacing the earlier.
struct SpecialNoteSection {
    int32_t classKey = 0;
    std::vector<SpecialNote> notes;

    bool operator==(const SpecialNoteSection&) const = default;
};

// Longer lines end the reading; what came before them is kept.
inline constexpr size_t kMaxSpecialNoteLineLength = 65534;

// The sections of the file's bytes. A line containing "TYPE:" begins a
// section; one whose sixth character is neither M nor D keeps the class of
// the section before it, and the lines of a first section without a class
// are left out like those before any section. Lines without "$$$$" are no
// notes and are left out.
std::vector<SpecialNoteSection> ParseSpecialElemNotes(std::string_view bytes);

// The sections of the file at path (its GBK text decoded); none when it
// cannot be read.
std::vector<SpecialNoteSection> ReadSpecialElemNoteFile(const std::string& path);

} // namespace qv
