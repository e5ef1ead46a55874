// Moving bytes over the open link: the request/reply exchange with its reply
// check, raw reads and writes, and discarding what is pending.
#include "portwick/CSerial.h"

#include "core/file/Crc16.h"
#include "portwick/LinkIo.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using linkio::IoResult;
using linkio::IoStatus;

// The characters of the longest reply (256 bytes in ASCII form): a late one
// may still be arriving when the line would otherwise count as quiet.
constexpr size_t kLongestReplyChars = 513;

} // namespace

ErrType CSerial::CommandSend(const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                             uint32_t replyLength) {
    return Exchange(Via::Any, request, requestLength, reply, replyLength);
}

int32_t CSerial::CheckReply(const uint8_t* reply, uint32_t length) {
    if (reply == nullptr || length < 2) return 0;
    const uint16_t crc = Crc16Modbus(length - 2, reply);
    return reply[length - 2] == (crc & 0xFF) && reply[length - 1] == (crc >> 8) ? 1 : 0;
}

ErrType CSerial::Exchange(Via via, const uint8_t* request, uint32_t requestLength, uint8_t* reply,
                          uint32_t replyLength) {
    Lock lock(m_mutex);
    const int fd = ActiveFd(via);
    if (fd < 0) {
        Fail(ENOTCONN);
        return eErrNotOpen;
    }
    if (request == nullptr || requestLength == 0 || reply == nullptr || replyLength == 0) {
        Fail(EINVAL);
        return eErrArgument;
    }
    const bool socket = fd == m_socket;

    // Bytes left over from an earlier exchange (a reply that came too late)
    // must not be taken for this reply.
    if (const int32_t settled = SettleFd(fd, socket); settled != 0)
        return settled == ETIMEDOUT ? eErrTimeout : eErrComm;

    const IoResult sent =
        linkio::WriteAll(fd, socket, request, requestLength,
                         linkio::DeadlineAfter(uint64_t{m_timeoutMs} + TransmitTimeMs(requestLength)));
    if (sent.status == IoStatus::Lost) {
        LinkLost(sent.error);
        return eErrComm;
    }
    if (sent.status != IoStatus::Done) {
        Fail(sent.error);
        return eErrComm;
    }

    // The request may still be on its way out of the driver; the reply
    // time-out starts once both could have crossed the line.
    const auto deadline =
        linkio::DeadlineAfter(uint64_t{m_timeoutMs} + TransmitTimeMs(size_t{requestLength} + replyLength));
    const auto gap = std::chrono::milliseconds(GapMs());
    // A controller that refuses a request answers with its function code
    // with bit 7 set and one exception code: 5 bytes, whatever length the
    // request's own reply has. Such a reply is taken whole as soon as it is
    // in, and handed over cut to the caller's length when that is shorter,
    // so that the caller sees the refusal rather than a CRC error.
    constexpr uint32_t kExceptionLength = 5;
    uint8_t shortBuffer[kExceptionLength] = {};
    uint8_t* const target = replyLength < kExceptionLength ? shortBuffer : reply;
    uint32_t expected = replyLength;
    auto accept = [&](uint32_t length) {
        if (CheckReply(target, length) == 0) return false;
        if (target != reply) std::memcpy(reply, target, std::min(length, replyLength));
        Fail(0);
        return true;
    };
    uint32_t got = 0;
    uint32_t checked = 0;
    while (got < expected) {
        const auto now = linkio::Clock::now();
        if (now >= deadline) break;
        // After a piece of a reply, wait only for the gap, then see whether
        // what came is a whole (shorter) reply.
        const auto waitUntil = got > checked ? std::min(deadline, now + gap) : deadline;
        const IoResult r = linkio::ReadSome(fd, socket, target + got, expected - got, waitUntil);
        if (r.status == IoStatus::Done) {
            got += static_cast<uint32_t>(r.count);
            if (got >= 2 && (target[1] & 0x80) != 0 && got <= kExceptionLength) expected = kExceptionLength;
            continue;
        }
        if (r.status == IoStatus::Lost) {
            LinkLost(r.error);
            return eErrComm;
        }
        if (r.status == IoStatus::Failed) {
            Fail(r.error);
            return eErrComm;
        }
        if (got > checked) {
            checked = got;
            if (accept(got)) return eErrNone;
        }
    }
    if (got == expected) {
        if (accept(got)) return eErrNone;
        Fail(EBADMSG);
        return eErrCrc;
    }
    m_replyOverdue = true;
    m_overdueSince = linkio::Clock::now();
    Fail(ETIMEDOUT);
    return eErrTimeout;
}

int32_t CSerial::SettleLine() {
    Lock lock(m_mutex);
    const int fd = ActiveFd(Via::Any);
    if (fd < 0) return Fail(ENOTCONN);
    return SettleFd(fd, fd == m_socket);
}

void CSerial::NoteReplyOverdue() {
    Lock lock(m_mutex);
    if (ActiveFd(Via::Any) < 0) return;
    m_replyOverdue = true;
    m_overdueSince = linkio::Clock::now();
}

int32_t CSerial::SettleFd(int fd, bool socket) {
    if (m_replyOverdue) {
        const auto quiet = std::chrono::milliseconds(m_timeoutMs);
        const auto giveUp =
            linkio::Clock::now() + 2 * quiet + std::chrono::milliseconds(TransmitTimeMs(kLongestReplyChars));
        // Bytes already waiting may have come a moment ago: the first read
        // takes them and the quiet time counts from then.
        auto heard = m_overdueSince;
        uint8_t sink[512];
        for (;;) {
            const auto quietEnd = heard + quiet;
            const IoResult r = linkio::ReadSome(fd, socket, sink, sizeof sink, std::min(quietEnd, giveUp));
            const auto now = linkio::Clock::now();
            if (r.status == IoStatus::Done) {
                heard = now;
                if (now < giveUp) continue;
            } else if (r.status == IoStatus::TimedOut) {
                if (now >= quietEnd) break;
            } else {
                if (r.status == IoStatus::Lost) LinkLost(r.error);
                return Fail(r.error);
            }
            // The line keeps talking: the next request waits afresh.
            m_overdueSince = now;
            return Fail(ETIMEDOUT);
        }
        m_replyOverdue = false;
    }
    if (!linkio::DiscardPending(fd, socket, false)) {
        const int error = socket ? ECONNRESET : EIO;
        LinkLost(error);
        return error;
    }
    return 0;
}

int32_t CSerial::Write(const char* text, uint32_t* written, OVERLAPPED* /*overlapped*/, uint32_t timeoutMs) {
    if (text == nullptr) {
        if (written) *written = 0;
        Lock lock(m_mutex);
        return Fail(EINVAL);
    }
    return WriteVia(Via::Any, text, std::strlen(text), written, timeoutMs);
}

int32_t CSerial::Write(const void* data, size_t length, uint32_t* written, OVERLAPPED* /*overlapped*/,
                       uint32_t timeoutMs) {
    return WriteVia(Via::Any, data, length, written, timeoutMs);
}

int32_t CSerial::Read(void* buffer, size_t length, uint32_t* read, OVERLAPPED* /*overlapped*/,
                      uint32_t timeoutMs) {
    return ReadVia(Via::Any, buffer, length, read, timeoutMs);
}

int32_t CSerial::WriteVia(Via via, const void* data, size_t length, uint32_t* written, uint32_t timeoutMs) {
    Lock lock(m_mutex);
    if (written) *written = 0;
    const int fd = ActiveFd(via);
    if (fd < 0) return Fail(ENOTCONN);
    if (length == 0) return Fail(0);
    if (data == nullptr) return Fail(EINVAL);
    const bool socket = fd == m_socket;
    const IoResult r = linkio::WriteAll(
        fd, socket, data, length,
        linkio::DeadlineAfter(uint64_t{EffectiveTimeout(timeoutMs)} + TransmitTimeMs(length)));
    if (written) *written = static_cast<uint32_t>(r.count);
    if (r.status == IoStatus::Done) return Fail(0);
    if (r.status == IoStatus::Lost) LinkLost(r.error);
    return Fail(r.error);
}

int32_t CSerial::ReadVia(Via via, void* buffer, size_t length, uint32_t* read, uint32_t timeoutMs) {
    Lock lock(m_mutex);
    if (read) *read = 0;
    const int fd = ActiveFd(via);
    if (fd < 0) return Fail(ENOTCONN);
    if (length == 0) return Fail(0);
    if (buffer == nullptr) return Fail(EINVAL);
    const bool socket = fd == m_socket;
    const bool nonblocking = m_readTimeout == EReadTimeoutNonblocking;
    const auto deadline =
        nonblocking ? linkio::Clock::now() : linkio::DeadlineAfter(EffectiveTimeout(timeoutMs));

    auto* bytes = static_cast<uint8_t*>(buffer);
    size_t got = 0;
    int32_t result = 0;
    while (got < length) {
        const IoResult r = linkio::ReadSome(fd, socket, bytes + got, length - got, deadline);
        if (r.status == IoStatus::Done) {
            got += r.count;
            continue;
        }
        if (r.status == IoStatus::TimedOut) {
            result = nonblocking ? 0 : ETIMEDOUT;
        } else {
            if (r.status == IoStatus::Lost) LinkLost(r.error);
            result = r.error;
        }
        break;
    }
    if (read) *read = static_cast<uint32_t>(got);
    return Fail(result);
}

int32_t CSerial::clear() {
    Lock lock(m_mutex);
    const int fd = ActiveFd(Via::Any);
    if (fd < 0) {
        Fail(ENOTCONN);
        return 0;
    }
    const bool socket = fd == m_socket;
    if (!linkio::DiscardPending(fd, socket, true)) {
        LinkLost(socket ? ECONNRESET : EIO);
        return 0;
    }
    Fail(0);
    return 1;
}

int32_t CSerial::GetWaitingCount() {
    Lock lock(m_mutex);
    const int fd = ActiveFd(Via::Any);
    if (fd < 0) return -1;
    return linkio::WaitingCount(fd);
}

} // namespace qv
