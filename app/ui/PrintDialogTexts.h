#pragma once
// Labels of the print dialogs' controls that are no numbered message texts,
// in the display language the resource library is set to.
#include <QtCore/QString>

namespace qv {

// The label in simplified Chinese, English or traditional Chinese (UTF-8
// source texts), by the resource library's current language.
QString PrintDialogLabel(const char* simplified, const char* english, const char* traditional);

} // namespace qv
