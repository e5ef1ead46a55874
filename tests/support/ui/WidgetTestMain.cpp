// Runs widget tests inside a QApplication on the offscreen platform, with
// the resource library loaded as the program loads it, so that windows show
// their texts. The application is made only when tests run, not when they
// are listed; once it is gone, no thread of the tests or of Qt (a file
// chooser's, a thread pool's) may still run.
#include "platform/ResourceModule.h"
#include "support/RunningThreads.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class WidgetApplication : public ::testing::Environment {
public:
    WidgetApplication(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        std::string error;
        if (!qv::CurrentResourceModule()) {
            ASSERT_TRUE(qv::LoadResourceModule(qv::kResourceLibraryName, &error)) << error;
        }
    }
    void TearDown() override {
        m_app.reset();
        std::string left;
        for (const std::string& name : qv::test::ThreadsStillRunning())
            left += " \"" + name + "\"";
        EXPECT_TRUE(left.empty()) << "threads still running after the tests:" << left;
    }

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QApplication> m_app;
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new WidgetApplication(argc, argv));
    return RUN_ALL_TESTS();
}
