#pragma once
// Dialog 197: the operating mode of one analogue-input channel at a time and
// the software filter of the A/D modules. Next (3) and Previous (5) keep
// the shown channel's mode and step through every input channel of the
// chain; OK writes every channel's mode and the filter into the project,
// and a close without OK leaves them as they were when the dialog opened
// (asking first once a mode or the filter was chosen).
#include "platform/qt/QtDialog.h"

#include <array>
#include <cstdint>

class QButtonGroup;
class QGroupBox;

namespace qv {

class ProjectDocument;

class CAdChannelDlg : public QtDialog {
    Q_OBJECT
public:
    static constexpr int kIdd = 197;
    static constexpr int kIdGroup = 1166;
    static constexpr int kIdNext = 3;
    static constexpr int kIdPrevious = 5;
    static constexpr int kFilterButtons[] = {1057, 1058, 1059, 1060};

    CAdChannelDlg(ProjectDocument& doc, int32_t channel, QWidget* parent = nullptr);

    int32_t Channel() const { return m_channel; }
    void OnNextChannel();
    void OnPrevChannel();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    // A mode or the filter chosen since the dialog opened.
    bool HoldsChanges() override { return Edited(); }

private:
    // Keeps the chosen mode for the current channel and the filter choice.
    void Store();
    // Shows the current channel: caption, the mode buttons of its module,
    // its mode and the filter.
    void ShowChannel();

    ProjectDocument& m_doc;
    int32_t m_channel;
    // The channels' modes and the filter as the dialog shows them, written
    // into the project on OK.
    std::array<uint8_t, 32> m_channelModes;
    int32_t m_filterWord;
    QGroupBox* m_group = nullptr;
    QButtonGroup* m_modes = nullptr;
    QButtonGroup* m_filter = nullptr;
    QGroupBox* m_filterBox = nullptr;
};

} // namespace qv
