#pragma once
// The names the EDS reader gives the PDO communication objects it reads,
// and how windows show them: the stored name stays the reader's own in
// every language (project files and nodes keep it), while a window shows
// it in the interface language.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kReceivePdoObjectName = "Receive PDO parameter";
inline constexpr const char* kTransmitPdoObjectName = "Transmit PDO parameter";
// The resource library's texts that show them.
inline constexpr int32_t kReceivePdoObjectText = 68726;
inline constexpr int32_t kTransmitPdoObjectText = 68727;

// The name a window shows for a PDO object's stored name, in the system
// code page: one of the reader's two names in the interface language, any
// other name as it is.
std::string ShownPdoObjectName(const std::string& storedName);

} // namespace qv
