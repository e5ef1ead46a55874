#pragma once
// Page 212 of the MBUS wizard: the send condition, the start condition of
// the MBUS instruction, the send and receive areas with their counts, and
// the transmission mode (RTU or ASCII; ASCII only in model families 0 to 2).
#include "wizards/RsWizardNetworks.h"
#include "wizards/ui/CCommDataPage.h"

#include <cstdint>
#include <string>

namespace qv {

class CMbusDataPage : public CCommDataPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 212;
    static constexpr int kIdMode = 1030; // 1030 RTU, 1044 ASCII
    static constexpr int kIdAscii = 1044;

    explicit CMbusDataPage(int32_t family, QWidget* parent = nullptr);

    int32_t mode = 0; // 0 RTU, 1 ASCII

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    int32_t m_family;
};

} // namespace qv
