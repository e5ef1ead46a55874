#pragma once
// The pseudo-random bytes of the transfer mask: one generator per thread,
// seeded from the system's random device, so calls need no lock.
#include <cstdint>

namespace qv::vorbix {

uint8_t RandomByte();

} // namespace qv::vorbix
