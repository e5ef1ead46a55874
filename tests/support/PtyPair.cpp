/*
 * Opens a pseudo-terminal pair, makes it raw and moves test bytes through the master end. The
 * slave end stays open here for the object's life and serves to read back the line settings. If
 * opening fails, both descriptors stay -1 and the path stays empty.
 */
#include "support/PtyPair.h"

#include "support/FdIo.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace qv::test {

PtyPair::PtyPair() {
    int master = -1;
    int slave = -1;
    char name[256] = {};
    if (::openpty(&master, &slave, name, nullptr, nullptr) != 0) return;
    termios tio{};
    if (::tcgetattr(slave, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(slave, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    // The members are set only once the pair is open, so Ok() is true from here until CloseMaster.
    m_master = master;
    m_slave = slave;
    m_slavePath = name;
}

PtyPair::~PtyPair() {
    CloseMaster();
    if (m_slave >= 0) ::close(m_slave);
}

void PtyPair::CloseMaster() {
    if (m_master < 0) return;
    ::close(m_master);
    m_master = -1;
}

PtyPair::LineFormat PtyPair::CurrentLineFormat() const {
    LineFormat format;
    termios tio{};
    // With no readable port the defaults are returned: rate 0 and one stop bit.
    if (m_slave < 0 || ::tcgetattr(m_slave, &tio) != 0) return format;
    // The B constants are codes for termios and need not equal the rate in figures, so a table
    // translates them. A speed missing from it leaves baud at 0.
    static const struct {
        speed_t speed;
        uint32_t baud;
    } kRates[] = {{B1200, 1200},   {B2400, 2400},   {B4800, 4800},     {B9600, 9600},    {B19200, 19200},
                  {B38400, 38400}, {B57600, 57600}, {B115200, 115200}, {B230400, 230400}};
    const speed_t speed = ::cfgetospeed(&tio);
    for (const auto& rate : kRates)
        if (rate.speed == speed) format.baud = rate.baud;
    format.stopBits = (tio.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return format;
}

bool PtyPair::Send(const std::vector<uint8_t>& bytes) {
    return SendAllFd(m_master, false, bytes, 2000);
}

std::vector<uint8_t> PtyPair::Receive(size_t count, int timeoutMs) {
    return ReceiveFd(m_master, false, count, timeoutMs);
}

} // namespace qv::test
