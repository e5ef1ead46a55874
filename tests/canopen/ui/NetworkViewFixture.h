#pragma once
// The real main window with a new project, switched to the network view: the
// view, real mouse events at its logical points, the node dialogs answered by
// a recording stand-in, and the network clipboard in the test's own folder.
#include "../NetworkTestNodes.h"
#include "app/MainFrame.h"
#include "app/ui/MainWindowFixture.h"
#include "canopen/ui/CNetworkView.h"
#include "canopen/ui/NetworkDialogs.h"
#include "editors/ui/EditorViewRegistry.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace qv::test {

// Answers the node dialogs from the test: each records its call and, when
// the test set an answer, changes the copy it got and returns OK.
class RecordingNetworkDialogs : public NetworkDialogs {
public:
    bool EditMaster(QWidget*, const std::vector<CNetworkNode>&, MasterSettings& settings) override {
        ++masterCalls;
        if (!masterAnswer) return false;
        masterAnswer(settings);
        return true;
    }
    bool EditNode(QWidget*, const std::vector<CNetworkNode>&, size_t index,
                  NodeConfiguration& configuration) override {
        nodeCalls.push_back(index);
        if (!nodeAnswer) return false;
        nodeAnswer(configuration);
        return true;
    }
    bool MapPdos(QWidget*, std::vector<CNetworkNode>&, CDeviceCommentStore&) override {
        ++mappingCalls;
        return false;
    }

    int masterCalls = 0;
    int mappingCalls = 0;
    std::vector<size_t> nodeCalls;
    std::function<void(MasterSettings&)> masterAnswer;
    std::function<void(NodeConfiguration&)> nodeAnswer;
};

class NetworkViewWindow : public MainWindowTest<NewProjectFrame<1>> {
protected:
    void SetUp() override {
        const char* tmp = std::getenv("TMPDIR");
        savedTmpDir = tmp ? std::optional<std::string>(tmp) : std::nullopt;
        setenv("TMPDIR", dir.Path().c_str(), 1);
        RegisterNetworkEditor();
        SetNetworkDialogs(&dialogs);
        MainWindowTest::SetUp();
        WriteMasterPicture();
        ASSERT_TRUE(window.RunCommand(FrameCommand::FileNew));
        ShowNetwork();
    }

    void TearDown() override {
        SetNetworkDialogs(nullptr);
        RegisterEditorView(ViewKind::Network, {});
        if (savedTmpDir)
            setenv("TMPDIR", savedTmpDir->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }

    // The data folder's master picture: a 48 x 48 controller.
    void WriteMasterPicture() {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.Path() + "/eds/bmp")));
        QImage picture(48, 48, QImage::Format_RGB32);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setPen(QColor(40, 40, 40));
        painter.setBrush(QColor(210, 210, 200));
        painter.drawRect(2, 6, 43, 36);
        painter.setBrush(QColor(0, 150, 0));
        for (int i = 0; i < 4; ++i)
            painter.drawRect(8 + i * 9, 12, 5, 4);
        painter.end();
        ASSERT_TRUE(picture.save(QString::fromStdString(dir.Path() + "/eds/bmp/PLC.bmp")));
    }

    void ShowNetwork() {
        window.Frame().ShowEditor(ViewKind::Network);
        ASSERT_TRUE(QTest::qWaitFor([this] {
            view = window.findChild<CNetworkView*>();
            return view && view->isVisible() && view->viewport()->width() > 0;
        }));
    }

    std::vector<CNetworkNode>& Nodes() { return window.Frame().Records().canNodes; }

    // Replaces the network by the master and slaves with these ids.
    void SetNetwork(std::initializer_list<int32_t> slaveIds) {
        Nodes() = TestNetwork(1, slaveIds);
        view->Refresh();
    }

    std::vector<int32_t> Selected() {
        std::vector<int32_t> ids;
        for (const CNetworkNode& node : Nodes())
            if (node.selected) ids.push_back(node.nodeId);
        return ids;
    }

    // The viewport point of a logical point; and the middle of a node.
    QPoint At(Point logical) const {
        return QPoint(logical.x, logical.y - view->verticalScrollBar()->value());
    }
    Point Middle(size_t index) {
        view->grab(); // lays the nodes out for the current width
        const auto& r = Nodes()[index].layoutRect;
        return {(r[0] + r[2]) / 2, (r[1] + r[3]) / 2};
    }

    void Click(Point logical, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, At(logical));
    }
    // A double click as the window system gives it: a click, then the
    // double-click press and its release.
    void DoubleClick(Point logical) {
        Click(logical);
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, At(logical));
    }
    // Presses at from, moves to to with the button held, releases there.
    void Drag(Point from, Point to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(view->viewport(), Qt::LeftButton, modifiers, At(from));
        QMouseEvent move(QEvent::MouseMove, At(to), view->viewport()->mapToGlobal(At(to)), Qt::NoButton,
                         Qt::LeftButton, modifiers);
        QApplication::sendEvent(view->viewport(), &move);
        bandSeen = view->Controller().Band().has_value();
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, modifiers, At(to));
    }

    // Right-clicks at the point and reads the enabled state of every item of
    // the menu, which is then closed without a choice; or chooses choice.
    std::map<uint32_t, bool> RightClick(Point logical, uint32_t choice = 0) {
        std::map<uint32_t, bool> states;
        bool seen = false;
        WhenPopup([&](QMenu& menu) {
            QAction* chosen = nullptr;
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) continue;
                states[action->data().toUInt()] = action->isEnabled();
                if (action->data().toUInt() == choice) chosen = action;
            }
            seen = true;
            if (chosen && chosen->isEnabled()) {
                menu.setActiveAction(chosen);
                QTest::keyClick(&menu, Qt::Key_Return);
            } else {
                menu.close();
            }
        });
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, At(logical));
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen; }));
        return states;
    }

    static void WhenPopup(std::function<void(QMenu&)> answer, int tries = 200) {
        QTimer::singleShot(10, [answer, tries] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                answer(*menu);
                return;
            }
            if (tries > 0) WhenPopup(answer, tries - 1);
        });
    }

    RecordingNetworkDialogs dialogs;
    CNetworkView* view = nullptr;
    bool bandSeen = false;
    std::optional<std::string> savedTmpDir;
};

} // namespace qv::test
