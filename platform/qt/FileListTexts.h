#pragma once
// The file chooser's list with its size and date columns in the interface's
// locale. Qt writes them in the system locale whatever the interface
// language, so a Chinese interface on a system of another language would
// show "1 bytes" and "15 Dec"; where the default locale (the interface's,
// see app/ui/QtTranslations) differs from the system's, a size below one
// KiB takes the resource library's text and a date its short form with the
// time in 24 hours. Otherwise the list shows what Qt writes.
#include <QtCore/QIdentityProxyModel>

#include <cstdint>

class QFileDialog;

namespace qv {

class FileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

// Puts the list above between the chooser (made not native) and its files.
void UseLocaleFileListTexts(QFileDialog& dialog);

// A size below one KiB: "%1 bytes".
inline constexpr int32_t kFileSizeInBytesText = 64469;

} // namespace qv
