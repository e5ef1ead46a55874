#pragma once
// Binds the stand-in conversion library (tests/support/fake_vorbix) as the
// process-wide binding for the life of the object, so that elements and
// programs count steps with its predictable answers.
#include "core/services/CVorbixLib.h"
#include "platform/Paths.h"

#include <memory>
#include <string>

namespace qv::test {

inline std::string FakeVorbixPath() {
    return JoinPath(ExecutableDir(), "libfakevorbix.so");
}

class ScopedFakeVorbix {
public:
    ScopedFakeVorbix() { ReplaceVorbixLib(std::make_unique<CVorbixLib>(FakeVorbixPath())); }
    ~ScopedFakeVorbix() { ReplaceVorbixLib(nullptr); }
    ScopedFakeVorbix(const ScopedFakeVorbix&) = delete;
    ScopedFakeVorbix& operator=(const ScopedFakeVorbix&) = delete;
};

} // namespace qv::test
