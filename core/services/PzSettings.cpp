/*
 * Converts the settings between memory and a fixed byte image: five integers, then two floats
 * carried as their 32-bit patterns. Reading checks each field on its own, so one bad value costs
 * only that field. The reader's pointer, default and range arrays and the writer's list share one
 * field order and must change together.
 */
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

float SaneZoom(float zoom) {
    return std::isfinite(zoom) && zoom >= kMinZoom && zoom <= kMaxZoom ? zoom : 1.0f;
}

} // namespace

bool ReadPzFile(const std::string& path, PzSettings& settings) {
    CFile file;
    if (!file.Open(path, CFile::modeRead)) return false;
    // Only the first 28 bytes count; a longer file is read no further.
    std::string bytes(kPzFileSize, '\0');
    // Shrinking to the count actually read lets the offset checks below notice a short file: with
    // 10 bytes, offsets 0 and 4 are read and everything from offset 8 on takes its default.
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
        const int32_t value = offset + 4 <= bytes.size() ? Int32At(bytes.data() + offset) : intDefaults[i];
        *ints[i] = value >= lowest[i] && value <= highest[i] ? value : intDefaults[i];
    }
    float* zooms[] = {&settings.ladderZoom, &settings.sfcZoom};
    for (float* zoom : zooms) {
        float value = 1.0f;
        if (offset + 4 <= bytes.size()) {
            const auto bits = uint32_t(Int32At(bytes.data() + offset));
            std::memcpy(&value, &bits, sizeof value);
        }
        *zoom = SaneZoom(value);
        offset += 4;
    }
    return true;
}

bool WritePzFile(const std::string& path, const PzSettings& settings, std::string* error) {
    std::string bytes;
    bytes.reserve(kPzFileSize);
    for (int32_t value : {settings.comPort, settings.baudIndex, settings.dataBitsIndex, settings.parityIndex,
                          settings.stopBitsIndex})
        AppendInt32(bytes, value);
    PutFloat(bytes, settings.ladderZoom);
    PutFloat(bytes, settings.sfcZoom);
    return WriteFileAtomically(path, bytes, error);
}

int32_t ZoomComboItem(float zoom) {
    // Adding 0.5 turns the truncation into rounding. 0.7f is stored slightly below 0.7, so the
    // product is about 1.9999999; with the half added it truncates to item 2 instead of 1.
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
