/*
 * Finds network modules by broadcasting a UDP query and turning the datagrams that come back into
 * records. SearchModules clears the list and goes through the three protocols one after another;
 * each hands its ports, query bytes and parser to RunSearch, which does the socket work and
 * appends to the shared list. The parsers judge one datagram at a time and extract its MAC. Once a
 * stop is set, the searches still to come return before they open a socket.
 */
#include "link/NetModuleSearch.h"

#include "link/ModuleSearchStop.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace qv {
namespace {

constexpr char kAsixTag[] = "ASIXXISA";
constexpr char kWifiQuery[] = "HF-A11ASSISTHREAD";
constexpr char kZeroMac[] = "00-00-00-00-00-00";

// Reads six bytes, so the caller checks the length first. The text takes 17 characters plus the
// terminator, with lower-case hex digits.
std::string HexMac(const uint8_t* bytes) {
    char text[18];
    std::snprintf(text, sizeof text, "%.2x-%.2x-%.2x-%.2x-%.2x-%.2x", bytes[0], bytes[1], bytes[2], bytes[3],
                  bytes[4], bytes[5]);
    return text;
}

using Parser = bool (*)(const uint8_t*, size_t, std::string&);

// One search: bind, send the query, take the answers until a receive fails
// or the search is stopped. False when the socket could not be closed (or
// was never made).
bool RunSearch(NetModuleList& modules, const ModuleSearchTargets& targets, uint16_t port, uint16_t localPort,
               const std::vector<uint8_t>& query, Parser parse, int32_t kind, uint32_t pauseMs,
               const ModuleSearchStop* stop) {
    // No socket was made, so nothing is left to close: a stopped search counts as closed and
    // SearchModules gives 0.
    if (stop && stop->Stopped()) return true;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    local.sin_port = htons(localPort != 0 ? localPort : port);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    const bool addressOk = ::inet_pton(AF_INET, targets.broadcast.c_str(), &target.sin_addr) == 1;
    // A bad address, a failed bind or a short send ends the search without records, yet the result
    // still tells only whether the socket closed.
    if (!addressOk || ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::sendto(fd, query.data(), query.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&target),
                 sizeof target) != ssize_t(query.size()))
        return ::close(fd) == 0;
    if (pauseMs > 0) {
        if (stop) {
            if (!stop->Pause(pauseMs)) return ::close(fd) == 0;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }

    uint8_t buffer[kModuleAnswerBuffer];
    std::memset(buffer, 0, sizeof buffer);
    using Clock = std::chrono::steady_clock;
    // With the default time-out of 2000 ms the window is 10000 ms. The 64-bit product keeps a
    // large time-out from wrapping.
    const auto end =
        Clock::now() + std::chrono::milliseconds(uint64_t(targets.receiveTimeoutMs) * kWindowFactor);
    for (size_t answers = 0; answers < kMaxAnswers; ++answers) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) break;
        // The stop's descriptor wakes the wait as soon as the search is
        // stopped; -1 is ignored by poll.
        pollfd p[2] = {{fd, POLLIN, 0}, {stop ? stop->WakeDescriptor() : -1, POLLIN, 0}};
        // Near its end the window shortens the wait: with 500 ms left and a time-out of 2000 ms,
        // poll waits 500 ms.
        const int wait = int(std::min<int64_t>(left, targets.receiveTimeoutMs));
        // Silence, a poll error and an interrupting signal all end the search here; the records
        // found so far stay in the list.
        if (::poll(p, 2, wait) <= 0 || (stop && stop->Stopped()) || !(p[0].revents & POLLIN)) break;
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        const ssize_t got =
            ::recvfrom(fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (got < 0) break;
        std::string mac;
        // A rejected datagram adds no record but still uses up one of the kMaxAnswers turns.
        if (!parse(buffer, size_t(got), mac)) continue;
        NetModuleRecord record;
        record.mac = mac;
        record.ip = DottedAddress(from);
        record.address = from;
        record.kind = kind;
        modules.push_back(std::move(record));
    }
    return ::close(fd) == 0;
}

} // namespace

std::vector<uint8_t> LantronixQuery() {
    return {0x00, 0x00, 0x00, 0xF6};
}

std::vector<uint8_t> AsixQuery() {
    std::vector<uint8_t> query(kAsixTag, kAsixTag + 8);
    query.push_back(0);
    return query;
}

std::vector<uint8_t> WifiQuery() {
    // 17 is the length of the text without its terminator, which is not sent.
    return std::vector<uint8_t>(kWifiQuery, kWifiQuery + 17);
}

bool ParseLantronixAnswer(const uint8_t* data, size_t length, std::string& mac) {
    // The MAC lies in bytes 24 to 29, hence the least length of 30. The length test comes first
    // because it guards the read of data[3].
    if (length < 30 || data[3] != 0xF7) return false;
    mac = HexMac(data + 24);
    return true;
}

bool ParseAsixAnswer(const uint8_t* data, size_t length, std::string& mac) {
    // The MAC lies in bytes 26 to 31, hence the least length of 32.
    if (length < 32 || std::memcmp(data, kAsixTag, 8) != 0) return false;
    std::string text = HexMac(data + 26);
    if (text == kZeroMac) return false;
    mac = std::move(text);
    return true;
}

bool ParseWifiAnswer(const uint8_t* data, size_t length, std::string& mac) {
    // The answer is a text "ip,MAC12HEXDIGITS,name": characters 14-25 hold
    // the MAC digits as received.
    if (length < 29 || data[0] == 0 || data[28] == 0) return false;
    const auto* c = reinterpret_cast<const char*>(data + 14);
    // Only the separators are added, and the digits keep their case: 001122AABBCC becomes
    // 00-11-22-AA-BB-CC.
    std::string text{c[0], c[1], '-', c[2], c[3], '-', c[4],  c[5], '-',
                     c[6], c[7], '-', c[8], c[9], '-', c[10], c[11]};
    if (text == kZeroMac) return false;
    mac = std::move(text);
    return true;
}

void SearchLantronixModules(NetModuleList& modules, const ModuleSearchTargets& targets,
                            const ModuleSearchStop* stop) {
    RunSearch(modules, targets, targets.lantronixPort, targets.lantronixLocalPort, LantronixQuery(),
              ParseLantronixAnswer, kModuleKindLantronix, 0, stop);
}

void SearchAsixModules(NetModuleList& modules, const ModuleSearchTargets& targets,
                       const ModuleSearchStop* stop) {
    RunSearch(modules, targets, targets.asixPort, targets.asixLocalPort, AsixQuery(), ParseAsixAnswer,
              kModuleKindAsix, targets.asixPauseMs, stop);
}

void SearchWifiModules(NetModuleList& modules, const ModuleSearchTargets& targets,
                       const ModuleSearchStop* stop) {
    RunSearch(modules, targets, targets.wifiPort, targets.wifiLocalPort, WifiQuery(), ParseWifiAnswer,
              kModuleKindWifi, 0, stop);
}

int32_t SearchModules(NetModuleList& modules, const ModuleSearchTargets& targets,
                      const ModuleSearchStop* stop) {
    modules.clear();
    SearchLantronixModules(modules, targets, stop);
    SearchAsixModules(modules, targets, stop);
    // Calls RunSearch directly because SearchWifiModules drops the result needed here.
    const bool closed = RunSearch(modules, targets, targets.wifiPort, targets.wifiLocalPort, WifiQuery(),
                                  ParseWifiAnswer, kModuleKindWifi, 0, stop);
    return closed ? 0 : -1;
}

std::string DottedAddress(const sockaddr_in& address) {
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    return text;
}

} // namespace qv
