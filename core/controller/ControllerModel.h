#pragma once
// The selected controller model: model code, family mode and the device
// ranges of the family, with the device-range and operand-text checks that
// depend on them. The main frame owns the process-wide instance
// (CurrentModel()); logic reads it from here and never reaches up into the
// application.
//
// Threads: only the UI thread touches CurrentModel(), reading or changing
// it. Work handed to another thread (a transfer, the monitor, the simulator,
// a compile) takes a copy of the model, or of the values it needs (model
// code, mode, DeviceRanges by value), made on the UI thread before the work
// starts, and uses that copy throughout, so that a model chosen meanwhile
// never changes what the running work sees.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace qv {

// Lower and upper bounds per device letter, in the frame's field order.
struct DeviceRanges {
    int32_t cMin, cFirstMax, cSecondMin, cMax;
    int32_t dMin, dFirstMax, dSecondMin, dMax;
    int32_t mMin, mFirstMax, mSecondMin, mMax;
    int32_t sMin, sMax;
    int32_t tMin, tFirstMax, tSecondMin, tSecondMax;
    int32_t fMin, fMax;
    int32_t wMin, wMax;
};

// The numbers of one device letter on a model, as closed spans in rising
// order (X and Y: their octal digits read as decimal, 0-377).
struct DeviceNumberSpan {
    int64_t first = 0;
    int64_t last = -1;
};
struct DeviceNumberSpans {
    std::array<DeviceNumberSpan, 7> spans{};
    size_t count = 0;
    const DeviceNumberSpan* begin() const { return spans.data(); }
    const DeviceNumberSpan* end() const { return spans.data() + count; }
};

class CControllerModel {
public:
    CControllerModel();
    // A copy holds the values (model code, mode, device ranges) and never the
    // mode listener: the listener stays with the instance it was set on, so
    // that a worker's copy can neither call into the main frame nor be
    // reached from it. Assignment likewise takes the values and keeps this
    // instance's listener.
    CControllerModel(const CControllerModel& other);
    CControllerModel& operator=(const CControllerModel& other);

    int32_t ModelCode() const { return m_modelCode; }
    void SetModelCode(int32_t code) { m_modelCode = code; }
    int32_t ModelMode() const { return m_modelMode; }
    const DeviceRanges& Ranges() const { return m_ranges; }

    // Stores the family mode, fills the device ranges of the family and hands
    // the mode to whoever listens (the main frame passes it to the conversion
    // library's ChangeModeSerial).
    void SetModelMode(int32_t mode);
    void SetDeviceRanges(int32_t mode);
    void SetModeListener(std::function<void(int32_t)> listener) { m_modeListener = std::move(listener); }

    // The numbers of a device letter (upper case); none for a letter the
    // model lacks. IsDeviceInRange takes a device of these numbers.
    DeviceNumberSpans NumberSpans(char letter) const;
    bool IsDeviceInRange(std::string_view device) const;
    bool CheckOperandText(std::string_view operand, bool indexAllowed, int32_t checkWidth) const;
    bool CheckOperandSyntax(std::string_view operand, int32_t width) const;
    bool CheckDecimalConstant(std::string_view text, int32_t width) const;
    bool CheckRealConstant(std::string_view text, int32_t width) const;
    // The monitor's device test: a letter and decimal digits within the
    // letter's fixed range (W up to the model's W maximum in mode 5); X and Y
    // octal, rewritten in place with three digits (X7 -> X007).
    bool IsValidDeviceOperand(std::string& device) const;
    // The last ordinary data register of the model (D first-range maximum).
    int32_t LastOrdinaryDataRegister() const { return m_ranges.dFirstMax; }

private:
    int32_t m_modelCode = 0;
    int32_t m_modelMode = 0;
    DeviceRanges m_ranges{};
    std::function<void(int32_t)> m_modeListener;
};

// The process-wide selected model; UI thread only (see above).
CControllerModel& CurrentModel();

} // namespace qv
