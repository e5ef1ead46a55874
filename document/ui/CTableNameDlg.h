#pragma once
// Dialog 231, the import and rename commands of the device value tables: the
// name of an imported table or the new name of a table. An empty name or the
// name of any table given (compared byte for byte, letter case included) is
// refused and the dialog stays open. A rename opens on the table's name,
// selected.
#include "controls/ui/EditsDialog.h"

#include <string>
#include <utility>
#include <vector>

namespace qv {

class CTableNameDlg : public EditsDialog {
public:
    static constexpr int kIdd = 231;
    static constexpr int kIdName = 1022;
    static constexpr int kTextNameLabel = 0xE000;
    static constexpr size_t kMaxNameBytes = 10;

    // tableNames: the names of the project's device value tables.
    explicit CTableNameDlg(std::vector<std::string> tableNames, QWidget* parent = nullptr);

    // The name the edit shows, selected, when the dialog opens (empty unless
    // set).
    void SetName(std::string name) { m_name = std::move(name); }
    // After OK: the name as typed.
    const std::string& Name() const { return m_name; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<std::string> m_tableNames;
    std::string m_name;
};

} // namespace qv
