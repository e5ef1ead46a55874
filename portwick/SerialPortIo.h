#pragma once
// Serial ports over POSIX termios: port names, opening and the line format.
#include <termios.h>

#include <cstdint>
#include <string>

namespace qv::linkio {

// The device path for a port name: "\\.\" in front is dropped; "COMn" is the
// n-th standard serial port /dev/ttyS(n-1); a bare name ("ttyUSB0") lies in
// /dev; a path is taken as it is. Empty when the name cannot be a port.
std::string ResolvePortName(const std::string& name);

// Opens the terminal device non-blocking and for this process alone. Returns
// the descriptor, or -1 with error set.
int OpenSerialPort(const std::string& path, int& error);

struct SerialFormat {
    int32_t baud = 9600;
    int32_t dataBits = 8;
    int32_t parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int32_t stopBits = 0;  // 0 one, 1 one and a half, 2 two
    int32_t handshake = 2; // 1 RTS/CTS, 2 none, 3 XON/XOFF
};

// Whether each value of the format is one the port can take.
bool IsValidFormat(const SerialFormat& format);

// Turns the settings in tio into raw mode with the format; false when the
// format is not valid.
bool MakeRawTermios(const SerialFormat& format, termios& tio);

// Puts the port in raw mode with the format. Returns 0 or an errno value.
int ApplySerialFormat(int fd, const SerialFormat& format);

} // namespace qv::linkio
