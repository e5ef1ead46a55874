#pragma once
// TCP links to network modules: address texts and connecting with a time-out.
#include <netinet/in.h>

#include <cstdint>
#include <string>

namespace qv::linkio {

// Reads "a.b.c.d" or "a.b.c.d:port" (port 1..65535) into address; without a
// port, defaultPort. False for anything else.
bool ParseAddressText(const std::string& text, uint16_t defaultPort, sockaddr_in& address);

// Connects a non-blocking stream socket within timeoutMs. Returns the
// descriptor, or -1 with error set.
int ConnectTcp(const sockaddr_in& address, uint32_t timeoutMs, int& error);

} // namespace qv::linkio
