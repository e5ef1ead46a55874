// Reading the project file: every format version from 0 to the current one,
// each section from the version that introduced it. The file is read into a
// fresh project and fresh records; they, and the model the file names, are
// handed over only when the whole file was read.
#include "core/controller/ControllerModel.h"
#include "document/MessageText.h"

#include "core/controller/ModelFamilies.h"
#include "core/fbd/CFBDProgram.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/services/CVorbixLib.h"
#include "core/services/ResourceStrings.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/BufferedFile.h"
#include "document/EncodedTexts.h"
#include "document/FileFailureMessages.h"
#include "document/NodeRecordChecks.h"
#include "document/NodeRecordIO.h"
#include "document/PasswordBlock.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileFields.h"
#include "document/ProjectFileLayout.h"
#include "document/ProjectFileTrailer.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "document/SavedControllerModel.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace qv {

namespace {

using namespace project_file;

constexpr int32_t kNewerFormatText = 62856;
// The reasons after the file's name when a file named by path fails.
constexpr int32_t kDamagedFileReason = 64416;
constexpr int32_t kNewerFormatReason = 64417;
constexpr int64_t kPrintRecordBytes = 12;
constexpr int64_t kRuleRecordBytes = 62;
constexpr int64_t kMinValueTableBytes = 100 + 4 * 4;
constexpr int64_t kMonitorItemBytes = 100 + 8;
// Ten ints, the baud rate, the name, the marker, the SDO count and the
// smallest description (product name and node PDO count).
constexpr int64_t kMinNodeBytes = 11 * 4 + 4 + 4 + 4 + 8;

// The versions that introduced (or, for a while, dropped) each section.
constexpr int32_t kModelCodeInHeaderFrom = 71;
constexpr int32_t kProjectDataFrom = 3;
constexpr int32_t kPrintSettingsFrom = 5;
constexpr int32_t kElementCommentsFrom = 7;
constexpr int32_t kValueTablesFrom = 6;
constexpr int32_t kSimulationRulesFrom = 8;
constexpr int32_t kIoEndsFrom = 9;
constexpr int32_t kPasswordsFrom = 17;
constexpr int32_t kNodesFrom = 80;
constexpr int32_t kIdentificationCodeFrom = 85;
constexpr int32_t kRemappedModelVersion = 69;

// Table settings and monitor lists: 19-47 (settings), 18-47 (lists) and
// again from 54 on.
bool HasValueTableSettings(int32_t v) {
    return (v >= 19 && v <= 47) || v >= 54;
}
bool HasMonitorLists(int32_t v) {
    return (v >= 18 && v <= 47) || v >= 54;
}

// Version 69 wrote four model codes one too high.
int32_t RemapVersion69Model(int32_t code) {
    switch (code) {
    case 0x1102:
        return 0x1101;
    case 0x1112:
        return 0x1111;
    case 0x1122:
        return 0x1121;
    case 0x1132:
        return 0x1131;
    default:
        return code;
    }
}

// The file's format version while it is read; the current one on every way out.
class ScopedFormatVersion {
public:
    ScopedFormatVersion(CScrambledFile& file, int32_t version) : m_file(file) {
        file.SetFormatVersion(version);
    }
    ~ScopedFormatVersion() { m_file.SetFormatVersion(kCurrentFileFormatVersion); }
    ScopedFormatVersion(const ScopedFormatVersion&) = delete;
    ScopedFormatVersion& operator=(const ScopedFormatVersion&) = delete;

private:
    CScrambledFile& m_file;
};

// The main frame's model as the file sets it; the model as it was (code,
// family and device limits) is put back unless the read is committed.
class StagedModel {
public:
    explicit StagedModel(CControllerModel& model) : m_model(model), m_saved(model) {}
    ~StagedModel() {
        if (m_set && !m_committed) m_saved.Restore();
    }
    StagedModel(const StagedModel&) = delete;
    StagedModel& operator=(const StagedModel&) = delete;
    void Set(int32_t code) {
        m_model.SetModelCode(code);
        m_model.SetModelMode(ModelModeOf(code));
        m_set = true;
    }
    void Commit() { m_committed = true; }

private:
    CControllerModel& m_model;
    SavedControllerModel m_saved;
    bool m_set = false;
    bool m_committed = false;
};

bool ReadPasswordBlock(ProjectFieldReader& r, const std::string& timestamp, int32_t& state,
                       std::string& text) {
    PasswordBlockBytes block{};
    if (!r.ReadBytes(block.data(), uint32_t(block.size()))) return false;
    if (!DecodePasswordBlock(block, timestamp, state, text)) {
        r.Fail("a password block fails its check");
        return false;
    }
    return true;
}

// The pass over the texts a read took from the file: the document's, and
// those of the records' parts the file held (an older file lacks the print
// slots, and one without nodes gets the master node: the reader put their
// texts in, as characters already).
void PassReadTexts(ProjectContent& content, ProjectRecords& staged, bool printRead, bool nodesRead) {
    PassContentTexts(content);
    PrintSettings noSlots;
    std::vector<CNetworkNode> noNodes;
    PassRecordTexts({printRead ? staged.printSettings : noSlots, staged.valueTables,
                     nodesRead ? staged.canNodes : noNodes});
}

// How many texts the question of the open shows in both readings.
constexpr size_t kQuestionTexts = 5;

// The code page the texts read (their bytes, each distinct text beyond
// ASCII once) are in: the one they decide together, else the user's answer
// (nothing when the user cancelled), else the interface's.
std::optional<CodePage> DecideReadCodePage(const std::vector<std::string>& texts,
                                           const ProjectDocument& doc) {
    if (texts.empty()) return SystemCodePage();
    if (const std::optional<TextForm> form = DetectTextForm(texts, SystemCodePage())) return form->codePage;
    if (!doc.askTextCodePage) return SystemCodePage();
    CodePageQuestion question;
    for (const std::string& text : texts) {
        if (DecodeText(text, CodePage::Gbk936) == DecodeText(text, CodePage::Big5_950)) continue;
        question.texts.push_back(text);
        if (question.texts.size() == kQuestionTexts) break;
    }
    if (question.texts.empty()) return SystemCodePage();
    return doc.askTextCodePage(question);
}

} // namespace

int32_t ProjectDocument::ReadProjectFile(const std::string& path, ProjectRecords& records,
                                         CControllerModel& model) {
    // The caller shows lastFileErrorText: one message, in the user's
    // language, naming the file and why it could not be opened.
    CFile disk;
    int32_t read = 0;
    if (disk.Open(path, CFile::modeRead, &lastFileErrorReason)) {
        BufferedFile buffered(disk);
        CScrambledFile file(buffered);
        read = ReadProjectFile(file, records, model);
        // A file the system failed to read (a failing disk) says so
        // rather than being taken for a damaged one.
        if (!read && !disk.LastError().empty()) lastFileErrorReason = disk.LastError();
    }
    if (!read) lastFileErrorText = CannotOpenFileText(path, lastFileErrorReason);
    return read;
}

int32_t ProjectDocument::ReadProjectFile(CScrambledFile& file, ProjectRecords& records,
                                         CControllerModel& model) {
    lastFileErrorText = ResourceString(kCannotOpenFileText);
    lastFileErrorReason = ResourceString(kDamagedFileReason);
    lastReadCancelled = false;
    BinaryReader reader(file);
    ProjectFieldReader r(reader);

    // Header.
    unsigned char head[kProjectHeaderSize] = {};
    if (file.Read(head, uint32_t(kProjectHeaderSize)) != kProjectHeaderSize) return 0;
    ProjectFileHeader fileHeader;
    fileHeader.one = Int32At(head + 8);
    fileHeader.version = uint16_t(head[12] | (head[13] << 8));
    fileHeader.programCount = Int32At(head + 20);
    fileHeader.activeProgram = Int32At(head + 24);
    fileHeader.textCodePage = TextCodePageMark(head);
    fileHeader.carriesTrailer = head[kTrailerMarkAt] == 'T';
    fileHeader.holdsTextTokens = head[kTextTokensMarkAt] == 'K';
    if (fileHeader.one != kOneInHeader) return 0;
    if (fileHeader.version > kCurrentFileFormatVersion) {
        lastFileErrorText = ResourceString(kNewerFormatText);
        lastFileErrorReason = ResourceString(kNewerFormatReason);
        return 0;
    }
    const int32_t v = fileHeader.version;
    ScopedFormatVersion version(file, v);
    StagedModel stagedModel(model);
    ProjectRecords staged = records;
    ProjectContent content = ConstructedContent();
    // The texts are read as the file's bytes, then decoded all at once: the
    // readers measure them in the code page the file names (else the
    // interface's).
    std::optional<CodePageBytesScope> fileBytes;
    fileBytes.emplace(fileHeader.textCodePage.value_or(SystemCodePage()));

    // Model code (later versions hold it before the programs).
    int32_t modelCode = 0;
    if (v >= kModelCodeInHeaderFrom) {
        if (!r.ReadInt32(modelCode)) return 0;
        stagedModel.Set(modelCode);
    }

    // Program entries and their blocks.
    const int32_t programCount = std::max(fileHeader.programCount, 0);
    if (int64_t(programCount) * kEntryRecordSize > r.BytesLeft()) return 0;
    for (int32_t i = 0; i < programCount; ++i) {
        unsigned char record[kEntryRecordSize] = {};
        if (file.ReadScrambled(record, kEntryRecordSize) != kEntryRecordSize) return 0;
        const char* name = reinterpret_cast<const char*>(record + 4);
        ProgramEntry entry;
        entry.position = Int32At(record);
        entry.name.assign(name, strnlen(name, kEntryNameBytes));
        entry.kind = Int32At(record + 4 + kEntryNameBytes);
        entry.program = MakeProgram(entry.kind);
        if (!entry.program) return 0;
        bool read = false;
        switch (entry.kind) {
        case ProgramKind::IL:
            read = static_cast<CBooleanProgram&>(*entry.program).Read(file);
            break;
        case ProgramKind::Ladder:
            read = static_cast<CLadderProgram&>(*entry.program).Read(file);
            break;
        case ProgramKind::SFC: {
            // A damaged block refuses the whole file, as for every program.
            auto& sfc = static_cast<CSFCProgram&>(*entry.program);
            read = sfc.Read(file);
            if (read) sfc.RebuildChart();
            break;
        }
        case ProgramKind::FBD: {
            ElementRecordReader blockReader(file);
            read = static_cast<CFBDProgram&>(*entry.program).Read(blockReader) != 0;
            break;
        }
        default:
            break;
        }
        if (!read) return 0;
        content.programs.push_back(std::move(entry));
    }
    for (size_t i = 0; i < content.programs.size(); ++i)
        content.programs[i].position = int32_t(i);

    // Device comments.
    if (!content.comments->Read(reader)) return 0;

    // Project data.
    if (v >= kProjectDataFrom) {
        if (v <= kModelCodeInHeaderFrom - 1) {
            if (!r.ReadInt32(modelCode)) return 0;
            if (v == kRemappedModelVersion) modelCode = RemapVersion69Model(modelCode);
            stagedModel.Set(modelCode);
            // The rows were read before the model was known: check them again
            // under the model's instruction set.
            for (ProgramEntry& entry : content.programs) {
                if (entry.kind != ProgramKind::IL) continue;
                for (TextEntry& row : entry.program->m_steps)
                    if (row.kind == BoolRowStatement)
                        row.extra = GetVorbixLib().IsValidStatement(row.text) ? 0 : 1;
            }
        }
        int32_t count = 0;
        if (!r.ReadInt32(content.programCapacity) || !r.ReadInt32(content.commentCapacity) ||
            !r.ReadCount(count, kLatchTextBytes, "latch ranges"))
            return 0;
        content.latchRanges.assign(size_t(count), std::string());
        for (std::string& text : content.latchRanges)
            if (!r.ReadTextField(text, kLatchTextBytes)) return 0;
        int32_t station = 0;
        if (!r.ReadInt32(station)) return 0;
        for (std::string& text : content.documentTexts)
            if (!r.ReadTextField(text, kDocumentTextBytes)) return 0;
        if (!r.ReadCount(count, kExpansionModuleBytes, "expansion modules")) return 0;
        content.modules.assign(size_t(count), ExpansionModule{});
        for (ExpansionModule& m : content.modules) {
            for (int32_t* f : {&m.kind, &m.xEnd, &m.xStart, &m.yEnd, &m.yStart, &m.adEnd, &m.adStart,
                               &m.daEnd, &m.daStart})
                if (!r.ReadInt32(*f)) return 0;
            if (!r.ReadBytes(m.modelName, uint32_t(sizeof m.modelName))) return 0;
            // Two module kinds were renumbered.
            if (m.kind == 300) m.kind = 220;
            if (m.kind == 400) m.kind = 240;
        }
        ControllerParameters& p = content.parameters;
        if (!r.ReadTextField(content.title, kTitleBytes) ||
            !r.ReadTextField(content.description, kDescriptionBytes) || !r.ReadInt32(p.adSettingWord) ||
            !r.ReadBytes(p.adChannelModes.data(), uint32_t(p.adChannelModes.size())) ||
            !r.ReadBytes(p.daChannelModes.data(), uint32_t(p.daChannelModes.size())))
            return 0;
        AnalogueCounters& c = p.counters;
        for (int32_t* counter : {&c.adModules, &c.daChannels, &c.kvx02AdModules, &c.kvx02DaChannels})
            if (!r.ReadInt32(*counter)) return 0;
    }

    // Print settings.
    PrintSettings& print = staged.printSettings;
    print.Reset();
    if (v >= kPrintSettingsFrom) {
        int32_t count = 0;
        if (!r.ReadCount(count, kPrintRecordBytes, "print records")) return 0;
        print.aPrograms.assign(size_t(count), PrintProgramRange{});
        for (PrintProgramRange& rec : print.aPrograms) {
            int32_t ignored = 0;
            if (!r.ReadInt32(rec.nProgram) || !r.ReadInt32(ignored) || !r.ReadInt32(ignored)) return 0;
        }
        if (!r.ReadInt32(print.bDeviceList)) return 0;
        if (v >= kElementCommentsFrom) {
            if (!r.ReadInt32(print.bElementComments)) return 0;
        } else {
            print.bElementComments = print.bDeviceList;
        }
        if (!r.ReadInt32(print.bOutputComments) || !r.ReadInt32(print.bBlockComments) ||
            !r.ReadInt32(print.bParameters))
            return 0;
        for (float* m : {&print.fTopMargin, &print.fBottomMargin, &print.fRightMargin, &print.fLeftMargin})
            if (!r.ReadFloat(*m)) return 0;
        for (PrintTextArea* area : {&print.szHeader, &print.szFooter})
            for (std::string& slot : *area)
                if (!r.ReadTextField(slot, kPrintSlotBytes)) return 0;
        for (auto* kinds : {&print.nHeaderKind, &print.nFooterKind})
            for (int32_t& kind : *kinds)
                if (!r.ReadInt32(kind)) return 0;
    }

    // Device value tables.
    staged.valueTables.clear();
    if (v >= kValueTablesFrom) {
        int32_t count = 0;
        if (!r.ReadCount(count, kMinValueTableBytes, "device value tables")) return 0;
        for (int32_t i = 0; i < count; ++i) {
            DeviceValueTable t;
            int32_t values = 0;
            if (!r.ReadTextField(t.name, kTableNameBytes) || !r.ReadInt32(t.lastDevice) ||
                !r.ReadInt32(t.firstDevice) || !r.ReadInt32(t.kind) || !r.ReadInt32(values))
                return 0;
            if (HasValueTableSettings(v) && (!r.ReadInt32(t.width) || !r.ReadInt32(t.format))) return 0;
            if (values < 0) values = 0;
            if (int64_t(values) * 4 > r.BytesLeft()) return 0;
            t.values.assign(size_t(values), 0);
            for (int32_t& value : t.values)
                if (!r.ReadInt32(value)) return 0;
            staged.valueTables.push_back(std::move(t));
        }
    }

    // Simulation input rules.
    staged.simulationRules.clear();
    if (v >= kSimulationRulesFrom) {
        int32_t count = 0;
        if (!r.ReadCount(count, kRuleRecordBytes, "simulation rules")) return 0;
        staged.simulationRules.assign(size_t(count), SimulationInputRule{});
        for (SimulationInputRule& rule : staged.simulationRules) {
            if (!r.ReadInt32(rule.type1) || !r.ReadTextField(rule.element1, kRuleTextBytes) ||
                !r.ReadInt32(rule.value1) || !r.ReadInt32(rule.useSecond) || !r.ReadInt32(rule.type2) ||
                !r.ReadTextField(rule.element2, kRuleTextBytes) || !r.ReadInt32(rule.value2) ||
                !r.ReadInt32(rule.delay) || !r.ReadInt32(rule.actionType) ||
                !r.ReadTextField(rule.actionElement, kRuleTextBytes) || !r.ReadInt32(rule.actionValue))
                return 0;
        }
    }

    // I/O allocation ends and settings.
    if (v >= kIoEndsFrom) {
        if (!r.ReadInt32(content.inputEnd) || !r.ReadInt32(content.outputEnd) ||
            !r.ReadInt32(content.ioSettings.setting2) || !r.ReadInt32(content.ioSettings.setting3) ||
            !r.ReadInt32(content.ioSettings.setting1))
            return 0;
    } else {
        ReassignModuleAddresses(content);
        content.ioSettings = IoAllocationSettings{0, 1, 1};
    }

    // Passwords and aliases.
    staged.projectPassword.state = LockState::None;
    staged.projectPassword.password = kNoProgramPassword;
    if (v >= kPasswordsFrom) {
        ProjectPassword& password = staged.projectPassword;
        uint8_t length = 0;
        std::string stamp;
        if (!r.ReadInt32(password.level) || !r.ReadInt32(password.readAllowed) || !r.ReadUInt8(length) ||
            !reader.ReadBytes(stamp, length))
            return 0;
        content.timestamp = stamp.empty() ? std::string(kDefaultTimestamp) : stamp;
        if (!ReadPasswordBlock(r, content.timestamp, password.state, password.password)) return 0;
        for (ProgramEntry& entry : content.programs) {
            if (!ReadPasswordBlock(r, content.timestamp, entry.program->m_passwordState,
                                   entry.program->m_password))
                return 0;
            entry.program->m_failedAttempts = 0;
        }
        uint8_t aliasCount = 0;
        if (!r.ReadUInt8(aliasCount)) return 0;
        for (int i = 0; i < aliasCount; ++i) {
            uint8_t number = 0;
            if (!r.ReadUInt8(number) || !r.ReadUInt8(length)) return 0;
            PLabelAlias alias{number, {}};
            if (!reader.ReadBytes(alias.alias, length)) return 0;
            content.aliases.push_back(std::move(alias));
        }
    }

    // Custom monitor lists.
    staged.monitorLists.clear();
    if (HasMonitorLists(v)) {
        int32_t count = 0;
        if (!r.ReadCount(count, 4, "monitor lists")) return 0;
        for (int32_t i = 0; i < count; ++i) {
            CustomMonitorList list;
            int32_t items = 0;
            if (!r.ReadCount(items, kMonitorItemBytes, "monitor items")) return 0;
            list.items.assign(size_t(items), CustomMonitorItem{});
            for (CustomMonitorItem& item : list.items)
                if (!r.ReadTextField(item.device, kMonitorDeviceBytes) || !r.ReadInt32(item.first) ||
                    !r.ReadInt32(item.second))
                    return 0;
            staged.monitorLists.push_back(std::move(list));
        }
    }

    // CANopen nodes; each finds its EDS file again in the catalogue. A
    // mapped object of more than 64 bits refuses the file; a layout position
    // off the network is renumbered.
    staged.canNodes.clear();
    bool nodesRead = false;
    if (v >= kNodesFrom) {
        int32_t count = 0;
        if (!r.ReadCount(count, kMinNodeBytes, "network nodes")) return 0;
        NodeRecordReader nodeReader(reader, v);
        for (int32_t i = 0; i < count; ++i) {
            CNetworkNode node(0, {}, {});
            if (!node.Read(nodeReader)) return 0;
            if (const EdsCatalogueEntry* entry =
                    FindCatalogueEntry(staged.edsCatalogue, staged.programDirectory, node.eds))
                node.SetEdsFile(entry->edsPath, entry->picturePath);
            staged.canNodes.push_back(std::move(node));
            nodesRead = true;
        }
        // The network view, the download and the placement take element 0
        // for the master: a file with no nodes at all (none written by this
        // program's frame) gets it, or the first slave added would stand in
        // for it.
        if (staged.canNodes.empty()) staged.canNodes.push_back(MakeMasterNode());
        RenumberStrayPositions(staged.canNodes);
    } else {
        staged.canNodes.push_back(MakeMasterNode());
    }

    // Identification code.
    staged.identificationCode.state = LockState::None;
    staged.identificationCode.code = kNoProgramPassword;
    if (v >= kIdentificationCodeFrom) {
        IdentificationCode& id = staged.identificationCode;
        if (!ReadPasswordBlock(r, content.timestamp, id.state, id.code)) return 0;
    }

    // A copy of this program's own carries its texts' table at its end.
    std::optional<TextTokensCopy> tokens;
    if (fileHeader.holdsTextTokens) {
        std::string rest(size_t(std::max<int64_t>(r.BytesLeft(), 0)), '\0');
        if (file.Read(rest.data(), uint32_t(rest.size())) != rest.size()) return 0;
        const FileTrailer trailer = TrailerOf(rest);
        if (trailer.state != FileTrailer::State::Read) return 0;
        tokens = ReadTextTokensTrailer(trailer.bytes);
        if (!tokens) return 0;
    }
    fileBytes.reset();

    // Every text read becomes its characters: a copy's by its table, the
    // others decoded in the code page the file names, else in the one its
    // texts decide together, else in the one the user answers.
    const bool printRead = v >= kPrintSettingsFrom;
    CodePage codePage = SystemCodePage();
    if (tokens) {
        codePage = tokens->codePage;
        bool known = true;
        {
            const DisplayTextConversionScope reading([&](std::string_view text, const TextPlace&) {
                if (!TextTokenTable::IsToken(text)) return std::string(text);
                std::optional<std::string> held = tokens->table.Read(text);
                known = known && held.has_value();
                return held ? std::move(*held) : std::string(text);
            });
            PassReadTexts(content, staged, printRead, nodesRead);
        }
        if (!known) return 0;
    } else {
        if (fileHeader.textCodePage) {
            codePage = *fileHeader.textCodePage;
        } else {
            std::vector<std::string> distinct;
            {
                std::unordered_set<std::string> seen;
                const DisplayTextConversionScope collecting([&](std::string_view text, const TextPlace&) {
                    if (!HoldsAsciiAlone(text) && seen.emplace(text).second) distinct.emplace_back(text);
                    return std::string(text);
                });
                PassReadTexts(content, staged, printRead, nodesRead);
            }
            const std::optional<CodePage> decided = DecideReadCodePage(distinct, *this);
            if (!decided) {
                lastReadCancelled = true;
                return 0;
            }
            codePage = *decided;
        }
        const DisplayTextConversionScope decoding([codePage](std::string_view text, const TextPlace&) {
            return HoldsAsciiAlone(text) ? std::string(text) : DecodeText(text, codePage);
        });
        PassReadTexts(content, staged, printRead, nodesRead);
    }

    // The whole file was read: hand everything over.
    stagedModel.Commit();
    static_cast<ProjectContent&>(*this) = std::move(content);
    for (ProgramEntry& entry : programs)
        AttachComments(*entry.program, entry.kind);
    ClearActivePointers();
    activeProgramIndex = -1;
    SelectProgram(fileHeader.activeProgram);
    header = fileHeader;
    records = std::move(staged);
    textCodePage = codePage;
    // The texts are as the file holds them: no switch to give back.
    lastDisplaySwitch.reset();
    return 1;
}

} // namespace qv
