#pragma once
// Numbers of the texts a dialog shows without a control of their own (labels,
// group frames): the resource library numbers them from 0xE000 up in the
// dialog's order. Giving such a label its number as its control id lets
// ApplyDialogTexts fill it in the current language.
namespace qv {

inline constexpr int kIdDialogLabel = 0xE000;

} // namespace qv
