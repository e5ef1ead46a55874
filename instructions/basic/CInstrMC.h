#pragma once
// MC N0 M100: master control on for a nesting level, with the bit device
// that carries the master-control state. An output element: its enable input
// is driven by the contact network on its left, the nesting level stands on
// its left and the device on its right; nothing links to its right.
#include "instructions/basic/CBasicBoxElement.h"

namespace qv {

class CInstrMC : public CBasicBoxElement {
public:
    CInstrMC();

    void SetFromStatement(const std::string& statement) override;
    void GetCatalogueIndex(int32_t& code, int32_t& position, int32_t role) override;
    int32_t MatchDevice(const std::string& text, int32_t mode) override;
    void RegisterDevices(std::vector<MonitorDeviceEntry>& list) override;
    int32_t Load(ElementRecordReader& reader) override;
    int32_t Save(ElementRecordWriter& writer) override;
    std::string GetRoleOperand(int32_t role) override;
    void SetRoleOperand(const std::string& text, int32_t role) override;
    int32_t HitTestOperand(ViewPoint point, ViewPoint& editPosition, int32_t& editWidth,
                           int32_t& role) override;
    ViewPoint GetInputPoint() override;
    int32_t GetStatementText(std::string& out) override;
    int32_t ShowComment(int32_t shown) override;
    void Draw(DrawContext& dc) override;
};

} // namespace qv
