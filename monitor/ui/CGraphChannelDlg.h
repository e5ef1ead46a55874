#pragma once
// The channel dialog of the graph monitor (template 236): adds or changes
// one channel, a bit channel on its page (238) or a word channel on its
// page (237); the kind's radio shows its page. OK takes the shown page's
// fields when they pass its checks and the range rises.
#include "monitor/GraphChannelInput.h"
#include "monitor/MonitorDeviceLimits.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>

namespace qv {

class CBitChannelPage;
class CWordChannelPage;

class CGraphChannelDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 236;
    enum : int {
        kIdBitKind = 1030,
        kIdWordKind = 1044,
        kIdPageFrame = 1195,
    };
    static constexpr int32_t kAddTitle = 62838;
    static constexpr int32_t kModifyTitle = 62839;

    CGraphChannelDlg(const MonitorDeviceLimits& limits, QWidget* parent = nullptr);

    // Set before the dialog shows; the fields read back after OK.
    int32_t m_addMode = 1;
    // 0 bit, 1 word.
    int32_t m_kind = 1;
    GraphChannelFields m_fields;

    CWordChannelPage* WordPage() const { return m_wordPage; }
    CBitChannelPage* BitPage() const { return m_bitPage; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // A field typed into, a choice made or the kind switched since the
    // dialog opened: the window's close asks before it drops them (Escape
    // in a page does nothing).
    bool HoldsChanges() override { return Edited(); }

private:
    void ShowPage(int32_t kind);

    CWordChannelPage* m_wordPage = nullptr;
    CBitChannelPage* m_bitPage = nullptr;
};

} // namespace qv
