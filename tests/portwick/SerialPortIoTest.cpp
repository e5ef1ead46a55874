// The library's own serial-port helpers, compiled into this test program
// (the library exports only CSerial): port names and line settings.
#include "portwick/SerialPortIo.h"

#include <gtest/gtest.h>

namespace qv::linkio {
namespace {

TEST(SerialPortIo, PortNamesBecomeDevicePaths) {
    const std::pair<const char*, const char*> cases[] = {
        {"COM1", "/dev/ttyS0"},
        {"COM3", "/dev/ttyS2"},
        {"\\\\.\\COM13", "/dev/ttyS12"},
        {"com2", "/dev/ttyS1"},
        {"/dev/ttyUSB0", "/dev/ttyUSB0"},
        {"\\\\.\\/dev/ttyUSB1", "/dev/ttyUSB1"},
        {"ttyACM0", "/dev/ttyACM0"},
        {" COM4 ", "/dev/ttyS3"},
        {"", ""},
        {"\\\\.\\", ""},
        {"COM0", ""},
        {"COM", "/dev/COM"},
        {"COM1A", ""},
        {"COM12345", ""},
        {"..", ""},
        {"usb/tty0", ""},
    };
    for (const auto& [name, path] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(path, ResolvePortName(name));
    }
}

TEST(SerialPortIo, LineSettingsOfEachFormat) {
    struct Case {
        SerialFormat format;
        speed_t speed;
        tcflag_t size;
        tcflag_t parityBits; // of PARENB, PARODD, CMSPAR
        bool twoStops;
    };
    // The third value picks parity: 0 none, 1 odd, 2 even, 3 mark, 4 space; the last two add
    // CMSPAR, with PARODD telling mark from space. The fourth picks stop bits: 0 leaves CSTOPB
    // clear, 2 sets it, and so does 1 in the 5-bit case.
    const Case cases[] = {
        {{19200, 8, 0, 2, 2}, B19200, CS8, 0, true},
        {{9600, 8, 2, 0, 2}, B9600, CS8, PARENB, false},
        {{38400, 8, 1, 0, 2}, B38400, CS8, PARENB | PARODD, false},
        {{57600, 7, 2, 0, 2}, B57600, CS7, PARENB, false},
        {{115200, 7, 0, 2, 2}, B115200, CS7, 0, true},
        {{1200, 5, 3, 1, 2}, B1200, CS5, PARENB | PARODD | CMSPAR, true},
        {{2400, 6, 4, 0, 2}, B2400, CS6, PARENB | CMSPAR, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format.baud);
        termios tio{};
        // Set beforehand so that the zero checks below prove these flags are cleared, which an
        // all-zero struct could not show.
        tio.c_lflag = ECHO | ICANON;
        tio.c_iflag = ICRNL | IXON;
        ASSERT_TRUE(MakeRawTermios(c.format, tio));
        EXPECT_EQ(c.speed, cfgetospeed(&tio));
        EXPECT_EQ(c.speed, cfgetispeed(&tio));
        EXPECT_EQ(c.size, tio.c_cflag & CSIZE);
        EXPECT_EQ(c.parityBits, tio.c_cflag & (PARENB | PARODD | CMSPAR));
        EXPECT_EQ(c.twoStops, (tio.c_cflag & CSTOPB) != 0);
        EXPECT_EQ(CLOCAL | CREAD, tio.c_cflag & (CLOCAL | CREAD));
        EXPECT_EQ(0u, tio.c_lflag & (ECHO | ICANON));
        EXPECT_EQ(0u, tio.c_iflag & (ICRNL | IXON | IXOFF));
        EXPECT_EQ(0u, tio.c_cflag & CRTSCTS);
        // With VMIN at 0 a read need not wait for a first byte.
        EXPECT_EQ(0, tio.c_cc[VMIN]);
    }
}

TEST(SerialPortIo, InvalidFormatsAreRefused) {
    // Each entry spoils one value of an otherwise accepted format, so a refusal points to that
    // value's own check.
    const SerialFormat cases[] = {
        {14400, 8, 0, 0, 2}, {9600, 4, 0, 0, 2}, {9600, 9, 0, 0, 2},  {9600, 8, 5, 0, 2},
        {9600, 8, -1, 0, 2}, {9600, 8, 0, 3, 2}, {9600, 8, 0, -1, 2}, {9600, 8, 0, 0, 0},
    };
    for (const SerialFormat& format : cases) {
        termios tio{};
        EXPECT_FALSE(MakeRawTermios(format, tio));
    }
}

} // namespace
} // namespace qv::linkio
