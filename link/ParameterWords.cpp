/*
 * Converts the project's parameters to the controller's byte layout and back. Each block has a
 * writer and a reader that must agree on offsets, and words in both directions go through the same
 * two high-byte-first helpers. The readers take bare pointers, so the caller must pass a buffer
 * that holds the whole area. The analogue counters can also be rebuilt from the module kinds
 * alone, without controller data.
 */
#include "link/ParameterWords.h"

#include "document/ChannelModeWord.h"
#include "platform/ByteString.h"

namespace qv {

namespace {

void ParameterWordsPutWord(uint8_t* at, int32_t value) {
    at[0] = uint8_t((value >> 8) & 0xFF);
    at[1] = uint8_t(value & 0xFF);
}

// Reads unsigned, so the result is 0 to 65535 and a negative value does not survive the round
// trip: -1 goes out as 0xFF 0xFF and comes back as 65535.
int32_t GetWord(const uint8_t* at) {
    return at[0] << 8 | at[1];
}

// The document keeps the channel modes as little-endian byte pairs; the
// controller reads them as words, so each pair goes odd byte first.
template <size_t N> void PutSwappedPairs(uint8_t* at, const std::array<uint8_t, N>& modes) {
    for (size_t i = 0; i + 1 < N; i += 2)
        ParameterWordsPutWord(at + i, ChannelModeWord(modes, i / 2));
}

template <size_t N> void GetSwappedPairs(const uint8_t* at, std::array<uint8_t, N>& modes) {
    // Undoes PutSwappedPairs: controller bytes 0x12 0x34 are stored as 0x34 0x12.
    for (size_t i = 0; i + 1 < N; i += 2) {
        modes[i] = at[i + 1];
        modes[i + 1] = at[i];
    }
}

} // namespace

std::array<uint8_t, 2 * kLatchRangeWords> LatchRangeBytes(const std::vector<std::string>& texts) {
    std::array<uint8_t, 2 * kLatchRangeWords> bytes{};
    // Stops at ten words or at the last text, whichever comes first, so surplus texts are not
    // sent.
    for (size_t i = 0; i < size_t(kLatchRangeWords) && i < texts.size(); ++i)
        ParameterWordsPutWord(&bytes[2 * i], AtoI(texts[i]));
    return bytes;
}

std::vector<std::string> LatchRangeTexts(const uint8_t* bytes) {
    std::vector<std::string> texts;
    for (int32_t i = 0; i < kLatchRangeWords; ++i)
        texts.push_back(std::to_string(GetWord(bytes + 2 * i)));
    return texts;
}

std::vector<uint8_t> ModuleListBytes(const std::vector<ExpansionModule>& modules) {
    const size_t n = modules.size();
    // Two count bytes plus n type bytes, rounded up to an even length: three modules give 2 * (6 /
    // 2) = 6 bytes, the last a zero pad.
    std::vector<uint8_t> bytes(2 * ((n + 2 + 1) / 2), 0);
    ParameterWordsPutWord(bytes.data(), int32_t(n));
    for (size_t i = 0; i < n; ++i)
        bytes[2 + i] = uint8_t(modules[i].kind & 0xFF);
    return bytes;
}

bool ParseModuleList(const uint8_t* bytes, std::vector<int32_t>& types) {
    const size_t n = size_t(GetWord(bytes));
    // Tested before the copy, so a count that is too large leaves types as it was; exactly 60
    // still passes.
    if (n > kMaxControllerModules) return false;
    types.assign(bytes + 2, bytes + 2 + n);
    return true;
}

bool IsAnalogModuleType(int32_t type) {
    return type == 6 || type == 8 || (type >= 30 && type <= 50) || type >= 200;
}

std::array<uint8_t, 2 * kAnalogBlockWords> AnalogBlockBytes(const ControllerParameters& parameters) {
    std::array<uint8_t, 2 * kAnalogBlockWords> bytes{};
    const AnalogueCounters& c = parameters.counters;
    ParameterWordsPutWord(&bytes[0], c.kvx02AdModules);
    ParameterWordsPutWord(&bytes[2], c.adModules);
    ParameterWordsPutWord(&bytes[4], c.kvx02DaChannels);
    ParameterWordsPutWord(&bytes[6], c.daChannels);
    ParameterWordsPutWord(&bytes[8], parameters.adSettingWord);
    PutSwappedPairs(&bytes[10], parameters.adChannelModes);
    // The D/A modes follow the A/D ones directly: 10 + 32 = byte 42, the start of word 21.
    PutSwappedPairs(&bytes[10 + parameters.adChannelModes.size()], parameters.daChannelModes);
    return bytes;
}

void ReadAnalogBlock(const uint8_t* bytes, ControllerParameters& parameters) {
    AnalogueCounters& c = parameters.counters;
    c.kvx02AdModules = GetWord(bytes);
    c.adModules = GetWord(bytes + 2);
    c.kvx02DaChannels = GetWord(bytes + 4);
    c.daChannels = GetWord(bytes + 6);
    parameters.adSettingWord = GetWord(bytes + 8);
    GetSwappedPairs(bytes + 10, parameters.adChannelModes);
    GetSwappedPairs(bytes + 10 + parameters.adChannelModes.size(), parameters.daChannelModes);
}

AnalogueCounters CountAnalogChannels(const std::vector<ExpansionModule>& modules) {
    AnalogueCounters c;
    for (const ExpansionModule& m : modules) {
        const int32_t t = m.kind;
        if (t == 6) c.kvx02AdModules += 1;
        if (t == 8) c.kvx02DaChannels += 2;
        // Kinds 40 and 240 match here and in the D/A line below, so each adds one A/D module and
        // two D/A channels.
        if ((t >= 30 && t <= 33) || (t >= 200 && t <= 204) || t == 40 || t == 240) c.adModules += 1;
        if (t == 34) c.adModules += 2;
        if (t == 40 || t == 240 || t == 50 || t == 220) c.daChannels += 2;
    }
    return c;
}

} // namespace qv
