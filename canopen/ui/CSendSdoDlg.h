#pragma once
// One SDO read or write sent to any node through the controller, without an
// EDS description: node id, index, sub-index and, for a write, the length
// and the data bytes in hexadecimal; the answer is shown in the dialog. The
// request runs on the online worker; the send button waits for its answer
// before it can be pressed again.
#include "canopen/SendSdoRequest.h"
#include "platform/qt/QtDialog.h"

#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

class CSendSdoDlg : public QtDialog {
public:
    static constexpr int32_t kIdd = 283;
    enum ControlId : int {
        kCommandId = 1302,
        kNodeId = 1303,
        kIndexId = 1286,
        kSubIndexId = 1023,
        kLengthId = 1237,
        kDataId = 1025,
        kReplyId = 1304,
        kSendId = 1301,
    };

    explicit CSendSdoDlg(QWidget* parent = nullptr);

    // Set before exec() and read back after Close.
    SendSdoFields fields;
    // The answer shown.
    std::string ReplyText() const { return m_reply; }

protected:
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;

private:
    void OnSelchangeCommand();
    void OnSend();
    void ShowReply(const SendSdoFields& sent, const SdoResult& result);

    QComboBox* m_command = nullptr;
    QLabel* m_replyLabel = nullptr;
    QPushButton* m_send = nullptr;
    std::string m_reply;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace qv
