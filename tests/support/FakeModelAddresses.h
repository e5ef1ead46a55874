#pragma once
// Gives a fake controller the coil and register addresses of a model, from
// the monitor's address map, so that it refuses reads of devices the model
// lacks. Header-only: suites that include it link the monitor library.
#include "monitor/DeviceAddressMap.h"
#include "support/FakeController.h"

namespace qv::test {

inline std::vector<std::pair<uint32_t, uint32_t>> FakeSpansOf(const std::vector<AddressSpan>& spans) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    for (const AddressSpan& s : spans)
        out.emplace_back(uint32_t(s.start), uint32_t(s.count));
    return out;
}

inline void GiveFakeModelAddresses(FakeController& fake, const MonitorModel& model) {
    fake.SetFamily(model.family);
    fake.SetModelAddresses(FakeSpansOf(ModelCoilSpans(model)), FakeSpansOf(ModelRegisterSpans(model)));
}

} // namespace qv::test
