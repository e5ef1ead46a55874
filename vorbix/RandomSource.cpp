/*
 * Hands out the low eight bits of successive Mersenne Twister outputs.
 */
#include "vorbix/RandomSource.h"

#include <random>

namespace qv::vorbix {

uint8_t RandomByte() {
    thread_local std::mt19937 engine{std::random_device{}()};
    return uint8_t(engine() & 0xFF);
}

} // namespace qv::vorbix
