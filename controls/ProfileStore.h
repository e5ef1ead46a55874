#pragma once
// The application profile as the controls see it: whole numbers by section
// and entry. The application backs it with its settings file; tests use a map.
#include <cstdint>
#include <string>

namespace qv {

class ProfileStore {
public:
    virtual ~ProfileStore() = default;

    // The stored value, or defaultValue when the entry is missing or unreadable.
    virtual int32_t GetProfileInt(const std::string& section, const std::string& entry,
                                  int32_t defaultValue) const = 0;
    virtual void WriteProfileInt(const std::string& section, const std::string& entry, int32_t value) = 0;
};

} // namespace qv
