#pragma once
// Dialog 197: the operating mode of one analogue-input channel at a time and
// the software filter of the A/D modules. Next (3) and Previous (5) store
// the shown channel and step through every input channel of the chain.
#include <QtWidgets/QDialog>

#include <cstdint>

class QButtonGroup;
class QGroupBox;

namespace qv {

class ProjectDocument;

class CAdChannelDlg : public QDialog {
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
    void accept() override;

private:
    // Stores the chosen mode into the current channel and the filter choice.
    void Store();
    // Shows the current channel: caption, the mode buttons of its module,
    // its mode and the filter.
    void ShowChannel();

    ProjectDocument& m_doc;
    int32_t m_channel;
    QGroupBox* m_group = nullptr;
    QButtonGroup* m_modes = nullptr;
    QButtonGroup* m_filter = nullptr;
};

} // namespace qv
