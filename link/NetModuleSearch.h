#pragma once
// The search for network modules (serial-to-Ethernet and serial-to-WIFI
// device servers) on the local network: three UDP discovery protocols, one
// per module family, each a broadcast query and the answers that come back
// until a receive times out.
//
// The broadcast address, the query ports and the local ports are injectable
// (tests point them at 127.0.0.1 and free ports). Every receive is bounded by
// the receive time-out, and a search as a whole by kMaxAnswers datagrams and
// kWindowFactor receive time-outs, so that a module that keeps answering
// cannot hold the caller; a ModuleSearchStop ends it at once. Safe on a
// worker thread: nothing is shown.
#include <netinet/in.h>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class ModuleSearchStop;

// One module found.
struct NetModuleRecord {
    std::string mac;       // "00-11-22-aa-bb-cc"
    std::string ip;        // the sender address of the answer, dotted
    std::string name;      // empty when found; the connect dialog names it
    sockaddr_in address{}; // the socket address the answer came from
    int32_t kind = 0;      // 0 port 30718, 1 port 25122, 2 port 48899 (WIFI)
};
using NetModuleList = std::vector<NetModuleRecord>;

// Where the three queries go and which local ports the searches bind.
struct ModuleSearchTargets {
    std::string broadcast = "255.255.255.255";
    uint16_t lantronixPort = 30718;
    uint16_t asixPort = 25122;
    uint16_t wifiPort = 48899;
    // The local port each search binds: 0 keeps the protocol's own port
    // (the modules answer to it); tests give free ports.
    uint16_t lantronixLocalPort = 0;
    uint16_t asixLocalPort = 0;
    uint16_t wifiLocalPort = 0;
    uint32_t receiveTimeoutMs = 2000;
    uint32_t asixPauseMs = 50;
};

inline constexpr int32_t kModuleKindLantronix = 0;
inline constexpr int32_t kModuleKindAsix = 1;
inline constexpr int32_t kModuleKindWifi = 2;

inline constexpr size_t kModuleAnswerBuffer = 1024;
inline constexpr size_t kMaxAnswers = 256;
inline constexpr uint32_t kWindowFactor = 5;

// The three queries as sent.
std::vector<uint8_t> LantronixQuery();
std::vector<uint8_t> AsixQuery();
std::vector<uint8_t> WifiQuery();

// Whether one datagram is an answer of the protocol; mac is filled when it is.
bool ParseLantronixAnswer(const uint8_t* data, size_t length, std::string& mac);
bool ParseAsixAnswer(const uint8_t* data, size_t length, std::string& mac);
bool ParseWifiAnswer(const uint8_t* data, size_t length, std::string& mac);

// Each appends the modules it finds; failures are silent. A search whose
// stop is set (or becomes set) returns at once with what it has.
void SearchLantronixModules(NetModuleList& modules, const ModuleSearchTargets& targets = {},
                            const ModuleSearchStop* stop = nullptr);
void SearchAsixModules(NetModuleList& modules, const ModuleSearchTargets& targets = {},
                       const ModuleSearchStop* stop = nullptr);
void SearchWifiModules(NetModuleList& modules, const ModuleSearchTargets& targets = {},
                       const ModuleSearchStop* stop = nullptr);

// Empties the list and runs the three searches in order. Result: 0 when the
// last search closed its socket, -1 otherwise.
int32_t SearchModules(NetModuleList& modules, const ModuleSearchTargets& targets = {},
                      const ModuleSearchStop* stop = nullptr);

// The dotted form of a socket address's IPv4 address.
std::string DottedAddress(const sockaddr_in& address);

} // namespace qv
