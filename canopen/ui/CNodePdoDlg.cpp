#include "canopen/ui/CNodePdoDlg.h"

#include "canopen/CanGatewaySteps.h"
#include "canopen/CobIdClashes.h"
#include "canopen/EdsDeviceLookups.h"
#include "canopen/EdsFileExport.h"
#include "canopen/EdsLibraryMessages.h"
#include "canopen/HexInput.h"
#include "canopen/MappableObjectBits.h"
#include "canopen/NetworkNodeList.h"
#include "canopen/PdoObjectNames.h"
#include "canopen/PdoRules.h"
#include "canopen/UncarriedPdoEntries.h"
#include "canopen/ui/CAutoSdoDlg.h"
#include "canopen/ui/CCobIdDlg.h"
#include "canopen/ui/CErrorControlDlg.h"
#include "canopen/ui/CPdoMapEditDlg.h"
#include "canopen/ui/CPdoPropDlg.h"
#include "canopen/ui/FieldRefusal.h"
#include "canopen/ui/NodeDialogList.h"
#include "canopen/ui/NodeDialogTexts.h"
#include "controls/ui/CodePageLimitValidator.h"
#include "core/services/ResourceStrings.h"
#include "document/MessageText.h"
#include "platform/DialogData.h"
#include "platform/UiServices.h"
#include "platform/qt/QtControls.h"
#include "platform/qt/QtDataExchange.h"
#include "platform/qt/QtResourceTexts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

using namespace node_texts;

namespace {

constexpr int32_t kCobIdClashQuestion = 69463;

constexpr int kConfigNodeIdLabel = 0xE000;
constexpr int kConfigNameLabel = 0xE001;
constexpr int kProductGroup = 0xE002;
constexpr int kDeviceTypeLabel = 0xE003;
constexpr int kProductCodeLabel = 0xE004;
constexpr int kVendorLabel = 0xE005;
constexpr int kRevisionLabel = 0xE006;
constexpr int kEmergencyLabel = 0xE007;
constexpr int kNodeGuardLabel = 0xE008;
constexpr int kOfferedGroup = 0xE009;
constexpr int kConfiguredGroup = 0xE00A;
constexpr const char* kEdsPattern = "*.eds";

// The PDO's communication object index in the configured list's first
// column, the COB-ID in its second.
constexpr int kCobIdColumn = 1;
constexpr int kLengthColumn = 3;

QLabel* ValueLabel(QWidget* parent, int id) {
    auto* label = MakeControl<QLabel>(parent, id);
    label->setMinimumWidth(90);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CNodePdoDlg::CNodePdoDlg(const std::vector<CNetworkNode>& nodes, int32_t nodeIndex, QWidget* parent)
    : EditKeepingDialog(parent), m_nodes(nodes), m_node(nodes.at(size_t(nodeIndex))) {
    setObjectName(QString::number(kIdd));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* left = new QVBoxLayout;
    layout->addLayout(left);

    auto* identity = new QGridLayout;
    identity->addWidget(MakeControl<QLabel>(this, kConfigNodeIdLabel), 0, 0);
    auto* nodeId = MakeControl<QLineEdit>(this, kNodeIdId);
    nodeId->setFixedWidth(90);
    identity->addWidget(nodeId, 0, 1, Qt::AlignLeft);
    identity->addWidget(MakeControl<QLabel>(this, kConfigNameLabel), 1, 0);
    auto* name = MakeControl<QLineEdit>(this, kNameId);
    // A change past 90 bytes is refused whole: the name before it stays,
    // with the caret where it was.
    name->setValidator(new CodePageLimitValidator(name, kMaxNameBytes));
    identity->addWidget(name, 1, 1);
    identity->addWidget(MakeControl<QLabel>(this, kEmergencyLabel), 2, 0);
    identity->addWidget(ValueLabel(this, kEmergencyCobIdId), 2, 1);
    identity->addWidget(MakeControl<QLabel>(this, kNodeGuardLabel), 3, 0);
    identity->addWidget(ValueLabel(this, kNodeGuardCobIdId), 3, 1);
    identity->setRowStretch(4, 1);
    auto* product = MakeControl<QGroupBox>(this, kProductGroup);
    auto* productGrid = new QGridLayout(product);
    const int productRows[][2] = {{kDeviceTypeLabel, kDeviceTypeId},
                                  {kProductCodeLabel, kProductCodeId},
                                  {kVendorLabel, kVendorId},
                                  {kRevisionLabel, kRevisionId}};
    for (int row = 0; row < 4; ++row) {
        productGrid->addWidget(MakeControl<QLabel>(product, productRows[row][0]), row, 0);
        productGrid->addWidget(ValueLabel(product, productRows[row][1]), row, 1);
    }
    auto* top = new QHBoxLayout;
    top->addLayout(identity, 1);
    top->addWidget(product);
    left->addLayout(top);

    auto* offeredGroup = MakeControl<QGroupBox>(this, kOfferedGroup);
    auto* offeredLayout = new QVBoxLayout(offeredGroup);
    m_offered = new NodeDialogList(offeredGroup, kOfferedListId);
    m_offered->setFixedSize(600, 150);
    offeredLayout->addWidget(m_offered);
    left->addWidget(offeredGroup);
    auto* configuredGroup = MakeControl<QGroupBox>(this, kConfiguredGroup);
    auto* configuredLayout = new QVBoxLayout(configuredGroup);
    m_pdos = new NodeDialogList(configuredGroup, kPdoListId);
    m_pdos->setFixedSize(600, 170);
    configuredLayout->addWidget(m_pdos);
    left->addWidget(configuredGroup);

    auto* buttons = new QVBoxLayout;
    buttons->addLayout(MakeOkCancelRow(this));
    auto* ok = FindControl<QPushButton>(*this, kIdOk);
    auto* cancel = FindControl<QPushButton>(*this, kIdCancel);
    // OK and Cancel head the column of buttons, one under the other.
    delete buttons->takeAt(0);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addSpacing(16);
    const std::pair<int, void (CNodePdoDlg::*)()> actions[] = {
        {kAddId, &CNodePdoDlg::OnAddPdo},
        {kDeleteId, &CNodePdoDlg::OnDeletePdo},
        {kMappingId, &CNodePdoDlg::OnEditMapping},
        {kPropertiesId, &CNodePdoDlg::OnPdoProperties},
        {kAutoSdoId, &CNodePdoDlg::OnAutoSdo},
        {kErrorControlId, &CNodePdoDlg::OnErrorControl},
        {kChangeCobIdsId, &CNodePdoDlg::OnChangeCobIds},
        {kExportId, &CNodePdoDlg::OnExportEds}};
    for (const auto& [id, handler] : actions) {
        auto* button = MakeControl<QPushButton>(this, id);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    ApplyDialogTexts(this, kIdd);

    connect(m_offered, &QTableWidget::cellDoubleClicked, this, [this] { OnAddPdo(); });
    connect(m_pdos, &QTableWidget::cellDoubleClicked, this, [this] { OnEditMapping(); });
    connect(m_offered, &QTableWidget::itemSelectionChanged, this, [this] {
        FindControl<QPushButton>(*this, kAddId)->setEnabled(m_offered->FirstSelectedRow() >= 0);
    });
    connect(m_pdos, &QTableWidget::itemSelectionChanged, this,
            [this] { EnablePdoButtons(m_pdos->FirstSelectedRow() >= 0); });
}

void CNodePdoDlg::DoDataExchange(DataExchange& dx) {
    NodeConfiguration& c = configuration;
    // The gateway serves node ids 1 to 32: the download takes no other. A
    // refused id stays in its field only: the PDOs added follow the id last
    // taken.
    dx.Whole(kNodeIdId, c.nodeId, 1, kCanLastGatewayNode);
    dx.Text(kNameId, c.name);
    dx.Text(kDeviceTypeId, c.deviceType);
    dx.Text(kProductCodeId, c.productCode);
    dx.Text(kVendorId, c.vendorId);
    dx.Text(kRevisionId, c.revisionNumber);
    // The identity is shown only: it goes back as it came.
    if (dx.Saving()) {
        c.deviceType = m_opened.deviceType;
        c.productCode = m_opened.productCode;
        c.vendorId = m_opened.vendorId;
        c.revisionNumber = m_opened.revisionNumber;
    }
    dx.Text(kEmergencyCobIdId, c.emergencyCobIdText);
    dx.Text(kNodeGuardCobIdId, c.nodeGuardCobIdText);
}

std::vector<std::string> CNodePdoDlg::PdoRowTexts(const NodePdo& pdo) const {
    return {HexText(pdo.index),
            HexText(pdo.cobId),
            pdo.direction,
            std::to_string(pdo.mappedLength),
            std::to_string(pdo.transmissionType),
            pdo.name};
}

void CNodePdoDlg::OnInitDialog() {
    m_opened = configuration;
    const int width = m_pdos->ClientWidth();
    m_offered->SetColumns({ResourceText(kIndexHeading), ResourceText(kOfferedNameHeading),
                           ResourceText(kTypeHeading), ResourceText(kInhibitHeading),
                           ResourceText(kEventHeading)},
                          {width / 7, width * 3 / 7, width / 7, width / 7});
    const std::string unused = ResourceString(kUnusedTimerText);
    for (const EdsPdoObject& pdo : m_node.eds.pdoObjects) {
        const bool receive = pdo.direction != 0;
        m_offered->InsertRow(-1, {HexText(pdo.index), ShownPdoObjectName(pdo.name),
                                  std::to_string(pdo.transmissionType),
                                  receive ? unused : std::to_string(pdo.inhibitTime),
                                  receive ? unused : std::to_string(pdo.eventTimer)});
    }
    m_pdos->SetColumns({ResourceText(kIndexHeading), ResourceText(kCobIdHeading),
                        ResourceText(kDirectionHeading), ResourceText(kByteLengthHeading),
                        ResourceText(kTypeHeading), ResourceText(kPdoNameHeading)},
                       std::vector<int>(6, width / 6));
    for (const NodePdo& pdo : configuration.pdos)
        m_pdos->InsertRow(-1, PdoRowTexts(pdo));
    m_pdoNodeId = configuration.nodeId;
    FindControl<QPushButton>(*this, kAddId)->setEnabled(false);
    EnablePdoButtons(false);
    QtDialog::OnInitDialog();
}

void CNodePdoDlg::EnablePdoButtons(bool enable) {
    for (int id : {kDeleteId, kMappingId, kPropertiesId})
        FindControl<QPushButton>(*this, id)->setEnabled(enable);
}

// The COB-ID follows the node id as last read from the dialog (on OK or by
// the COB-ID change), not the text being typed.
void CNodePdoDlg::OnAddPdo() {
    const int row = m_offered->FirstSelectedRow();
    const auto& offered = m_node.eds.pdoObjects;
    if (row < 0 || row >= int(offered.size())) return;
    // The offered PDO's default mapping keeps only the objects its direction
    // can carry.
    std::vector<NodePdo> added{PdoFromOffered(offered[size_t(row)], configuration.nodeId)};
    const std::vector<UncarriedEntry> leftOut =
        LeaveOutUncarriedEntries(added, m_node.eds.mappableObjects, m_node.eds.edsLines);
    const std::vector<std::string> texts = PdoRowTexts(added[0]);
    const int32_t position = InsertPdoInOrder(configuration.pdos, std::move(added[0]));
    if (position < 0) return;
    m_pdos->InsertRow(position, texts);
    if (!leftOut.empty())
        Ui().MessageBox(UncarriedEntriesMessage(configuration.nodeId, configuration.name, leftOut), {},
                        MsgBox::IconWarning);
}

void CNodePdoDlg::OnDeletePdo() {
    const int row = m_pdos->FirstSelectedRow();
    if (row < 0 || row >= int(configuration.pdos.size())) return;
    configuration.pdos.erase(configuration.pdos.begin() + row);
    m_pdos->removeRow(row);
    m_pdos->clearSelection();
    EnablePdoButtons(false);
}

void CNodePdoDlg::OnEditMapping() {
    const int row = m_pdos->FirstSelectedRow();
    if (row < 0 || row >= int(configuration.pdos.size())) return;
    NodePdo& pdo = configuration.pdos[size_t(row)];
    const NodeMappableObjects mappable = MappableObjectsWithBits(m_node);
    // Without the node's EDS file the bits of some objects are not known:
    // say so before they are shown.
    if (!mappable.unreadableWarning.empty())
        Ui().MessageBox(mappable.unreadableWarning, {}, MsgBox::IconWarning);
    CPdoMapEditDlg editor(mappable.objects, pdo.direction, this);
    editor.unknownBitsRefusal = mappable.unknownBitsRefusal;
    editor.entriesUnjudged = !HasDeviceDescription(m_node.eds);
    editor.indexText = HexText(pdo.index + kPdoMappingOffset) + "h";
    editor.name = pdo.name;
    editor.entries = pdo.mapping;
    editor.mappedLength = pdo.mappedLength;
    if (editor.exec() != Accepted) return;
    pdo.mappedLength = editor.mappedLength;
    pdo.mapping = editor.entries;
    m_pdos->SetCellText(row, kLengthColumn, std::to_string(pdo.mappedLength));
}

void CNodePdoDlg::OnPdoProperties() {
    const int row = m_pdos->FirstSelectedRow();
    if (row < 0 || row >= int(configuration.pdos.size())) return;
    NodePdo& pdo = configuration.pdos[size_t(row)];
    CPdoPropDlg editor(this);
    editor.name = pdo.name;
    editor.cobIdText = HexText(pdo.cobId);
    editor.inhibitTime = pdo.inhibitTime;
    editor.eventTimer = pdo.eventTimer;
    editor.transmissionType = pdo.transmissionType;
    editor.receive = pdo.direction == kRxDirection;
    if (editor.exec() != Accepted) return;
    // The editor accepts no COB-ID beyond the bus's range; should one come
    // back all the same, the PDO keeps its own.
    if (const auto cobId = CobIdFromText(editor.cobIdText)) pdo.cobId = *cobId;
    pdo.inhibitTime = editor.inhibitTime;
    pdo.eventTimer = editor.eventTimer;
    pdo.transmissionType = editor.transmissionType;
    m_pdos->SetRowTexts(row, PdoRowTexts(pdo));
}

void CNodePdoDlg::OnAutoSdo() {
    CAutoSdoDlg editor(this);
    editor.entries = configuration.autoSdos;
    if (editor.exec() == Accepted) configuration.autoSdos = editor.entries;
}

void CNodePdoDlg::OnErrorControl() {
    CErrorControlDlg editor(m_nodes, configuration.nodePosition, this);
    editor.settings = configuration.errorControl;
    if (editor.exec() == Accepted) configuration.errorControl = editor.settings;
}

void CNodePdoDlg::OnChangeCobIds() {
    // The change starts from the id shown, typed or not; a Cancel there
    // leaves the field as the user left it.
    auto* idField = FindControl<QLineEdit>(*this, kNodeIdId);
    CCobIdDlg editor(m_nodes, configuration.nodePosition, this);
    editor.nodeId = ParseDialogInt(idField->text().toStdString()).value_or(configuration.nodeId);
    editor.pdos = configuration.pdos;
    if (editor.exec() != Accepted) return;
    configuration.nodeId = editor.nodeId;
    configuration.pdos = editor.pdos;
    // The COB-IDs were settled there for this id.
    m_pdoNodeId = editor.nodeId;
    idField->setText(QString::number(configuration.nodeId));
    for (size_t i = 0; i < configuration.pdos.size(); ++i)
        m_pdos->SetCellText(int(i), kCobIdColumn, HexText(configuration.pdos[i].cobId));
}

void CNodePdoDlg::OnExportEds() {
    // A node whose device the library no longer holds (or never held) has
    // no EDS file to copy: say so of the node before a target is asked for,
    // whether its file went while the project is open or before.
    std::string bytes;
    if (const EdsExportResult read = ReadEdsExportSource(m_node.edsPath, bytes); !read.Ok()) {
        Ui().MessageBox(read.failure == EdsExportResult::Failure::NoSource
                            ? EdsExportWithoutFileMessage(configuration.nodeId, configuration.name)
                            : EdsExportFailureMessage(m_node.edsPath, {}, read),
                        {}, MsgBox::IconWarning);
        return;
    }
    FileDialogRequest request;
    request.filter = FormatMessageText(kExportFilterFormat, kEdsPattern);
    request.defaultExtension = kEdsPattern;
    const std::string target = Ui().ChooseSaveFile(request);
    if (target.empty()) return;
    const EdsExportResult result = WriteEdsExport(target, bytes);
    if (!result.Ok())
        Ui().MessageBox(EdsExportFailureMessage(m_node.edsPath, target, result), {}, MsgBox::IconWarning);
}

void CNodePdoDlg::OnOK() {
    if (!UpdateData(true)) return;
    // A node without its device's description (uploaded from a device the
    // library lacks) keeps the PDOs and mapping the controller gave it:
    // nothing here tells what its device offers or can carry.
    const bool described = HasDeviceDescription(m_node.eds);
    const std::vector<int32_t> unoffered =
        described ? FindUnofferedPdos(configuration.pdos, m_node.eds.pdoObjects) : std::vector<int32_t>();
    if (!unoffered.empty()) {
        m_pdos->SelectOnly(unoffered.front());
        Ui().MessageBox(ResourceString(kUnofferedPdoMessage));
        m_pdos->setFocus();
        return;
    }
    if (NodeIdUsedByOther(m_nodes, configuration.nodePosition, configuration.nodeId)) {
        RefuseField(*this, kNodeIdId, kIdUsedMessage);
        return;
    }
    // A node stored before the rule held may map objects its PDOs cannot
    // carry: OK takes them out and says which.
    if (const std::vector<UncarriedEntry> leftOut =
            described ? LeaveOutUncarriedEntries(configuration.pdos, m_node.eds.mappableObjects,
                                                 m_node.eds.edsLines)
                      : std::vector<UncarriedEntry>();
        !leftOut.empty()) {
        for (size_t i = 0; i < configuration.pdos.size(); ++i)
            m_pdos->SetRowTexts(int(i), PdoRowTexts(configuration.pdos[i]));
        Ui().MessageBox(UncarriedEntriesMessage(configuration.nodeId, configuration.name, leftOut), {},
                        MsgBox::IconWarning);
    }
    OfferCobIdMove();
    const std::vector<CobIdClash> clashes = FindCobIdClashesOfNode(
        m_nodes, size_t(configuration.nodePosition), configuration.nodeId, configuration.pdos);
    if (!clashes.empty() &&
        Ui().MessageBox(FormatMessageArgs(kCobIdClashQuestion, {CobIdClashLines(clashes)}), {},
                        MsgBox::YesNo | MsgBox::IconWarning) != MsgBox::IdYes)
        return;
    EndDialog(Accepted);
}

// A node id typed into the field leaves the PDOs where they were; those on
// the predefined COB-IDs of the id they had are offered to follow it, once
// for each new id.
void CNodePdoDlg::OfferCobIdMove() {
    const int32_t oldId = m_pdoNodeId;
    const int32_t newId = configuration.nodeId;
    if (newId == oldId) return;
    m_pdoNodeId = newId;
    const std::vector<size_t> onOldIds = PdosOnPredefinedCobIds(configuration.pdos, oldId);
    if (onOldIds.empty()) return;
    if (Ui().MessageBox(CobIdMoveQuestion(configuration.pdos, onOldIds, oldId, newId), {},
                        MsgBox::YesNo | MsgBox::IconQuestion) != MsgBox::IdYes)
        return;
    for (size_t position : onOldIds) {
        NodePdo& pdo = configuration.pdos[position];
        pdo.cobId = PredefinedCobId(pdo.index, newId, pdo.cobId);
        m_pdos->SetCellText(int(position), kCobIdColumn, HexText(pdo.cobId));
    }
}

} // namespace qv
