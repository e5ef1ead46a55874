#pragma once
// The project's parameters as the controller keeps them: the ten latch-range
// words, the expansion-module list (a count word, then one type byte per
// module, two to a word) and the 24-word analogue block. Words travel high
// byte first.
#include "core/controller/ExpansionModule.h"
#include "document/ControllerParameters.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kLatchRangeWords = 10;
// The module list's area holds 32 words: the count and 62 type bytes; the
// controller takes at most 60 modules.
inline constexpr int32_t kModuleListWords = 32;
inline constexpr size_t kMaxControllerModules = 60;
inline constexpr int32_t kAnalogBlockWords = 24;

// Each latch text's decimal value as a word; a missing text gives 0.
std::array<uint8_t, 2 * kLatchRangeWords> LatchRangeBytes(const std::vector<std::string>& texts);
// The ten words as decimal texts.
std::vector<std::string> LatchRangeTexts(const uint8_t* bytes);

// [count high, count low, type 1, ..., type n], padded to whole words. The
// caller keeps the list within kMaxControllerModules.
std::vector<uint8_t> ModuleListBytes(const std::vector<ExpansionModule>& modules);
// The module types of the area read back; false when its count is above
// kMaxControllerModules.
bool ParseModuleList(const uint8_t* bytes, std::vector<int32_t>& types);
// Kinds of analogue modules: 6, 8, 30-50 and from 200.
bool IsAnalogModuleType(int32_t type);

// Words 0-3: the analogue counters of D8256 to D8259; word 4: the A/D setting
// word; words 5-20 and 21-23: the A/D and D/A channel modes, each byte pair
// sent odd byte first.
std::array<uint8_t, 2 * kAnalogBlockWords> AnalogBlockBytes(const ControllerParameters& parameters);
void ReadAnalogBlock(const uint8_t* bytes, ControllerParameters& parameters);

// The counters recounted from the module kinds of the chain.
AnalogueCounters CountAnalogChannels(const std::vector<ExpansionModule>& modules);

} // namespace qv
