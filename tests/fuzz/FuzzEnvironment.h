#pragma once
// What the readers need around them in a fuzz run: the hooks the program
// installs at start-up, the stand-in conversion library, message boxes that
// answer at once, numbered texts, a fixed model, and a private folder for
// readers that take a path.
#include <cstddef>
#include <cstdint>
#include <string>

namespace qv::fuzz {

// Sets the environment up on first use; later calls only reset the message
// boxes and the model.
void PrepareFuzzEnvironment();

// The bytes written as the whole of a file named 'name' in the run's
// private folder; its path.
std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size);

// A 32-bit little-endian value from up to four bytes at data; missing bytes
// count as 0.
uint32_t FuzzWord(const uint8_t* data, size_t size, size_t offset);

} // namespace qv::fuzz
