#pragma once
// Expected device lists for the device collection tests.
#include "platform/ByteString.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv::test {

using Devices = std::vector<std::string>;

// The two lists of a collection: devices the operands name, and the further
// devices they occupy.
struct Collected {
    Devices used, covered;
};

// The devices from first to last of one letter as the lists write them (X
// and Y in octal with three digits), in the lists' byte-wise order.
inline Devices Range(char letter, int first, int last) {
    Devices out;
    for (int n = first; n <= last; ++n)
        out.push_back(letter == 'X' || letter == 'Y' ? Format("%c%.3o", letter, unsigned(n))
                                                     : Format("%c%d", letter, n));
    std::sort(out.begin(), out.end());
    return out;
}

inline Devices Join(std::initializer_list<Devices> parts) {
    Devices all;
    for (const Devices& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace qv::test
