#pragma once
// The serial settings the communication wizards' first pages share: the
// enable condition (1181, 1182, 1022 with spin 1183), the port (radio group
// 1059, 1078, 1079), the baud list 1184 of the model family, and the data
// bits (1030, 1044), parity (1046, 1048, 1076) and stop bits (1052, 1054).
#include "platform/qt/QtDialog.h"
#include "wizards/CommFormatWord.h"

#include <cstdint>
#include <string>

class QGridLayout;
class QVBoxLayout;

namespace qv {

class CCommSettingsPage : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdMnemonic = 1181;
    static constexpr int kIdLetter = 1182;
    static constexpr int kIdNumber = 1022;
    static constexpr int kIdSpin = 1183;
    static constexpr int kIdPort = 1059; // 1059, 1078, 1079
    static constexpr int kIdPortCard2 = 1079;
    static constexpr int kIdBaud = 1184;
    static constexpr int kIdDataBits = 1030; // 1030, 1044
    static constexpr int kIdParity = 1046;   // 1046, 1048, 1076
    static constexpr int kIdStopBits = 1052; // 1052, 1054

    // The enable statement as typed: "LD X0".
    std::string EnableStatement() const;
    // The format word's fields of the settings.
    wizards::CommFormat Format() const;

    int32_t mnemonic = 0;
    int32_t letter = 0;
    int32_t number = 0;
    int32_t port = 0;
    int32_t baudIndex = 0;
    int32_t dataBits = 1; // 0 seven, 1 eight
    int32_t parity = 0;   // 0 none, 1 odd, 2 even
    int32_t stopBits = 1; // 0 one, 1 two

protected:
    CCommSettingsPage(int dialogId, int32_t family, QWidget* parent);
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    // The page's column: the subclasses add their own controls to it before
    // the texts are applied (ApplyTexts).
    QVBoxLayout& Column() { return *m_column; }
    void ApplyTexts();

    int m_dialogId;
    int32_t m_family;

private:
    QVBoxLayout* m_column = nullptr;
};

// The page of the data-link and remote I/O wizards (template 215).
class CBaudPage : public CCommSettingsPage {
    Q_OBJECT
public:
    static constexpr int kIdd = 215;
    explicit CBaudPage(int32_t family, QWidget* parent = nullptr);
};

} // namespace qv
