#pragma once
// A pseudo-terminal standing in for a serial port: the code under test opens
// SlavePath() as its port; the test talks through the master side. Both sides
// are raw (no echo, no line editing). Closing the master makes the port
// vanish, as when a USB adapter is unplugged.
#include "support/ByteChannel.h"

#include <cstdint>
#include <string>

namespace qv::test {

class PtyPair : public ByteChannel {
public:
    PtyPair();
    ~PtyPair() override;
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;

    bool Ok() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }
    int MasterFd() const { return m_master; }
    // The test's own handle on the port, to look at its line settings.
    int SlaveFd() const { return m_slave; }
    void CloseMaster();

    // The rate (0 for one not listed) and stop bits set on the port, as the
    // code under test last set them (the settings belong to the terminal,
    // not to one handle). A pseudo-terminal keeps no parity and always
    // reports 8 data bits, so those cannot be read here.
    struct LineFormat {
        uint32_t baud = 0;
        int stopBits = 1;
        friend bool operator==(const LineFormat&, const LineFormat&) = default;
    };
    LineFormat CurrentLineFormat() const;

    bool WaitConnected(int /*timeoutMs*/) override { return Ok(); }
    bool Send(const std::vector<uint8_t>& bytes) override;
    std::vector<uint8_t> Receive(size_t count, int timeoutMs) override;
    void CloseLink() override { CloseMaster(); }

private:
    int m_master = -1;
    // Held open so the master keeps working while the code under test
    // closes and reopens the port.
    int m_slave = -1;
    std::string m_slavePath;
};

} // namespace qv::test
