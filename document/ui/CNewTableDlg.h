#pragma once
// Dialog 220, the new command of the device value tables: the name, device
// kind (D, M, S, and W on MV300 models) and number range of a new table. OK
// refuses an empty or taken name and a range the model's family does not
// allow (naming the numbers the kind takes), leaving the dialog open; an
// accepted table, all values 0, is
// appended to the tables. The caller then rebuilds the project tree and
// opens the value table dialog on the new, last table. Escape, the close
// button and Cancel ask before they drop a name, kind or range the user
// typed or chose.
#include "document/DeviceValueTable.h"
#include "platform/qt/QtDialog.h"

#include <string>
#include <vector>

namespace qv {

class CControllerModel;

class CNewTableDlg : public QtDialog {
public:
    static constexpr int kIdd = 220;
    static constexpr int kIdName = 1141;
    static constexpr int kIdKind = 1181;
    static constexpr int kIdFirst = 1022;
    static constexpr int kIdLast = 1093;
    // Texts without a control of their own: the labels of the four fields.
    static constexpr int kTextNameLabel = 0xE000;
    static constexpr int kTextKindLabel = 0xE001;
    static constexpr int kTextFirstLabel = 0xE002;
    static constexpr int kTextLastLabel = 0xE003;
    static constexpr size_t kMaxNameBytes = 10;

    CNewTableDlg(std::vector<DeviceValueTable>& tables, const CControllerModel& model,
                 QWidget* parent = nullptr);

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    bool HoldsChanges() override { return Edited(); }

private:
    // The refusal of a range outside the numbers of the kind chosen.
    std::string KindNumbersRefusal(int32_t first, int32_t last) const;

    std::vector<DeviceValueTable>& m_tables;
    const CControllerModel& m_model;
    std::string m_name; // suggested: the interface's word for a main table
    int32_t m_kindIndex = 0;
    int32_t m_first = 0;
    int32_t m_last = 0;
};

} // namespace qv
