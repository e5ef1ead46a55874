#pragma once
// How the controller's words become the bytes of the memory map: the
// program count, the protection bytes of a program record, the module
// field, the analogue block's byte order, the I/O-end words and the bounds
// of the program and comment areas.
#include <array>
#include <cstddef>
#include <cstdint>

namespace qv {

// Where the program code starts in the map.
inline constexpr size_t kMemoryMapCodeOffset = 10000;
inline constexpr int32_t kMemoryMapModuleField = 60;

struct MemoryMapProgramCount {
    int32_t programs = 0;
    // Nonzero: the message that refuses the word; no program is read.
    int32_t refusal = 0;
};
// The count word at 0xF080: 0 is a controller without programs; any other
// word is read as the program read reads it, and more than eight programs
// are refused (61496).
MemoryMapProgramCount DecodeMemoryMapProgramCount(uint16_t word);

// The 6 bytes after a program's size word: protection flag, kind and the
// identification code (4 bytes, zeros for an unprotected program), from the
// 32 bytes of its record.
std::array<uint8_t, 6> ProgramProtectionBytes(const uint8_t* record);

// Module kinds that make a module list analogue.
bool IsAnalogueModuleKind(int32_t kind);

// The module field from the 64 data bytes at 0xF0B0: the count word and
// then the kind bytes that follow it, in a zero-filled 60-byte field; a
// count above 60 counts as 0. analogue: whether a listed kind is analogue.
struct ModuleField {
    std::array<uint8_t, 2 + kMemoryMapModuleField> bytes{};
    bool analogue = false;
};
ModuleField DecodeModuleField(const uint8_t* data);

// The 48 data bytes of the 24 registers at 0x6378: registers 0-4 as
// received, 5-23 with their two bytes swapped.
std::array<uint8_t, 48> ArrangeAnalogueBlock(const uint8_t* data);

// Whether the controller has the I/O-end registers at 0x62E6.
bool HasIoEndRegisters(int32_t modelFamily, int32_t version);

// The program read's address 0x8000 + offsetWords must stay in the program
// area with words more words (up to 0xFFFF).
bool ProgramFitsArea(int32_t offsetWords, int32_t words);

// The first word of the comment area of w words at the top of the program
// area of capacity words, or -1 when the area is larger than the capacity
// or would leave the program area.
int32_t CommentAreaStart(int32_t capacity, int32_t areaWords);

// A comment count read for the family (0xFFFF is "none" on families 2-5).
int32_t MemoryMapCommentCount(uint16_t word, int32_t modelFamily);
// The element-memory table count: above 4 counts as 0.
int32_t MemoryMapTableCount(uint16_t word);

} // namespace qv
