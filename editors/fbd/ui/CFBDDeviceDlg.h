#pragma once
// The dialogs of the device elements: the device number from the model's
// list or typed, the contact form, for Y and M the coil form, and for Y, M,
// S, T and C the output comment (disabled while the element's main input is
// not linked). OK refuses a number the list does not offer.
#include "editors/fbd/FBDDeviceDialogRules.h"
#include "platform/qt/QtDialog.h"

#include <QtCore/QStringList>

#include <cstdint>
#include <string>

class QComboBox;
class QPlainTextEdit;

namespace qv {

class CElement;
class FBDCommentEditor;

class CFBDDeviceDlg : public QtDialog {
public:
    static constexpr int kCommentEditId = 1220;
    static constexpr int kCommentLabelId = 62881;
    static constexpr int kCoilFormId = 1047;
    static constexpr int32_t kDeviceLabelText = 0xE000;
    static constexpr int32_t kContactGroupText = 0xE001;
    static constexpr int32_t kCoilGroupText = 0xE002;
    static constexpr int32_t kBadNumberMessage = 62889;
    static constexpr int32_t kBadNumberCaption = 62888;

    struct Layout {
        int32_t dialogId;
        int comboId;
        int contactFormId; // the first of four radio buttons
        bool coilForm;
        bool comment;
    };
    CFBDDeviceDlg(const Layout& layout, QWidget* parent);

    // Set before exec(); read back after OK.
    std::string deviceText;
    int32_t contactForm = 0; // 0 normal, 1 rising edge, 2 inverted, 3 falling edge
    int32_t coilForm = 0;    // 0 normal, 1 inverted
    std::string comment;     // without line breaks
    // Set before exec(): the element edited (its main input's link decides
    // whether the comment can be edited), the model family and its ranges.
    const CElement* element = nullptr;
    int32_t family = 0;
    DeviceRanges ranges{};

protected:
    // The kind of device the dialog edits now (Y or M, S, T or C by kind).
    virtual FBDDeviceKind DeviceKind() const = 0;
    void DoDataExchange(DataExchange& dx) override;
    void OnInitDialog() override;
    void OnOK() override;
    // A field changed since the dialog opened: Escape and the window's close
    // ask before they drop it.
    bool HoldsChanges() override;

private:
    Layout m_layout;
    QComboBox* m_combo = nullptr;
    QPlainTextEdit* m_commentEdit = nullptr;
    FBDCommentEditor* m_commentEditor = nullptr;
    QStringList m_opened;
};

} // namespace qv
