// Acting on modal windows as a user does: each window a watch waits for is
// answered, and one that no watch waits for (the code opened one more than
// the test expects) fails the test at once, naming it, instead of leaving
// the test waiting in it.
#include "platform/qt/UserInput.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(WhenModal, AnswersEachWindowItWaitsFor) {
    std::vector<std::string> answered;
    WhenModal<QMessageBox>([&](QMessageBox* box) {
        answered.push_back(box->objectName().toStdString());
        WhenModal<QDialog>([&](QDialog* dialog) {
            answered.push_back(dialog->objectName().toStdString());
            dialog->accept();
        });
        box->done(QMessageBox::Ok);
    });
    QMessageBox first(QMessageBox::Information, "first", "first", QMessageBox::Ok);
    first.setObjectName("first");
    EXPECT_EQ(first.exec(), QMessageBox::Ok);
    QDialog second;
    second.setObjectName("second");
    EXPECT_EQ(second.exec(), QDialog::Accepted);
    EXPECT_EQ(answered, (std::vector<std::string>{"first", "second"}));
}

TEST(WhenModal, AWindowNoWatchWaitsForFailsTheTestAndCloses) {
    EXPECT_NONFATAL_FAILURE(
        {
            const QPointer<QTimer> chooser =
                WhenModal<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
            QMessageBox box(QMessageBox::Warning, "unexpected", "one more", QMessageBox::Ok);
            box.setObjectName("unexpected");
            (void)box.exec();
            // The chooser never showed: its watch ends here.
            delete chooser;
        },
        "did not expect: QMessageBox \"unexpected\" titled \"unexpected\" saying \"one more\". The test "
        "waits "
        "for QFileDialog");
}

} // namespace
} // namespace qv::test
