// The values of the CANopen node section that the network view and the PDO
// placement build on, as a project file brings them: mapped objects of more
// than 64 bits refuse the file, layout positions off the network are
// renumbered.
#include "ProjectTestSupport.h"

#include "document/NodeRecordChecks.h"

#include <climits>
#include <functional>

namespace qv {
namespace {

using namespace test;

class ProjectNodeValues : public ProjectTest {
protected:
    // The bytes of a project whose network is the master and the slaves.
    std::string ProjectWith(std::vector<CNetworkNode> slaves) {
        auto doc = NewDocument();
        ProjectRecords records;
        AddEntry(*doc, ProgramKind::IL, MakeIL({"LD X000", "OUT Y000"}), "main");
        records.canNodes = {MakeMasterNode()};
        for (CNetworkNode& slave : slaves)
            records.canNodes.push_back(std::move(slave));
        return ProjectBytes(*doc, records);
    }
};

TEST_F(ProjectNodeValues, MappedObjectsOfMoreThan64BitsRefuseTheFile) {
    struct Case {
        const char* what;
        std::function<void(CNetworkNode&)> spoil;
    };
    const Case cases[] = {
        {"a node PDO's entry of 9 bytes", [](CNetworkNode& n) { n.eds.nodePdos[0].mapping[0].size = 9; }},
        {"a node PDO's entry of 0x7FFFFFFF bytes",
         [](CNetworkNode& n) { n.eds.nodePdos[0].mapping[0].size = INT_MAX; }},
        {"a node PDO's entry of -1 bytes", [](CNetworkNode& n) { n.eds.nodePdos[0].mapping[0].size = -1; }},
        {"a PDO object's entry of 9 bytes", [](CNetworkNode& n) { n.eds.pdoObjects[0].mapping[0].size = 9; }},
        {"a mappable object of 9 bytes", [](CNetworkNode& n) { n.eds.mappableObjects[0].size = 9; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNetworkNode slave = SampleSlave();
        c.spoil(slave);
        const std::string bytes = ProjectWith({slave});
        auto doc = NewDocument();
        ProjectRecords records;
        records.canNodes = {MakeMasterNode(), SampleSlave(), SampleSlave()};
        const std::vector<CNetworkNode> before = records.canNodes;
        EXPECT_EQ(ReadProjectBytes(bytes, *doc, records), 0);
        EXPECT_EQ(records.canNodes, before) << "the open network stays as it was";
    }
}

TEST_F(ProjectNodeValues, AnObjectOf64BitsIsTaken) {
    CNetworkNode slave = SampleSlave();
    slave.eds.nodePdos[0].mapping[0].size = 8;
    slave.eds.pdoObjects[0].mapping[0].size = 8;
    slave.eds.mappableObjects[0].size = 8;
    auto doc = NewDocument();
    ProjectRecords records;
    ASSERT_EQ(ReadProjectBytes(ProjectWith({slave}), *doc, records), 1);
    ASSERT_EQ(records.canNodes.size(), 2u);
    EXPECT_EQ(records.canNodes[1].eds, slave.eds);
}

// Positions 0 to 127 are kept, also with gaps; the others take the smallest
// free positions in list order, as a pasted node does.
TEST_F(ProjectNodeValues, PositionsOffTheNetworkAreRenumbered) {
    std::vector<CNetworkNode> slaves;
    for (int32_t position : {100000000, 2, -3, INT_MAX, 127, INT_MIN, 5}) {
        CNetworkNode slave = SampleSlave();
        slave.SetPosition(position);
        slaves.push_back(slave);
    }
    auto doc = NewDocument();
    ProjectRecords records;
    ASSERT_EQ(ReadProjectBytes(ProjectWith(slaves), *doc, records), 1);
    std::vector<int32_t> positions;
    for (const CNetworkNode& node : records.canNodes)
        positions.push_back(node.layoutPosition);
    EXPECT_EQ(positions, (std::vector<int32_t>{0, 1, 2, 3, 4, 127, 6, 5}));
}

} // namespace
} // namespace qv
