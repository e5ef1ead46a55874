#pragma once
// The labels of a wizard page follow their fields: a label that stands
// before a field (the next cell of its grid row, the next item of its line)
// takes the field as its buddy and is enabled exactly when the field is,
// whenever the page opens or closes the field. A label before another label
// (a value shown beside its name) or before nothing has no field.
class QLabel;
class QWidget;

namespace qv {

// Gives every label of the page (and of its boxes) its field and keeps the
// label's enabled state with it from now on. Run once the page's layout is
// built; a label given a buddy beforehand keeps it.
void FollowFieldStates(QWidget& page);

// The field the label stands before in its layout, or null.
QWidget* FieldBesideLabel(const QWidget& page, const QLabel& label);

} // namespace qv
