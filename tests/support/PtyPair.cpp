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

bool PtyPair::Send(const std::vector<uint8_t>& bytes) {
    return SendAllFd(m_master, false, bytes, 2000);
}

std::vector<uint8_t> PtyPair::Receive(size_t count, int timeoutMs) {
    return ReceiveFd(m_master, false, count, timeoutMs);
}

} // namespace qv::test
