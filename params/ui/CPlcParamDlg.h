#pragma once
// Dialog 163: the PLC parameters of the open project on four pages (memory
// capacity, latch ranges, I/O allocation and, while a controller of family
// 2 to 5 is connected, ID and password). The pages act on the document at
// once; Cancel undoes nothing they stored.
#include "params/ui/ParamDialogContext.h"

#include <QtWidgets/QDialog>

class QTabWidget;
class QPushButton;

namespace qv {

class CParamCapacityPage;
class CParamIoPage;
class CParamLatchPage;
class CParamPasswordPage;

class CPlcParamDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 163;
    static constexpr int kIdTab = 1122;
    static constexpr int kIdRestoreDefaults = 1111;
    static constexpr int kIdModuleSettings = 1112;

    explicit CPlcParamDlg(ParamDialogContext context, QWidget* parent = nullptr);

    QTabWidget& Tabs() const { return *m_tabs; }
    CParamCapacityPage& CapacityPage() const { return *m_capacity; }
    CParamLatchPage& LatchPage() const { return *m_latch; }
    CParamIoPage& IoPage() const { return *m_io; }
    CParamPasswordPage& PasswordPage() const { return *m_password; }

    // OK: stays open when the latch or the ID page refuses a value.
    void accept() override;
    // Escape and the close button: asks whether to save latch ranges or ID
    // values typed but not stored.
    void reject() override;
    void OnRestoreDefaults();

private:
    void OnSelchangeTab(int index);

    ParamDialogContext m_context;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_moduleSettings = nullptr;
    CParamCapacityPage* m_capacity = nullptr;
    CParamLatchPage* m_latch = nullptr;
    CParamIoPage* m_io = nullptr;
    CParamPasswordPage* m_password = nullptr;
    bool m_ioShown = false;
};

} // namespace qv
