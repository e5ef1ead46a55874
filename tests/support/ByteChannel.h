#pragma once
// The far end of a link under test, as a peer sees it: the master side of a
// pseudo-terminal or the accepted client of a loopback TCP server. Every wait
// is bounded by the time-out given.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::test {

class ByteChannel {
public:
    virtual ~ByteChannel() = default;

    // Ready to talk (on TCP: one client accepted) within timeoutMs.
    virtual bool WaitConnected(int timeoutMs) = 0;
    // Sends all bytes; false when the link is gone.
    virtual bool Send(const std::vector<uint8_t>& bytes) = 0;
    // Reads until count bytes have arrived or timeoutMs has passed; returns
    // what arrived (fewer bytes on time-out or when the link ended).
    virtual std::vector<uint8_t> Receive(size_t count, int timeoutMs) = 0;
    // Ends the link from this side: the port vanishes, or the peer hangs up.
    virtual void CloseLink() = 0;
};

} // namespace qv::test
