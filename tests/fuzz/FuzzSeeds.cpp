// Seed inputs made with the program's own writers, so that the fuzzers start
// from files the readers take whole.
#include "FuzzTargets.h"

#include "canopen/EdsCatalogue.h"
#include "canopen/EdsLibraryPaths.h"
#include "canopen/EdsTestFiles.h"
#include "canopen/NetworkClipboardFile.h"
#include "core/fbd/FBDClipboardFile.h"
#include "core/file/CScrambledFile.h"
#include "core/file/ElementRecordIO.h"
#include "core/services/PzSettings.h"
#include "document/CDeviceCommentStore.h"
#include "document/CommentCsvExport.h"
#include "document/ProjectTestSupport.h"
#include "editors/ladder/LadderClipboardFile.h"
#include "link/ComFile.h"
#include "link/CommentRecords.h"
#include "link/ModbusAscii.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ReplyCrc.h"
#include "platform/CodePage.h"
#include "platform/File.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/TextCodec.h"
#include "support/LadderEditHarness.h"
#include "support/TempDir.h"
#include "support/sfc/SfcChartText.h"
#include "support/sfc/SfcTestPrograms.h"
#include "tests/document/UnmarkedCommentExport.h"

#include <filesystem>

namespace qv::fuzz {

namespace {

using SeedList = std::vector<std::pair<std::string, std::string>>;

// Brings the output of writers that only take a path back into memory, so that every seed list
// holds contents rather than file names.
std::string SeedFileBytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// The clock is fixed so that a time the writer takes from it is the same on each run, and a seed
// made again does not differ by the hour it was made.
std::unique_ptr<ProjectDocument> SeedDocument() {
    auto doc = std::make_unique<ProjectDocument>();
    doc->fileServices.clock = [] { return test::kFixedClock; };
    return doc;
}

// Three seeds from two documents: a single IL program, a project filled by FillProject, and that
// same filled project once more in the autosave's form.
SeedList ProjectFileSeeds() {
    SeedList seeds;
    auto small = SeedDocument();
    ProjectRecords records;
    test::AddEntry(*small, ProgramKind::IL, test::MakeIL({"LD X000", "OUT Y000", "END"}), "main");
    seeds.emplace_back("il_only", test::ProjectBytes(*small, records));
    auto full = SeedDocument();
    ProjectRecords fullRecords;
    test::FillProject(*full, fullRecords);
    seeds.emplace_back("every_section", test::ProjectBytes(*full, fullRecords));
    // The autosave's copy: texts as tokens, their table at the end.
    test::AddEntry(*full, ProgramKind::IL, test::MakeIL({"LD X000", "END"}), "马达运转");
    // Set only after "every_section" has been written from the same document; set any earlier,
    // that seed would carry tokens too and the plain form of a full project would be lost.
    full->writesTextTokens = true;
    seeds.emplace_back("autosave_copy", test::ProjectBytes(*full, fullRecords));
    return seeds;
}

// Project files as the writer makes them: a saved one, without trailer,
// and the autosave's copy, whose texts' table follows its last section.
SeedList FileTrailerSeeds() {
    // Both seeds come from one document and differ only in writesTextTokens, so the plain bytes
    // have to be taken before the flag is set.
    SeedList seeds;
    auto doc = SeedDocument();
    ProjectRecords records;
    test::AddEntry(*doc, ProgramKind::IL, test::MakeIL({"LD X000", "OUT Y000", "END"}), "马达运转");
    seeds.emplace_back("no_trailer", test::ProjectBytes(*doc, records));
    doc->writesTextTokens = true;
    seeds.emplace_back("text_tokens", test::ProjectBytes(*doc, records));
    return seeds;
}

// Each store gathers comments that put one question to the reader's choice of encoding, and is
// written either by FormatCommentCsv or by UnmarkedCommentExport, which leaves the mark line out.
// The remaining seeds are typed out, since they mix encodings within one file: in
// "utf8_with_a_damaged_line" X0, X1 and X3 are UTF-8 while X2 alone is GBK.
SeedList CommentCsvSeeds() {
    CDeviceCommentStore store;
    store.SetComment("X000", "start button");
    // Holds both a comma and double quotes, the two characters that a CSV field cannot carry
    // without quoting.
    store.SetComment("D100", "say \"hi\", twice");
    store.SetComment("M8", "'quoted");
    // Comments whose code page bytes are also two-byte UTF-8 (小 in GBK reads
    // as "С", 禮 in Big5 as "§").
    CDeviceCommentStore lookalikes;
    lookalikes.SetComment("X000", "小");
    lookalikes.SetComment("X001", "压");
    lookalikes.SetComment("X002", "小压 SP2");
    lookalikes.SetComment("X003", "禮簡");
    // Comments whose GBK bytes are also UTF-8 signs (梅1 reads as "÷1", 鲁A
    // as "³A"), and Chinese whose UTF-8 bytes are GBK too (丰屲).
    CDeviceCommentStore signs;
    signs.SetComment("D0", "梅1");
    signs.SetComment("D1", "卤2");
    signs.SetComment("D2", "渭2");
    signs.SetComment("D3", "鲁A");
    signs.SetComment("D4", "丰屲");
    // A comment whose GBK bytes hold those of a byte-order mark (锘 and 緻).
    CDeviceCommentStore byteOrderMark;
    // GBK reads these four bytes as the pairs EF BB and BF 40, so the last byte of the mark is
    // also the first byte of the second character.
    byteOrderMark.SetComment("X000", DecodeText("\xEF\xBB\xBF\x40", CodePage::Gbk936));
    // GBK's extension characters, one line of them also well-formed Chinese
    // UTF-8 (楸碼), with ā and the euro sign.
    CDeviceCommentStore extension;
    // The literal is split because a hex escape takes in every hex digit that follows: unsplit,
    // the 'a' would become part of \xB4. GBK pairs the bytes as E9 B1 and B4 61, UTF-8 as the
    // three-byte sign E9 B1 B4 and a plain 'a'.
    extension.SetComment("D0", DecodeText("\xE9\xB1\xB4"
                                          "a",
                                          CodePage::Gbk936));
    extension.SetComment("D1", DecodeText("\xA8\xA1\x80", CodePage::Gbk936));
    // Comments read from a file or a controller with control characters and
    // line ends of their own: the export marks them as the comments' own.
    CDeviceCommentStore controls;
    // Split for the same reason as above: 'b' is a hex digit and would be drawn into \x01.
    controls.SetComment("X0", "a\x01"
                              "b\tc\x7F");
    // A line end, a comma and quotes in one comment: a reader that cuts the file into lines before
    // it looks at quotes would tear this one in two.
    controls.SetComment("X1", "line 1\r\nline 2, \"quoted\"");
    // The exports but the marked ones are written as before the export named
    // its encoding, without the mark line.
    return {{"export", FormatCommentCsv(store)},
            {"spreadsheet", "Device,Comment\r\nX1,\"a,b\"\r\nY2,'0012\r\n"},
            {"marked_export_of_extension_characters", FormatCommentCsv(extension)},
            {"marked_export_of_control_characters", FormatCommentCsv(controls)},
            {"two_byte_utf8_lookalikes", test::UnmarkedCommentExport(lookalikes)},
            {"utf8_with_a_damaged_line", "X0,温度设定\r\nX1,压力上限\r\nX2," +
                                             FromUtf8("小压阀门", CodePage::Gbk936) + "\r\nX3,电机运行\r\n"},
            {"utf8_unit_signs", "X0,温度 0~100°C ±0.5°C\r\nX1,电阻 10Ω±5%\r\nX2,Temp 30°C\r\nX3,2m³\r\n"},
            {"byte_order_mark_inside", test::UnmarkedCommentExport(byteOrderMark)},
            {"export_of_utf8_signs", test::UnmarkedCommentExport(signs)},
            {"utf8_accented_letters", "X20,Motor Müller\r\nX21,Café pump\r\n"},
            {"utf8_units_with_a_code_page_line", "X0,温度 30°C\r\nX1," +
                                                     FromUtf8("温度 30°C", CodePage::Gbk936) +
                                                     "\r\nX2,压力 5MPa ±1%\r\nX3,面积 5m²\r\n"},
            {"control_characters_and_long_comments", "X0,a\tb\x0E" + FromUtf8("温度", CodePage::Gbk936) +
                                                         "\x0F\r\nX1,\"" + std::string(45, 'c') + "\"\r\n"}};
}

// The seeds are the first 1500 bytes of data files in the source tree, which keeps them small for
// the fuzzer to vary. The cut goes by bytes, so it may fall in the middle of a line; a file
// shorter than that is taken whole.
SeedList ModelNoteSeeds() {
    const std::string data = std::string(QORVEN_SOURCE_DIR) + "/data/";
    return {{"model_file", SeedFileBytes(data + "kvx03.spe").substr(0, 1500)},
            {"notes_file", SeedFileBytes(data + "SpecialElemNote.dat").substr(0, 1500)}};
}

// Both settings go through the same PZ.DAT, so each is read back before the next one overwrites
// it. The names count the seeds made so far: "settings0" is the default, "settings1" the changed
// one.
SeedList PzSeeds() {
    test::TempDir dir;
    SeedList seeds;
    for (const PzSettings& settings : {PzSettings{}, PzSettings{-1, 4, 0, 1, 0, 0.5f, 2.0f}}) {
        WritePzFile(dir.File("PZ.DAT"), settings);
        seeds.emplace_back("settings" + std::to_string(seeds.size()), SeedFileBytes(dir.File("PZ.DAT")));
    }
    // The first 12 bytes of the default file, for the reader's handling of a file that ends early.
    seeds.emplace_back("short", seeds.front().second.substr(0, 12));
    return seeds;
}

// The address passed to WriteComFile is that of modules[0], so the file's chosen module is also
// one in its list. The serial form is typed out by hand.
SeedList ComFileSeeds() {
    test::TempDir dir;
    NetModuleList modules(2);
    modules[0].mac = "00-20-4a-01-02-03";
    modules[0].name = "Pump";
    modules[1].mac = "00-20-4a-aa-bb-cc";
    WriteComFile(dir.File("comfile.ini"), "TCPIP", "00-20-4a-01-02-03", modules);
    return {{"tcpip", SeedFileBytes(dir.File("comfile.ini"))}, {"serial", "COM3 : USB Serial Port\n"}};
}

SeedList QorvenIniSeeds() {
    IniFile ini;
    ini.Set("My Recent File List", "MyFile1", "/home/user/a.zrc");
    ini.Set("Settings", "Language", "en");
    // Blanks at both ends, a backslash and a line end inside a value: what a format of one trimmed
    // line per key loses unless the writer protects it. The typed seed below has sections and keys
    // that differ only in case, [A] b and [a] B.
    ini.Set("Settings", "Odd", " back\\slash\nline ");
    return {{"settings", ini.Serialise()}, {"comments", "; note\n#other\n[A]\nb=c\n[a]\nB=d\n"}};
}

// Each seed is one pick byte followed by the reply, as FuzzLinkReplies takes it apart. The numbers
// given to add are that function's case labels and must change with them. Picks 1, 5, 6, 8, 10 and
// 11 get no seed here.
SeedList LinkReplySeeds() {
    SeedList seeds;
    auto add = [&seeds](const std::string& name, uint8_t pick, const std::vector<uint8_t>& bytes) {
        seeds.emplace_back(name, std::string(1, char(pick)) + std::string(bytes.begin(), bytes.end()));
    };
    // A Modbus reply without its checksum: address 1, function 3, a count of 4 and four data
    // bytes. It serves both the ASCII and the binary seed.
    const std::vector<uint8_t> frame = {0x01, 0x03, 0x04, 0x12, 0x34, 0x56, 0x78};
    const std::string ascii = ToModbusAscii(frame.data(), frame.size());
    add("ascii_reply", 0, std::vector<uint8_t>(ascii.begin(), ascii.end()));
    std::vector<uint8_t> binary = frame;
    // AppendFrameCrc is given only a pointer and the length 7, so the two bytes for the checksum
    // must be there beforehand; the frame grows from 7 to 9 bytes.
    binary.resize(frame.size() + 2);
    AppendFrameCrc(binary.data(), frame.size());
    add("binary_reply", 2, binary);
    ProgramHeader header;
    header.kind = ProgramKind::FBD;
    header.codeWords = 0x120;
    header.name = "main program";
    const ProgramHeaderBytes record = PackProgramHeader(header);
    add("program_header", 3, std::vector<uint8_t>(record.begin(), record.end()));
    // The record has its full size and is zero but for two bytes, so the text in it ends at once.
    std::vector<uint8_t> comment(kCommentRecordBytes, 0);
    comment[0] = 'X';
    comment[2] = 'a';
    add("comment_record", 4, comment);
    add("module_list", 7, {0, 2, 6, 30});
    // The text 1,3~5, which has both separators in it.
    add("document_numbers", 9, {'1', ',', '3', '~', '5'});
    return seeds;
}

// One block comment followed by a row of four cells: an empty one, contact X0, a line and coil Y0.
SeedList LadderClipboardSeeds() {
    test::TempDir dir;
    ClipRecordList records;
    ClipRecord comment;
    comment.kind = ClipItemKind::BlockComment;
    // Column -1 lies left of the first cell column, 0; the paste in FuzzLadderClipboard starts
    // from the same column.
    comment.column = -1;
    comment.text = "start";
    records.push_back(std::move(comment));
    const LadderCellKind kinds[] = {CellEmpty, CellOpenContact, CellHorizontalLine, CellCoil};
    for (int32_t column = 0; column < 4; ++column) {
        ClipRecord cell;
        cell.row = 1;
        cell.column = column;
        // Only the contact in column 1 carries a link, so the file holds both values of the field.
        cell.link = column == 1 ? 1 : 0;
        cell.cell = std::make_unique<CLadderCell>(nullptr);
        cell.cell->kind = kinds[column];
        cell.cell->column = column;
        cell.cell->text = column == 1 ? "X0" : column == 3 ? "Y0" : "";
        records.push_back(std::move(cell));
    }
    WriteLadderClipboardFile(dir.File("clip"), records);
    return {{"comment_and_row", SeedFileBytes(dir.File("clip"))}};
}

// Each seed is a kind byte (0 ladder, 1 IL, 2 FBD), a version byte and then the block as its own
// Write leaves it. Every block gets a fresh CMemFile, so none begins with the bytes of the one
// before.
SeedList BlockReaderSeeds() {
    SeedList seeds;
    // The byte holds the version less one, and SfcBlockSeeds writes it the same way; the two must
    // stay alike.
    const std::string version(1, char(kCurrentFileFormatVersion - 1));
    {
        CLadderProgram ladder;
        test::BuildEditableProgram(ladder, {". X:X0 - - - (:Y0", ". . . . . ."});
        CMemFile memory;
        CScrambledFile file(memory);
        ladder.Write(file);
        // The kind is built by count and character because a literal "\0" would convert to an
        // empty string and the version byte would move to the front.
        seeds.emplace_back("ladder", std::string(1, '\0') + version + memory.Data());
    }
    {
        auto il = test::MakeIL({"LD X000", "AND M1", "OUT Y000", "END"});
        CMemFile memory;
        CScrambledFile file(memory);
        il->Write(file);
        seeds.emplace_back("il", std::string(1, '\1') + version + memory.Data());
    }
    {
        auto fbd = test::MakeFbd({"LD X002", "AND M3", "OUT Y004"});
        CMemFile memory;
        CScrambledFile file(memory);
        // FBD elements are written through a record writer on top of the scrambled file, whereas
        // ladder and IL write to that file directly.
        ElementRecordWriter writer(file);
        fbd->Write(writer);
        seeds.emplace_back("fbd", std::string(1, '\2') + version + memory.Data());
    }
    return seeds;
}

// The chart is drawn from text first and its blocks filled afterwards, since the blocks are looked
// up by place.
SeedList SfcBlockSeeds() {
    CSFCProgram program;
    CSFCChart& chart = *program.GetChart();
    test::ChartFromText(chart, "1: I0\n2: T0\n3: |\n4: S10\n5: s< sv s>v\n6: T1 T2 T3\n7: S11 S12 S13\n"
                               "8: p< p- p>v\n9: S14 . S15\n10: p</1 p-/1 p>^\n11: T4\n12: |\n13: E0\n"
                               "16: LAD\n19: IL\n22: I1\n23: T5\n24: |\n25: J1\n");
    // Places are row and column, with columns counted from 1: (4, 1) is S10 in the text above, (2,
    // 1) is T0, (16, 1) the ladder block and (19, 1) the IL block. A row moved in the text must be
    // moved in these calls too.
    chart.GetElement(4, 1)->comment = "start";
    test::FillLadderBlock(*chart.GetLadderBlockAt(4, 1), {"LD M8000", "OUT Y000"});
    test::FillLadderBlock(*chart.GetLadderBlockAt(2, 1), {"LD X000", "TRAN"});
    test::FillLadderBlock(*chart.GetLadderBlockAt(16, 1), {"LD X001", "OUT Y001"});
    test::FillILBlock(*chart.GetElement(19, 1)->GetILBlock(), {"LD X003", "OUT Y003"});
    CMemFile memory;
    CScrambledFile file(memory);
    program.Write(file);
    return {{"every_kind", std::string(1, char(kCurrentFileFormatVersion - 1)) + memory.Data()}};
}

// Two networks, each begun by its own LD. They must be selected before CopySelection, which fills
// the m_clipNetworks that the file is written from.
SeedList FbdClipboardSeeds() {
    test::TempDir dir;
    auto fbd = test::MakeFbd({"LD X002", "AND M3", "OR X004", "OUT Y004", "LD X005", "MOV D1 D2"});
    fbd->SetAllSelected(1);
    fbd->CopySelection();
    WriteFBDClipboardFile(dir.File(kFbdClipboardFileName), fbd->m_clipNetworks);
    return {{"two_networks", SeedFileBytes(dir.File(kFbdClipboardFileName))}};
}

SeedList EdsFileSeeds() {
    return {{"small_device", test::SmallDeviceEds()}, {"eight_pdos", test::EightPdoDeviceEds()}};
}

// Catalogue lines as the EDS wizard writes them, naming the fuzz target's
// installed device a.eds / a.bmp; the second device's names hold the
// catalogue's separators.
SeedList EdsCatalogueSeeds() {
    // Both lines name the same two files and differ in their number and their names, so a reader
    // has to tell the devices apart by more than the path.
    test::TempDir dir;
    const std::string eds = JoinPath(EdsFolder(dir.Path()), "a.eds");
    const std::string bmp = JoinPath(EdsPictureFolder(dir.Path()), "a.bmp");
    const std::vector<std::string> lines = {
        EdsCatalogueLineOf({eds, 0, bmp, "Test Vendor", "IO Block 8"}),
        EdsCatalogueLineOf({eds, 1, bmp, "V-***-W -**- X", "P-*-Q-***"}),
    };
    // The temporary folder starts out empty, so the EDS folder is made before the catalogue is
    // edited.
    std::filesystem::create_directories(EdsFolder(dir.Path()));
    EditEdsCatalogue(dir.Path(), {}, lines);
    return {{"two_devices", SeedFileBytes(EdsCatalogueFile(dir.Path()))}};
}

// Slaves as the network view copies them: one with something in every
// list of its record, one placed on W words, and a copy of no slave.
SeedList NetworkClipboardSeeds() {
    // Both slaves begin as the same sample, so the second differs from the first only in what is
    // set below.
    const CNetworkNode first = test::SampleSlave();
    CNetworkNode second = test::SampleSlave();
    second.nodeId = 4;
    second.SetPosition(2);
    second.name = "second";
    second.eds.nodePdos[0].dataAddress = 0x10057B0;
    second.rxDataStart = 0;
    return {{"two_slaves", NetworkClipboardBytes({&first, &second})},
            {"no_slave", NetworkClipboardBytes({})}};
}

} // namespace

// The names must match those in FuzzTargets() letter for letter. Seeds are made anew on each call,
// and only for the target asked for.
SeedList FuzzSeeds(const std::string& target) {
    if (target == "project_file") return ProjectFileSeeds();
    if (target == "comment_csv") return CommentCsvSeeds();
    if (target == "model_note_files") return ModelNoteSeeds();
    if (target == "pz_dat") return PzSeeds();
    if (target == "comfile_ini") return ComFileSeeds();
    if (target == "qorven_ini") return QorvenIniSeeds();
    if (target == "link_replies") return LinkReplySeeds();
    if (target == "ladder_clipboard") return LadderClipboardSeeds();
    if (target == "block_readers") return BlockReaderSeeds();
    if (target == "sfc_block") return SfcBlockSeeds();
    if (target == "fbd_clipboard") return FbdClipboardSeeds();
    if (target == "eds_file") return EdsFileSeeds();
    if (target == "eds_catalogue") return EdsCatalogueSeeds();
    if (target == "network_clipboard") return NetworkClipboardSeeds();
    if (target == "file_trailer") return FileTrailerSeeds();
    // An unknown name gives an empty list and no error, so a target without a branch above simply
    // has no seeds.
    return {};
}

} // namespace qv::fuzz
