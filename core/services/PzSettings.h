#pragma once
// The seven process-wide settings of PZ.DAT: the serial link's choices of the
// connect dialog and the zoom factors of the ladder and SFC editors. The file
// is exactly 28 bytes, seven little-endian 4-byte values in this order, no
// header. The application reads it at start-up and writes it when the main
// frame goes; the connect dialog and the editors read and set the values.
#include <cstdint>
#include <string>

namespace qv {

struct PzSettings {
    int32_t comPort = 0;       // COM number minus 1; -1 is the TCP/IP link
    int32_t baudIndex = 1;     // 0 9600, 1 19200, 2 38400, 3 57600, 4 the next
    int32_t dataBitsIndex = 1; // 0 seven, 1 eight data bits
    int32_t parityIndex = 2;   // 0 even, 1 odd, 2 none
    int32_t stopBitsIndex = 1; // 0 one, 1 two stop bits
    float ladderZoom = 1.0f;
    float sfcZoom = 1.0f;

    bool operator==(const PzSettings&) const = default;
};

// The largest port index: COM100000, the largest COM number a port entry of
// the connect dialog carries.
inline constexpr int32_t kMaxPzComPort = 99'999;

inline constexpr size_t kPzFileSize = 28;
inline constexpr const char* kPzFileName = "PZ.DAT";

// The zoom factors a zoom combo box offers: 0.5 to 2.0 in steps of 0.1.
inline constexpr float kMinZoom = 0.5f;
inline constexpr float kMaxZoom = 2.0f;

// Reads the file into settings. A missing file keeps settings as they are
// and returns false; a short file sets every value from the first missing
// one on to its default. A value outside its range (the port index outside
// -1 .. kMaxPzComPort, an index outside the choices listed above, a zoom
// factor that is not a finite number inside 0.5-2.0) reads as its default,
// so that a damaged file never reaches the dialogs' and editors' arithmetic.
bool ReadPzFile(const std::string& path, PzSettings& settings);
// Writes the 28 bytes through a temporary file that replaces the old one, so
// a failed write keeps the old file whole; false with the reason in error.
bool WritePzFile(const std::string& path, const PzSettings& settings, std::string* error = nullptr);

// The item of a zoom combo box (0 = 50% ... 15 = 200%) for a zoom factor.
int32_t ZoomComboItem(float zoom);
// The zoom factor of a combo box item.
float ZoomOfComboItem(int32_t item);

// The settings in force for this process.
PzSettings& Pz();

} // namespace qv
