#pragma once
// The frames a fake controller received, named so that the tests of the
// Read and Write commands can state their order: the commands' own frames by
// what they do, the transfers' by function and address.
#include "support/FakeController.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qv::test {

inline std::string FrameName(const FakeController::Frame& f) {
    const std::vector<uint8_t>& b = f.bytes;
    char text[16];
    switch (f.Function()) {
    case 0x03:
        if (f.Address() == 0x6279) return "model";
        if (f.Address() == 0x627A) return "version";
        if (f.Address() == 0x6477) return "firmware";
        break;
    case 0x6C:
        if (b[2] == 'P' && b[3] == 'W') return "PW";
        if (b[2] == 'P' && b[3] == 'S') return "PS";
        if (b[2] == 0xFF && b[3] == 0x02) return "status";
        if (b[2] == 0xFF && b[3] == 0x04) return "flash";
        if (b[2] == 0xFF && b[3] == 0x00 && b[4] == 'S' && b[5] == 'T') return "ST";
        if (b[2] == 0xFF && b[3] == 0x00 && b[4] == 'R' && b[5] == 'U') return "RU";
        std::snprintf(text, sizeof text, "6C %02X%02X", b[2], b[3]);
        return text;
    case 0x67:
        return "open";
    case 0x68:
        return "close";
    case 0x65:
    case 0x66:
        return f.Function() == 0x65 ? "65" : "66"; // code words, wherever they go
    default:
        break;
    }
    std::snprintf(text, sizeof text, "%02X %04X", f.Function(), f.Address());
    return text;
}

// The names of the frames from index first on.
inline std::vector<std::string> FrameNames(const FakeController& fake, size_t first = 0) {
    std::vector<std::string> names;
    const auto frames = fake.Frames();
    for (size_t i = first; i < frames.size(); ++i)
        names.push_back(FrameName(frames[i]));
    return names;
}

// Whether the landmarks occur in names in this order (others may lie
// between them).
inline bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& landmarks) {
    size_t at = 0;
    for (const std::string& name : names)
        if (at < landmarks.size() && name == landmarks[at]) ++at;
    return at == landmarks.size();
}

inline size_t CountOf(const std::vector<std::string>& names, const std::string& name) {
    size_t n = 0;
    for (const std::string& each : names)
        n += each == name ? 1 : 0;
    return n;
}

inline std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

} // namespace qv::test
