#pragma once
// Page 208 of the RS wizard: the send condition, the start condition of the
// RS instruction, the send and receive areas with their counts, the start
// and end characters and the CRC.
#include "wizards/RsWizardNetworks.h"
#include "wizards/ui/CCommDataPage.h"

#include <cstdint>
#include <string>

namespace qv {

class CRsDataPage : public CCommDataPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 208;
    static constexpr int kIdStartCharOn = 1195, kIdStartChar = 1093;
    static constexpr int kIdEndCharOn = 1196, kIdEndChar = 1141;
    static constexpr int kIdCrcOn = 1201, kIdCrcSource = 1028, kIdCrcSourceIndex = 1202, kIdCrcResult = 1029,
                         kIdCrcResultIndex = 1203, kIdCrcPrefix = 1204, kIdCrcCount = 1030;

    explicit CRsDataPage(QWidget* parent = nullptr);

    // The page's values as the networks take them (both conditions as typed).
    wizards::RsDataSettings Settings() const;

    int32_t startCharOn = 0;
    std::string startChar = "2";
    int32_t endCharOn = 0;
    std::string endChar = "3";
    int32_t crcOn = 0;
    int32_t crcSource = 0, crcSourceIndex = 0, crcResult = 0, crcResultIndex = 0, crcPrefix = 0;
    std::string crcCount = "0";

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    // Enables the character and CRC fields as their check boxes stand.
    void EnableOptionalFields();
};

} // namespace qv
