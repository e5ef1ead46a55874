#pragma once
// A page of the EDS wizard that only shows its note (templates 30743,
// 30744 and 30745): what Finish will do.
#include <QtWidgets/QWidget>

namespace qv {

class CEdsStaticPage : public QWidget {
public:
    static constexpr int kTextNote = 0xE000;

    explicit CEdsStaticPage(int dialogId, QWidget* parent = nullptr);
};

} // namespace qv
