#pragma once
// A timer T or counter C as a block of an FBD network: a device block whose
// coil carries the preset (OUT T0 K10) in a second input row, and whose
// device is a word as well as a bit: its current value is registered and
// shown while monitoring. The contact side is that of the bit device blocks.
// Timer and counter differ only in their type code, default device and the
// width of the current value (counters from C200 on count in 32 bits).
#include "instructions/basic/CDeviceBlock.h"

namespace qv {

class CTimerCounterBlock : public CDeviceBlock {
public:
    CTimerCounterBlock(int32_t typeCode, const char* device);

    void CollectDevices(std::vector<std::string>& first, std::vector<std::string>& second) override;
    void MergeLinksFrom(CElement* other) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    int32_t Validate() override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    std::string GetRoleOperand(int32_t role) override;
    void SetRoleOperand(const std::string& text, int32_t role) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    ViewPoint GetOutputPoint() override;
    ViewPoint GetInputPoint() override;
    int32_t CalcTextWidth() override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;

    // Sets the preset (role 0); its invalid flag is left to the caller.
    void SetPreset(const std::string& preset) { m_input1 = preset; }

protected:
    std::string CoilStatement() override;
};

} // namespace qv
