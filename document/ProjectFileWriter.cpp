// Writing the project file: always the current layout, every section.
#include "core/controller/ControllerModel.h"

#include "core/fbd/CFBDProgram.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/il/CBooleanProgram.h"
#include "core/ladder/CLadderProgram.h"
#include "core/sfc/CSFCProgram.h"
#include "core/statement/DisplayTextConversion.h"
#include "document/BufferedFile.h"
#include "document/EncodedTexts.h"
#include "document/FileFailureMessages.h"
#include "document/PasswordBlock.h"
#include "document/ProjectDocument.h"
#include "document/ProjectFileFields.h"
#include "document/ProjectFileLayout.h"
#include "document/ProjectFileTrailer.h"
#include "document/ProjectRecords.h"
#include "document/ProjectTexts.h"
#include "platform/BinaryIO.h"
#include "platform/CodePage.h"
#include "platform/FileErrorText.h"
#include "platform/FileReplacement.h"
#include "platform/TextTokens.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qv {

namespace {

using namespace project_file;

constexpr size_t kMaxAliases = 255;
constexpr size_t kMaxAliasBytes = 255;
constexpr size_t kMaxTimestampBytes = 255;

void WriteHeader(ProjectFieldWriter& w, const ProjectFileHeader& header) {
    char bytes[kProjectHeaderSize] = {'K', 'V', 'X'};
    PutInt32At(bytes + 8, kOneInHeader);
    bytes[12] = char(uint8_t(header.version));
    bytes[13] = char(uint8_t(header.version >> 8));
    if (header.carriesTrailer) bytes[kTrailerMarkAt] = 'T';
    if (header.holdsTextTokens) bytes[kTextTokensMarkAt] = 'K';
    if (header.textCodePage) {
        const auto number = uint16_t(*header.textCodePage);
        bytes[kTextCodePageMarkAt] = 'C';
        bytes[kTextCodePageMarkAt + 1] = 'P';
        bytes[kTextCodePageMarkAt + 2] = char(uint8_t(number));
        bytes[kTextCodePageMarkAt + 3] = char(uint8_t(number >> 8));
    }
    PutInt32At(bytes + 20, header.programCount);
    PutInt32At(bytes + 24, header.activeProgram);
    w.WriteBytes(bytes, uint32_t(kProjectHeaderSize));
}

bool WriteProgramBlock(CScrambledFile& file, const ProgramEntry& entry) {
    if (entry.kind == ProgramKind::SFC) return static_cast<CSFCProgram&>(*entry.program).Write(file);
    switch (entry.kind) {
    case ProgramKind::IL:
        return static_cast<const CBooleanProgram&>(*entry.program).Write(file);
    case ProgramKind::Ladder:
        return static_cast<CLadderProgram&>(*entry.program).Write(file);
    case ProgramKind::FBD: {
        ElementRecordWriter writer(file);
        static_cast<CFBDProgram&>(*entry.program).Write(writer);
        return writer.Ok();
    }
    default:
        return false;
    }
}

void WritePasswordBlock(ProjectFieldWriter& w, int32_t state, const std::string& text,
                        const std::string& timestamp, const ProjectFileServices& services) {
    const PasswordBlockBytes block = MakePasswordBlock(state, text, timestamp, services);
    w.WriteBytes(block.data(), uint32_t(block.size()));
}

} // namespace

bool ProjectDocument::WriteProject(CScrambledFile& file, const ProjectRecords& records,
                                   const CControllerModel& model) {
    // The file holds a copy of every text: encoded in the project's code
    // page, or for a copy made for this program alone, each text beyond
    // ASCII as a token of the table the file carries at its end. The
    // records are a copy already; the document's texts are put as written
    // for the write and back as they were after it (on the window's thread,
    // which alone paints them).
    TextsEncoder encoder(textCodePage);
    TextTokenTable tokens;
    const bool asTokens = writesTextTokens;
    const auto written = [&](std::string_view text) {
        if (HoldsAsciiAlone(text)) return std::string(text);
        return asTokens ? tokens.Written(text) : encoder(text);
    };
    ProjectRecords fileRecords = records;
    std::vector<std::string> held;
    bool sectionsWritten = false;
    {
        const CodePageBytesScope fileBytes(textCodePage);
        {
            const DisplayTextConversionScope writing([&](std::string_view text, const TextPlace&) {
                held.emplace_back(text);
                return written(text);
            });
            ConvertTextScript();
        }
        const struct PutBack {
            ProjectDocument& doc;
            const std::vector<std::string>& texts;
            ~PutBack() {
                const DisplayTextConversionScope placing(DisplayTextConversionScope::ByPlace{texts});
                doc.ConvertTextScript();
            }
        } putBack{*this, held};
        {
            const DisplayTextConversionScope writing(
                [&](std::string_view text, const TextPlace&) { return written(text); });
            PassRecordTexts(RecordTextsOf(fileRecords));
        }
        header.textCodePage = textCodePage;
        header.holdsTextTokens = asTokens;
        header.carriesTrailer = asTokens;
        sectionsWritten = WriteProjectSections(file, fileRecords, model);
    }
    lastWriteFolded = encoder.NotExact();
    if (!sectionsWritten) return false;
    if (!asTokens) return true;
    const std::string framed = FramedTrailer(TextTokensTrailer(textCodePage, tokens));
    return file.Write(framed.data(), uint32_t(framed.size()));
}

bool ProjectDocument::WriteProjectSections(CScrambledFile& file, const ProjectRecords& records,
                                           const CControllerModel& model) {
    ProjectFieldWriter w(file);
    EnsureCommentStores();

    // 1-2. Header and model code.
    header.version = uint16_t(kCurrentFileFormatVersion);
    header.programCount = int32_t(programs.size());
    header.activeProgram = activeProgramIndex;
    WriteHeader(w, header);
    w.WriteInt32(model.ModelCode());

    // 3. Program entries, each followed by its block.
    for (const ProgramEntry& entry : programs) {
        if (entry.name.size() > kMaxProgramNameBytes) Ui().MessageBox("ERROR5");
        char record[kEntryRecordSize] = {};
        PutInt32At(record, entry.position);
        std::memcpy(record + 4, entry.name.data(), StoredTextLength(entry.name, kEntryNameBytes - 1));
        PutInt32At(record + 4 + kEntryNameBytes, entry.kind);
        file.WriteScrambled(record, kEntryRecordSize);
        if (!WriteProgramBlock(file, entry)) return false;
    }

    // 4. Device comments.
    if (!comments->Write(file)) return false;

    // 5. Project data.
    w.WriteInt32(programCapacity);
    w.WriteInt32(commentCapacity);
    w.WriteInt32(int32_t(latchRanges.size()));
    for (const std::string& text : latchRanges)
        w.WriteTextField(text, kLatchTextBytes);
    w.WriteInt32(records.stationNumber);
    for (const std::string& text : documentTexts) {
        if (text.size() > kMaxDocumentTextBytes) Ui().MessageBox("ERROR4");
        w.WriteTextField(text, kDocumentTextBytes);
    }
    w.WriteInt32(int32_t(modules.size()));
    for (const ExpansionModule& m : modules) {
        for (int32_t v : {m.kind, m.xEnd, m.xStart, m.yEnd, m.yStart, m.adEnd, m.adStart, m.daEnd, m.daStart})
            w.WriteInt32(v);
        w.WriteBytes(m.modelName, uint32_t(sizeof m.modelName));
    }
    w.WriteTextField(title, kTitleBytes);
    w.WriteTextField(description, kDescriptionBytes);
    w.WriteInt32(parameters.adSettingWord);
    w.WriteBytes(parameters.adChannelModes.data(), uint32_t(parameters.adChannelModes.size()));
    w.WriteBytes(parameters.daChannelModes.data(), uint32_t(parameters.daChannelModes.size()));
    const AnalogueCounters& counters = parameters.counters;
    for (int32_t v :
         {counters.adModules, counters.daChannels, counters.kvx02AdModules, counters.kvx02DaChannels})
        w.WriteInt32(v);

    // 6. Print settings.
    const PrintSettings& print = records.printSettings;
    w.WriteInt32(int32_t(print.aPrograms.size()));
    for (const PrintProgramRange& r : print.aPrograms) {
        w.WriteInt32(r.nProgram);
        w.WriteInt32(r.nFirstStep);
        w.WriteInt32(r.nLastStep);
    }
    for (int32_t v : {print.bDeviceList, print.bElementComments, print.bOutputComments, print.bBlockComments,
                      print.bParameters})
        w.WriteInt32(v);
    for (float m : {print.fTopMargin, print.fBottomMargin, print.fRightMargin, print.fLeftMargin})
        w.WriteFloat(m);
    for (const PrintTextArea* area : {&print.szHeader, &print.szFooter})
        for (const std::string& slot : *area)
            w.WriteTextField(slot, kPrintSlotBytes);
    for (const auto* kinds : {&print.nHeaderKind, &print.nFooterKind})
        for (int32_t kind : *kinds)
            w.WriteInt32(kind);

    // 7. Device value tables.
    w.WriteInt32(int32_t(records.valueTables.size()));
    for (const DeviceValueTable& t : records.valueTables) {
        w.WriteTextField(t.name, kTableNameBytes);
        w.WriteInt32(t.lastDevice);
        w.WriteInt32(t.firstDevice);
        w.WriteInt32(t.kind);
        w.WriteInt32(int32_t(t.values.size()));
        w.WriteInt32(t.width);
        w.WriteInt32(t.format);
        for (int32_t v : t.values)
            w.WriteInt32(v);
    }

    // 8. Simulation input rules.
    w.WriteInt32(int32_t(records.simulationRules.size()));
    for (const SimulationInputRule& r : records.simulationRules) {
        w.WriteInt32(r.type1);
        w.WriteTextField(r.element1, kRuleTextBytes);
        for (int32_t v : {r.value1, r.useSecond, r.type2})
            w.WriteInt32(v);
        w.WriteTextField(r.element2, kRuleTextBytes);
        for (int32_t v : {r.value2, r.delay, r.actionType})
            w.WriteInt32(v);
        w.WriteTextField(r.actionElement, kRuleTextBytes);
        w.WriteInt32(r.actionValue);
    }

    // 9. I/O allocation ends and settings.
    for (int32_t v : {inputEnd, outputEnd, ioSettings.setting2, ioSettings.setting3, ioSettings.setting1})
        w.WriteInt32(v);

    // 10. Passwords and aliases. The mask of the blocks comes from the
    // timestamp as stored, so an over-long one is cut first.
    const ProjectPassword& password = records.projectPassword;
    w.WriteInt32(password.level);
    w.WriteInt32(password.readAllowed);
    if (timestamp.empty()) timestamp = kDefaultTimestamp;
    timestamp.resize(FitToByteLength(timestamp, kMaxTimestampBytes));
    w.WriteUInt8(uint8_t(timestamp.size()));
    w.WriteBytes(timestamp.data(), uint32_t(timestamp.size()));
    WritePasswordBlock(w, password.state, password.password, timestamp, fileServices);
    for (const ProgramEntry& entry : programs)
        WritePasswordBlock(w, entry.program->m_passwordState, entry.program->m_password, timestamp,
                           fileServices);
    // The count is one byte: a table read from a foreign file may hold more
    // aliases or longer ones than the dialog allows; the first 255 aliases
    // are kept, each cut at 255 bytes.
    const size_t aliasCount = std::min(aliases.size(), kMaxAliases);
    w.WriteUInt8(uint8_t(aliasCount));
    for (size_t i = 0; i < aliasCount; ++i) {
        const PLabelAlias& a = aliases[i];
        const size_t length = FitToByteLength(a.alias, kMaxAliasBytes);
        w.WriteUInt8(uint8_t(a.label));
        w.WriteUInt8(uint8_t(length));
        w.WriteBytes(a.alias.data(), uint32_t(length));
    }

    // 11. Custom monitor lists.
    w.WriteInt32(int32_t(records.monitorLists.size()));
    for (const CustomMonitorList& list : records.monitorLists) {
        w.WriteInt32(int32_t(list.items.size()));
        for (const CustomMonitorItem& item : list.items) {
            w.WriteTextField(item.device, kMonitorDeviceBytes);
            w.WriteInt32(item.first);
            w.WriteInt32(item.second);
        }
    }

    // 12. CANopen nodes.
    w.WriteInt32(int32_t(records.canNodes.size()));
    for (const CNetworkNode& node : records.canNodes)
        node.Write(file);

    // 13. Identification code.
    WritePasswordBlock(w, records.identificationCode.state, records.identificationCode.code, timestamp,
                       fileServices);
    return w.Ok();
}

int32_t ProjectDocument::WriteProjectFile(const std::string& path, const ProjectRecords& records,
                                          const CControllerModel& model) {
    // The project goes to a new file beside the one it replaces (the target
    // of a link), which it replaces only once every byte was written and
    // made durable. A file the user may not write is not replaced.
    FileReplacement replacement(path);
    bool written = false;
    std::string reason;
    {
        CFile disk;
        if (replacement.Open(disk, &reason)) {
            BufferedFile buffered(disk);
            CScrambledFile file(buffered);
            written = WriteProject(file, records, model) && buffered.Flush() && !buffered.HasWriteError();
            if (!written) reason = disk.LastError().empty() ? FileErrorReason(EIO) : disk.LastError();
            disk.Close();
            if (written) written = replacement.Commit(&reason);
        }
    }
    if (!written) {
        // The message names the file the user chose (never the temporary
        // one) and the reason, with the warning icon of the other failures;
        // a silent save leaves the reason for its caller to tell.
        lastFileErrorReason = reason;
        if (!silentSave) ShowFileFailure(CannotSaveFileText(path, reason));
        return 0;
    }
    return 1;
}

} // namespace qv
