#pragma once
// Dialog 198: the operating mode of one analogue-output channel at a time;
// Next (6) and Previous (5) keep the shown channel's mode and step through
// every output channel of the chain; OK writes every channel's mode into
// the project, and a close without OK leaves them as they were when the
// dialog opened (asking first once a mode was chosen).
#include "platform/qt/QtDialog.h"

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;

namespace qv {

class ProjectDocument;

class CDaChannelDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 198;
    static constexpr int kIdGroup = 1167;
    static constexpr int kIdNext = 6;
    static constexpr int kIdPrevious = 5;

    CDaChannelDlg(ProjectDocument& doc, int32_t channel, QWidget* parent = nullptr);

    int32_t Channel() const { return m_channel; }
    void OnNextChannel();
    void OnPrevChannel();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A mode chosen since the dialog opened.
    bool HoldsChanges() override { return Edited(); }

private:
    void Store();
    void ShowChannel();

    ProjectDocument& m_doc;
    int32_t m_channel;
    // The channels' modes as the dialog shows them, written into the
    // project on OK.
    std::array<uint8_t, 6> m_channelModes;
    QGroupBox* m_group = nullptr;
    QButtonGroup* m_modes = nullptr;
};

} // namespace qv
