#pragma once
// The dialog that writes a device value (template 152): sets, resets or
// inverts a bit device and writes a 16-bit, 32-bit, floating-point or 16-bit
// unsigned value into a word device, on the connected controller or in the
// simulator. It stays open after each write; Cancel closes it. Every write
// is a job of the link worker, so the dialog never waits on the line.
#include "platform/qt/QtDialog.h"

#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;

namespace qv {

class MonitorWindowHost;
struct SetValueWrite;

class CSetValueDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 152;
    enum : int {
        kIdBitDevice = 1037,
        kIdWordDevice = 1043,
        kIdType = 1056,
        kIdBase = 1047,
        kIdValue16 = 1046,
        kIdValue32 = 1048,
        kIdValueFloat = 1049,
        kIdValueUnsigned = 1050,
        kIdBitOn = 1039,
        kIdBitOff = 1042,
        kIdInvert = 1040,
    };
    // Item texts of the two lists, in the order of the type and base numbers.
    static constexpr int32_t kTypeTexts = 66510;
    static constexpr int32_t kBaseTexts = 66514;

    CSetValueDlg(MonitorWindowHost& host, QWidget* parent = nullptr);

    // Set by the opener before the dialog shows.
    int32_t m_nValueType = 0;
    int32_t m_nNumberBase = 0;
    std::string m_strBitDevice;
    std::string m_strWordDevice;

    // The value edit of a type (1046, 1048, 1049, 1050).
    static int ValueFieldOf(int32_t type);
    // A write is on the link worker.
    bool Writing() const { return m_writing; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A device or value typed and not yet written is asked about before
    // Escape or the close button drop it.
    bool HoldsChanges() override { return m_typedUnwritten; }

private:
    void OnTypeChanged(int type);
    void OnBitButton(int kind);
    void StartWrite(const SetValueWrite& write);
    QLineEdit* Field(int id) const;

    MonitorWindowHost& m_host;
    QComboBox* m_type = nullptr;
    QComboBox* m_base = nullptr;
    int32_t m_currentType = 0;
    bool m_typedUnwritten = false;
    bool m_writing = false;
};

} // namespace qv
