/*
 * Finds, opens and configures a terminal device. ResolvePortName gives the path that
 * OpenSerialPort takes, and ApplySerialFormat works on the open descriptor: it reads the current
 * settings, lets MakeRawTermios rewrite them and puts them back. The validity check and the
 * conversion use the same baud table, so a rate missing from it is refused by both. A descriptor
 * returned by a successful open is the caller's to close.
 */
#include "portwick/SerialPortIo.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

namespace qv::linkio {

namespace {

struct BaudSpeed {
    int32_t baud;
    speed_t speed;
};

// termios takes a rate as a B constant, whose value need not be the number of bauds, hence the
// pairs. A further rate needs only a row here.
constexpr BaudSpeed kSpeeds[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool SpeedOf(int32_t baud, speed_t& speed) {
    for (const auto& entry : kSpeeds) {
        if (entry.baud == baud) {
            speed = entry.speed;
            return true;
        }
    }
    return false;
}

bool AllDigits(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text) {
        // The cast matters: isdigit is undefined for a negative char.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

} // namespace

std::string ResolvePortName(const std::string& name) {
    std::string port = name;
    static const std::string kDevicePrefix = "\\\\.\\";
    if (port.compare(0, kDevicePrefix.size(), kDevicePrefix) == 0) port.erase(0, kDevicePrefix.size());
    while (!port.empty() && std::isspace(static_cast<unsigned char>(port.back())))
        port.pop_back();
    while (!port.empty() && std::isspace(static_cast<unsigned char>(port.front())))
        port.erase(0, 1);
    if (port.empty()) return {};
    if (port.front() == '/') return port;

    // Upper and lower case both match: "com12" has the digits "12" and gives /dev/ttyS11, while
    // "COM0" and "COMx" give an empty result. "COM" alone is too short for this branch and is
    // treated as a bare name.
    if (port.size() > 3 && std::toupper(static_cast<unsigned char>(port[0])) == 'C' &&
        std::toupper(static_cast<unsigned char>(port[1])) == 'O' &&
        std::toupper(static_cast<unsigned char>(port[2])) == 'M') {
        const std::string digits = port.substr(3);
        // At most three digits, so stoi can neither throw nor overflow.
        if (!AllDigits(digits) || digits.size() > 3) return {};
        const int number = std::stoi(digits);
        if (number < 1) return {};
        return "/dev/ttyS" + std::to_string(number - 1);
    }
    // A bare name must be a direct entry of /dev, so a relative path such as "a/b" is refused.
    if (port.find('/') != std::string::npos || port == "." || port == "..") return {};
    return "/dev/" + port;
}

int OpenSerialPort(const std::string& path, int& error) {
    // O_NOCTTY keeps the port from becoming the controlling terminal of the process, and
    // O_NONBLOCK keeps open from waiting for a carrier signal.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    // Other files open just as well but cannot take the termios settings.
    if (!::isatty(fd)) {
        error = ENOTTY;
        ::close(fd);
        return -1;
    }
    // Like a port opened on the original platform, one user at a time.
    ::ioctl(fd, TIOCEXCL);
    error = 0;
    return fd;
}

bool IsValidFormat(const SerialFormat& format) {
    speed_t speed;
    return SpeedOf(format.baud, speed) && format.dataBits >= 5 && format.dataBits <= 8 &&
           format.parity >= 0 && format.parity <= 4 && format.stopBits >= 0 && format.stopBits <= 2 &&
           format.handshake >= 1 && format.handshake <= 3;
}

bool MakeRawTermios(const SerialFormat& format, termios& tio) {
    speed_t speed;
    // The speed is looked up again because IsValidFormat keeps its own to itself. On false, tio is
    // unchanged.
    if (!IsValidFormat(format) || !SpeedOf(format.baud, speed)) return false;
    ::cfmakeraw(&tio);
    // CLOCAL ignores the modem control lines; without CREAD nothing would be received.
    tio.c_cflag |= CLOCAL | CREAD;

    // The size is a field of several bits, and cfmakeraw has just set it to CS8; or-ing a smaller
    // size into it would leave eight bits.
    tio.c_cflag &= ~CSIZE;
    switch (format.dataBits) {
    case 5:
        tio.c_cflag |= CS5;
        break;
    case 6:
        tio.c_cflag |= CS6;
        break;
    case 7:
        tio.c_cflag |= CS7;
        break;
    default:
        tio.c_cflag |= CS8;
        break;
    }

    // tio still carries the port's earlier settings: a PARODD left in place would turn even
    // parity, which sets PARENB alone, into odd.
    tio.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    switch (format.parity) {
    case 1:
        tio.c_cflag |= PARENB | PARODD;
        break;
    case 2:
        tio.c_cflag |= PARENB;
        break;
    case 3:
        // With CMSPAR the parity bit is constant: PARODD makes it 1 (mark), its absence 0 (space).
        tio.c_cflag |= PARENB | CMSPAR | PARODD;
        break;
    case 4:
        tio.c_cflag |= PARENB | CMSPAR;
        break;
    default:
        break;
    }

    // Two stop bits also stand for one and a half: the line makes 1.5 of
    // them by itself with five data bits.
    if (format.stopBits == 0) {
        tio.c_cflag &= ~CSTOPB;
    } else {
        tio.c_cflag |= CSTOPB;
    }

    // Both kinds of flow control are cleared first, so handshake 2 needs no branch.
    tio.c_cflag &= ~CRTSCTS;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (format.handshake == 1) tio.c_cflag |= CRTSCTS;
    if (format.handshake == 3) tio.c_iflag |= IXON | IXOFF;

    // Reads never block in the driver; every wait is a poll with a deadline.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    return true;
}

int ApplySerialFormat(int fd, const SerialFormat& format) {
    termios tio{};
    if (::tcgetattr(fd, &tio) != 0) return errno;
    // An invalid format returns here, before the port's settings are touched.
    if (!MakeRawTermios(format, tio)) return EINVAL;
    // TCSANOW acts at once, without waiting for output still queued.
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) return errno;
    return 0;
}

} // namespace qv::linkio
