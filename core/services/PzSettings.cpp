#include "core/services/PzSettings.h"

#include "platform/BinaryIO.h"
#include "platform/File.h"

#include <cmath>
#include <cstring>

namespace qv {

namespace {

void PutFloat(std::string& out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    AppendInt32(out, int32_t(bits));
}

uint32_t GetUInt32(const std::string& bytes, size_t offset) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | uint8_t(bytes[offset + size_t(i)]);
    return u;
}

float SaneZoom(float zoom) {
    return std::isfinite(zoom) && zoom >= kMinZoom && zoom <= kMaxZoom ? zoom : 1.0f;
}

} // namespace

bool ReadPzFile(const std::string& path, PzSettings& settings) {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return false;
    // Only the first 28 bytes count; a longer file is read no further.
    std::string bytes(kPzFileSize, '\0');
    bytes.resize(file.Read(bytes.data(), uint32_t(kPzFileSize)));
    const PzSettings defaults;
    int32_t* ints[] = {&settings.comPort, &settings.baudIndex, &settings.dataBitsIndex, &settings.parityIndex,
                       &settings.stopBitsIndex};
    const int32_t intDefaults[] = {defaults.comPort, defaults.baudIndex, defaults.dataBitsIndex,
                                   defaults.parityIndex, defaults.stopBitsIndex};
    const int32_t lowest[] = {-1, 0, 0, 0, 0};
    const int32_t highest[] = {kMaxPzComPort, 4, 1, 2, 1};
    size_t offset = 0;
    for (size_t i = 0; i < 5; ++i, offset += 4) {
        const int32_t value = offset + 4 <= bytes.size() ? int32_t(GetUInt32(bytes, offset)) : intDefaults[i];
        *ints[i] = value >= lowest[i] && value <= highest[i] ? value : intDefaults[i];
    }
    float* zooms[] = {&settings.ladderZoom, &settings.sfcZoom};
    for (float* zoom : zooms) {
        float value = 1.0f;
        if (offset + 4 <= bytes.size()) {
            const uint32_t bits = GetUInt32(bytes, offset);
            std::memcpy(&value, &bits, sizeof value);
        }
        *zoom = SaneZoom(value);
        offset += 4;
    }
    return true;
}

bool WritePzFile(const std::string& path, const PzSettings& settings) {
    std::string bytes;
    bytes.reserve(kPzFileSize);
    for (int32_t value : {settings.comPort, settings.baudIndex, settings.dataBitsIndex, settings.parityIndex,
                          settings.stopBitsIndex})
        AppendInt32(bytes, value);
    PutFloat(bytes, settings.ladderZoom);
    PutFloat(bytes, settings.sfcZoom);
    return WriteFileAtomically(path, bytes);
}

int32_t ZoomComboItem(float zoom) {
    return int32_t(std::trunc((double(zoom) - 0.5) * 10.0 + 0.5));
}

float ZoomOfComboItem(int32_t item) {
    return float(item) * 0.1f + 0.5f;
}

PzSettings& Pz() {
    static PzSettings settings;
    return settings;
}

} // namespace qv
