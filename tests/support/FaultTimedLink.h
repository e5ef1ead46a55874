#pragma once
// A link for the tests that make the fake controller withhold replies: an
// exchange whose reply the fake will not give in time (a fault that withholds
// or cuts it, another station, a line it does not hear, a long delay) waits
// the reply time-out the test set, which is what the test exercises; every
// other exchange waits for its reply as long as the guard, so that on a busy
// machine no reply that comes is taken for a time-out. After a time-out the
// quiet line the link awaits keeps the test's time-out, so that the line
// settles as fast as the test expects; the reply that follows is waited for
// as any other. It counts the time-outs, for a test that checks a failure
// ends a command after one. Header-only, like FakeLinkRig.
#include "link/CPlcLink.h"
#include "link/LinkMutex.h"
#include "support/FakeController.h"
#include "support/WaitGuard.h"

#include <cerrno>
#include <mutex>

namespace qv::test {

class FaultTimedLink : public CPlcLink {
public:
    FaultTimedLink(const LinkSettings* settings, FakeController& fake) : CPlcLink(settings), m_fake(fake) {}

    using CPlcLink::InitComm;
    int32_t InitComm(const std::string& port, uint32_t baud, uint8_t dataBits, uint8_t parity, float stopBits,
                     uint32_t timeoutMs, uint32_t inQueue, uint32_t outQueue) override {
        m_testTimeoutMs = timeoutMs;
        return CPlcLink::InitComm(port, baud, dataBits, parity, stopBits, timeoutMs, inQueue, outQueue);
    }
    int32_t SetupReadTimer(int32_t baud, int32_t timeoutMs) override {
        std::lock_guard line(qv::LinkMutex());
        if (timeoutMs >= 0) m_testTimeoutMs = uint32_t(timeoutMs);
        return CPlcLink::SetupReadTimer(baud, timeoutMs);
    }

    ErrType CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                        uint32_t replyLength) override {
        std::lock_guard line(qv::LinkMutex());
        Settle();
        const uint32_t wait = WaitFor(request, requestLength, FramesOf(request, requestLength), false);
        CPlcLink::SetupReadTimer(0, int32_t(wait));
        const ErrType result = CPlcLink::CommandSend(request, requestLength, reply, replyLength);
        CPlcLink::SetupReadTimer(0, int32_t(m_testTimeoutMs));
        Note(result == eErrTimeout);
        return result;
    }
    // A raw frame's reply is read by the next ReadRaw.
    int32_t WriteRaw(const uint8_t* frame, int32_t length, uint32_t* written = nullptr,
                     OVERLAPPED* overlapped = nullptr, uint32_t timeoutMs = kLinkTimeout) override {
        std::lock_guard line(qv::LinkMutex());
        Settle();
        // The raw read takes only a reply of the length it asks for.
        m_rawWait = WaitFor(frame, uint32_t(length > 0 ? length : 0), 1, true);
        return CPlcLink::WriteRaw(frame, length, written, overlapped, timeoutMs);
    }
    int32_t ReadRaw(uint8_t* buffer, int32_t length, uint32_t* read = nullptr, OVERLAPPED* overlapped = nullptr,
                    uint32_t timeoutMs = kLinkTimeout) override {
        std::lock_guard line(qv::LinkMutex());
        const int32_t result =
            CPlcLink::ReadRaw(buffer, length, read, overlapped, timeoutMs == kLinkTimeout ? m_rawWait : timeoutMs);
        Note(result == ETIMEDOUT);
        return result;
    }

    // Exchanges and raw reads that ended at their time-out so far.
    size_t TimeOuts() const {
        std::lock_guard line(qv::LinkMutex());
        return m_timeOuts;
    }

private:
    // After a time-out, waits for the quiet line under the test's time-out
    // (the timer holds it between exchanges); when the line did not settle,
    // the exchange keeps that time-out too and fails as the link makes it.
    void Settle() {
        if (m_overdue && SettleLine() == 0) m_overdue = false;
    }
    uint32_t WaitFor(const uint8_t* request, uint32_t length, size_t frames, bool fullLength) const {
        if (m_overdue || request == nullptr || length < 2) return m_testTimeoutMs;
        return m_fake.RepliesWithin(frames, request[0], request[1], m_testTimeoutMs, fullLength)
                   ? uint32_t(kWaitGuardMs)
                   : m_testTimeoutMs;
    }
    void Note(bool timedOut) {
        m_overdue = timedOut;
        if (timedOut) ++m_timeOuts;
    }
    // The frames an exchange puts on the line: one, or in ASCII form the
    // chunks the link cuts a long read or write into (as CPlcLink does).
    size_t FramesOf(const uint8_t* request, uint32_t length) const {
        if (!AsciiMode() || request == nullptr || length < 6 || (request[0] == 0x01 && request[1] == 0x3A))
            return 1;
        const uint8_t function = request[1];
        const uint32_t limit = uint32_t(AsciiLimit());
        const uint32_t count = uint32_t(request[4]) << 8 | request[5];
        const bool coils = function == 0x01 || function == 0x0F;
        if (function == 0x01 || function == 0x03 || function == 0x66 || function == 0x6B) {
            const uint32_t m = limit - 13;
            size_t chunks = 0;
            for (uint32_t remaining = count; remaining > 0; ++chunks) {
                const uint32_t items = coils ? ((remaining / 8) * 2 > m ? 8 * (m / 2) : remaining)
                                             : (2 * remaining > m ? m / 2 : remaining);
                remaining -= items;
            }
            return chunks > 0 ? chunks : 1;
        }
        if (2 * length + 1 <= limit) return 1;
        if (function != 0x0F && function != 0x10 && function != 0x65 && function != 0x6A) return 1;
        const uint32_t perChunk = coils ? 8 * ((limit - 19) / 2) : (limit - 19) / 4;
        return perChunk > 0 && count > 0 ? (count + perChunk - 1) / perChunk : 1;
    }

    FakeController& m_fake;
    uint32_t m_testTimeoutMs = 300;
    uint32_t m_rawWait = 300;
    bool m_overdue = false;
    size_t m_timeOuts = 0;
};

} // namespace qv::test
