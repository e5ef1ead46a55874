#pragma once
// Dialog 198: the operating mode of one analogue-output channel at a time;
// Next (6) and Previous (5) store the shown channel and step through every
// output channel of the chain.
#include <QtWidgets/QDialog>

#include <cstdint>

class QButtonGroup;
class QGroupBox;

namespace qv {

class ProjectDocument;

class CDaChannelDlg : public QDialog {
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
    void accept() override;

private:
    void Store();
    void ShowChannel();

    ProjectDocument& m_doc;
    int32_t m_channel;
    QGroupBox* m_group = nullptr;
    QButtonGroup* m_modes = nullptr;
};

} // namespace qv
