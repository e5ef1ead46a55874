// How each node dialog looks in the three interface languages: every text
// fits its control and nothing overlaps; the pictures go to the build
// folder's screenshots/ to be looked at.
#include "../NetworkTestNodes.h"
#include "NodeDialogInput.h"
#include "canopen/ui/CAutoSdoDlg.h"
#include "canopen/ui/CCanMasterDlg.h"
#include "canopen/ui/CCobIdDlg.h"
#include "canopen/ui/CEditSdoDlg.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CHeartbeatDlg.h"
#include "canopen/ui/CNodePdoDlg.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "support/ui/InterfaceLanguage.h"
#include "support/ui/Screenshot.h"

namespace qv::test {
namespace {

// For every interface language the test builds a network of a master and three slaves, fills one
// dialog after another, and shows, measures and photographs each. Slave 17 at index 1 carries
// nearly all of the data. The dialogs take their values from public fields that are set before
// check shows them, and no OK is pressed, so nothing is read back and the network stays as built.
std::vector<CNetworkNode> PictureNetwork() {
    auto nodes = TestNetwork(1, {17, 18, 19});
    EdsDevice& eds = nodes[1].eds;
    eds.productName = "IO Module 16DI/16DO";
    eds.deviceType = "00030191";
    eds.productCode = "00001234";
    eds.vendorId = "0000029C";
    eds.revisionNumber = "00010002";
    eds.pdoObjects = {OfferedPdo(0x1400, 0x200, 2), OfferedPdo(0x1401, 0x300), OfferedPdo(0x1800, 0x180, 2),
                      OfferedPdo(0x1801, 0x280)};
    eds.mappableObjects = {{0x6000, 1, "ro", "Read input 8 bits", 1},
                           {0x6000, 2, "ro", "Read input 8 bits", 1},
                           {0x6200, 1, "rw", "Write output 8 bits", 1},
                           {0x6401, 1, "ro", "Read analogue input 16 bits", 2}};
    eds.nodePdos = PdosOfNewNode(eds.pdoObjects, 17);
    // The first offered object is 1400h, a receive PDO, so a writable object is mapped into it;
    // mappedLength is the sum of the mapped bytes, here 1.
    eds.nodePdos[0].mapping = {{0x6200, 1, "Write output 8 bits", 0, 1}};
    eds.nodePdos[0].mappedLength = 1;
    // Lengths are in bytes and the data is hexadecimal text of that size: 03E8 is two bytes, 1000.
    nodes[1].autoSdos = {{"6060", "00", 1, "01"}, {"1017", "00", 2, "03E8"}};
    nodes[2].heartbeatTime = 333;
    return nodes;
}

TEST(NodeDialogPictures, LookInEveryLanguage) {
    for (const InterfaceLanguage& language : kInterfaceLanguages) {
        // Declared first in the loop body, the scope is destroyed last, so the nodes and dialogs
        // live wholly within their language.
        InterfaceLanguageScope scope(language.language);
        // Made in the language's code page, as the master's name is.
        const auto nodes = PictureNetwork();
        const QString suffix = QString::fromLatin1(language.name);
        auto check = [&](QDialog& dialog, const char* name) {
            ShowDialog(dialog);
            ExpectTextsFitWithoutOverlap(dialog);
            SaveScreenshot(dialog, QStringLiteral("canopen_%1_%2").arg(QLatin1String(name), suffix));
        };
        CCanMasterDlg master(nodes);
        master.settings = MasterSettingsOf(nodes[0]);
        check(master, "master");
        CNodePdoDlg node(nodes, 1);
        node.configuration = NodeConfigurationOf(nodes, 1);
        check(node, "node_configuration");
        CCobIdDlg cobIds(nodes, 1);
        cobIds.nodeId = 17;
        cobIds.pdos = nodes[1].eds.nodePdos;
        check(cobIds, "cob_id_change");
        CPdoPropDlg properties;
        properties.name = "TxPDO 1";
        // 180h plus node 17 (11h) gives 191h, the first transmit PDO's predefined COB-ID.
        properties.cobIdText = "191";
        properties.transmissionType = 1;
        check(properties, "pdo_properties");
        CPdoMapEditDlg mapping(nodes[1].eds.mappableObjects, nodes[1].eds.nodePdos[0].direction);
        mapping.indexText = "1600h";
        mapping.name = "RxPDO 1";
        mapping.entries = nodes[1].eds.nodePdos[0].mapping;
        mapping.mappedLength = 1;
        check(mapping, "pdo_mapping");
        CAutoSdoDlg sdos;
        sdos.entries = nodes[1].autoSdos;
        check(sdos, "auto_sdo");
        CEditSdoDlg sdo;
        sdo.index = "1017";
        sdo.length = 2;
        sdo.data = "03E8";
        check(sdo, "edit_sdo");
        CErrorControlDlg errorControl(nodes, 1);
        // 18 is the id of the slave being monitored; 499 goes with its heartbeat time of 333, the
        // pair the heartbeat dialog below shows too.
        errorControl.settings = {300, 200, 18, 499};
        check(errorControl, "error_control");
        CHeartbeatDlg heartbeat;
        heartbeat.monitorTime = 499;
        heartbeat.producerTime = 333;
        check(heartbeat, "heartbeat");
    }
}

} // namespace
} // namespace qv::test
