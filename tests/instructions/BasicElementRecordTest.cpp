// The file records of the basic, flow-control and comparison elements: the
// fields at their offsets, the seven invalid flags after them, and a record
// read back into a fresh element of its type code written again unchanged.
#include "BoxTestSupport.h"
#include "core/file/ElementRecordIO.h"
#include "core/file/FileFormatVersion.h"
#include "instructions/CreateElementOfType.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::RecordBytes;
using test::SavedWithRoleFlags;

// Reads the bytes as the network loader does: the type code, then the
// element of that code reads its record and the flags; null when the record
// is refused or not read to its end.
std::unique_ptr<CElement> Loaded(const std::string& bytes) {
    // The file layers are stacked over the raw bytes, memory first, then the scrambling file, then
    // the record reader. All three are locals, so the returned element outlives them.
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    file.SetFormatVersion(kCurrentFileFormatVersion);
    ElementRecordReader reader(file);
    // The type code has to be consumed here because it decides which class to create; Load starts
    // at the field after it.
    int32_t type = 0;
    reader.ReadInt32(type);
    std::unique_ptr<CElement> e = CreateElementOfType(type);
    // The operands short-circuit in reading order: the role flags follow the record, so they are
    // read only once Load has succeeded.
    if (!e || !e->Load(reader) || !e->LoadRoleFlags(reader) || !reader.Ok()) return nullptr;
    // A loader that reads one field too few can still report success, so leftover bytes count as a
    // failure too.
    if (mem.GetPosition() != mem.GetLength()) return nullptr;
    return e;
}

// One row of the round trip: fill prepares a new element, record is what saving it must produce,
// starting with the type code, and check looks at the element read back. A null check means that
// comparing the bytes is enough.
struct RecordCase {
    const char* name;
    int32_t typeCode;
    std::function<void(CElement&)> fill;
    std::string record; // without the flag block
    std::function<void(const CElement&)> check;
};

// The flag block of an element whose role 0 was entered and checked.
const std::string kFirstOperandValid = RecordBytes().Int(0).Ints(1, 6).Bytes();
// Seven flags of 1, the state of an element whose fill leaves m_invalidIn1 at 1.
const std::string kNoneValid = RecordBytes().Ints(1, 7).Bytes();

void Comment(CElement& e) {
    e.SetComment("note");
}

std::vector<RecordCase> Cases() {
    // Builds a fill for elements with one operand. The returned lambda keeps the pointer and not a
    // copy of the text, so pass string literals, which outlive the table.
    auto operand = [](const char* text) {
        return [text](CElement& e) {
            e.m_input1 = text;
            e.m_invalidIn1 = 0;
            // A non-zero index makes the second integer of the record distinguishable from a
            // default: these cases expect 4 there, where others expect 0.
            e.m_index = 4;
            e.SetComment("note");
        };
    };
    // Builds a case for an element without operands. Fill sets only the comment, so the mnemonic
    // expected in the record must come from the newly created element itself.
    auto marker = [](const char* mnemonic, int32_t type) {
        return RecordCase{mnemonic, type, Comment,
                          RecordBytes().Int(type).Int(0).Text(mnemonic).Text("note").Bytes(),
                          [](const CElement& e) { EXPECT_EQ(e.m_comment, "note"); }};
    };
    return {
        {"rising-edge timer contact with preset", 70004,
         [](CElement& e) {
             // The contact kind is the record's third integer, and loading derives the edge flags
             // from it: 1 gives m_pulse 1, while 3 in the next case gives m_fallingEdge 1 and
             // leaves m_pulse 0.
             e.m_contactKind = 1;
             e.m_mnemonic = "T5P";
             e.m_input1 = "K10";
             e.m_invalidIn1 = 0;
             e.SetComment("wait");
         },
         RecordBytes().Int(70004).Int(0).Int(1).Text("T5P").Text("K10").Text("wait").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_pulse, 1);
             // The stored name keeps its edge suffix, "T5P"; the plain mnemonic is that name
             // without it.
             EXPECT_EQ(e.GetPlainMnemonic(), "T5");
             EXPECT_EQ(e.m_input1, "K10");
             EXPECT_EQ(e.m_invalidIn1, 0);
         }},
        {"falling-edge counter", 70005,
         [](CElement& e) {
             e.m_contactKind = 3;
             e.m_mnemonic = "C200F";
             // No comment is set here, yet the record still ends with an empty text: the field is
             // written even when it has nothing to hold.
             e.m_input1 = "D100";
         },
         RecordBytes().Int(70005).Int(0).Int(3).Text("C200F").Text("D100").Text("").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_fallingEdge, 1);
             EXPECT_EQ(e.m_pulse, 0);
         }},
        {"INV keeps no comment", 70010, Comment, RecordBytes().Int(70010).Int(0).Text("INV").Bytes(),
         [](const CElement& e) { EXPECT_EQ(e.m_comment, ""); }},
        {"32-bit comparison keeps no comment", 230,
         [](CElement& e) {
             // The mnemonic is not assigned by hand: switching to 32 bits must turn "LD>=" into
             // "DLD>=", and the record holds both the flag 1 and the prefixed name.
             e.SetDoubleWord(1);
             e.m_input1 = "D0";
             e.m_input2 = "D10";
             // The comment is set so that writing it by mistake would lengthen the record and
             // break the byte comparison.
             e.SetComment("lost");
         },
         RecordBytes().Int(230).Int(0).Int(1).Text("DLD>=").Text("D0").Text("D10").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_doubleWord, 1);
             EXPECT_EQ(e.m_mnemonic, "DLD>=");
             EXPECT_EQ(e.m_comment, "");
         }},
        {"MC", 70008,
         [](CElement& e) {
             e.m_input1 = "N0";
             // The output operand is stored directly after the input one, before the comment.
             e.m_output1 = "M100";
             e.SetComment("area");
         },
         RecordBytes().Int(70008).Int(0).Text("MC").Text("N0").Text("M100").Text("area").Bytes(),
         [](const CElement& e) { EXPECT_EQ(e.m_output1, "M100"); }},
        {"MCR", 70009, operand("N0"),
         RecordBytes().Int(70009).Int(4).Text("MCR").Text("N0").Text("note").Bytes(), nullptr},
        {"PLS", 70011, operand("M5"),
         RecordBytes().Int(70011).Int(4).Text("PLS").Text("M5").Text("note").Bytes(), nullptr},
        {"PLF", 70012, operand("Y1"),
         RecordBytes().Int(70012).Int(4).Text("PLF").Text("Y1").Text("note").Bytes(), nullptr},
        {"SET", 70013, operand("S20"),
         RecordBytes().Int(70013).Int(4).Text("SET").Text("S20").Text("note").Bytes(), nullptr},
        {"RST", 70014, operand("D10"),
         RecordBytes().Int(70014).Int(4).Text("RST").Text("D10").Text("note").Bytes(), nullptr},
        {"STL", 70015, operand("S20"),
         RecordBytes().Int(70015).Int(4).Text("STL").Text("S20").Text("note").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_input1, "S20");
             EXPECT_EQ(e.m_comment, "note");
         }},
        marker("RET", 70016),
        marker("SMCS", 70017),
        marker("SMCR", 70018),
        marker("JCS", 70019),
        marker("JCR", 70020),
        marker("SRET", 2),
        marker("IRET", 3),
        marker("EI", 4),
        marker("DI", 5),
        marker("FEND", 6),
        marker("NEXT", 9),
        {"END keeps no comment", 70021, Comment, RecordBytes().Int(70021).Int(0).Text("END").Bytes(),
         [](const CElement& e) { EXPECT_EQ(e.m_comment, ""); }},
        {"pointer label", 70022,
         [](CElement& e) {
             // A label has no operand field; its own name, "P10", takes the place of the mnemonic.
             e.m_mnemonic = "P10";
             e.SetComment("lost");
         },
         RecordBytes().Int(70022).Int(0).Text("P10").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_mnemonic, "P10");
             EXPECT_EQ(e.m_comment, "");
         }},
        {"interrupt label", 70023, [](CElement& e) { e.m_mnemonic = "I010"; },
         RecordBytes().Int(70023).Int(0).Text("I010").Bytes(),
         [](const CElement& e) { EXPECT_EQ(e.m_mnemonic, "I010"); }},
        {"CJP", 0,
         [](CElement& e) {
             // The statement is split into the mnemonic "CJP", the operand "P10" and a pulse flag
             // of 1. Types 0, 1, 7 and 8 store that flag between index and mnemonic, FOR with 0;
             // the marker types have no such field.
             e.SetFromStatement("CJP P10");
             e.m_invalidIn1 = 1; // as an unchecked operand would be
             e.SetComment("skip");
         },
         RecordBytes().Int(0).Int(0).Int(1).Text("CJP").Text("P10").Text("skip").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_pulse, 1);
             EXPECT_EQ(e.m_mnemonic, "CJP");
         }},
        {"CALLP", 1,
         [](CElement& e) {
             e.SetFromStatement("CALLP P5");
             e.m_invalidIn1 = 1;
             e.SetComment("sub");
         },
         RecordBytes().Int(1).Int(0).Int(1).Text("CALLP").Text("P5").Text("sub").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_pulse, 1);
             EXPECT_EQ(e.m_input1, "P5");
             EXPECT_EQ(e.m_comment, "sub");
         }},
        {"FOR", 8, operand("K10"),
         RecordBytes().Int(8).Int(4).Int(0).Text("FOR").Text("K10").Text("note").Bytes(), nullptr},
        {"WDTP", 7,
         [](CElement& e) {
             // There is no operand to store, so the comment follows the mnemonic directly.
             e.SetFromStatement("WDTP");
             e.SetComment("dog");
         },
         RecordBytes().Int(7).Int(0).Int(1).Text("WDTP").Text("dog").Bytes(),
         [](const CElement& e) {
             EXPECT_EQ(e.m_pulse, 1);
             EXPECT_EQ(e.m_mnemonic, "WDTP");
         }},
    };
}

// Saves a filled element and compares the bytes with the expected layout, then loads those bytes
// into a new element and saves again. The first comparison pins the offsets; the second shows that
// loading loses nothing that saving writes.
TEST(BasicElementRecord, FieldsAtTheirOffsetsAndWrittenAgainUnchanged) {
    for (const RecordCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CElement> e = CreateElementOfType(c.typeCode);
        ASSERT_NE(e, nullptr);
        c.fill(*e);
        // Chosen after fill has run, from role 0 alone. A case that clears another role's flag
        // would need a flag block of its own.
        const std::string flags = e->m_invalidIn1 == 0 ? kFirstOperandValid : kNoneValid;
        const std::string bytes = SavedWithRoleFlags(*e);
        EXPECT_EQ(bytes, c.record + flags);

        std::unique_ptr<CElement> back = Loaded(bytes);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(SavedWithRoleFlags(*back), bytes);
        EXPECT_EQ(back->m_index, e->m_index);
        EXPECT_EQ(back->m_invalidIn1, e->m_invalidIn1);
        // Calling an empty std::function throws, so cases with a null check are skipped.
        if (c.check) c.check(*back);
    }
}

TEST(BasicElementRecord, ALoadedComparisonKeepsItsStoredMnemonic) {
    // The D flag and the mnemonic are taken as stored, even when they disagree.
    std::unique_ptr<CElement> e = Loaded(
        RecordBytes().Int(225).Int(0).Int(1).Text("LD>").Text("D0").Text("K5").Ints(0, 2).Ints(1, 5).Bytes());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->m_doubleWord, 1);
    // A name rebuilt from the flag of 1 would read "DLD>" here.
    EXPECT_EQ(e->m_mnemonic, "LD>");
    // The flag block starts with two zeros, so the second operand counts as valid as well as the
    // first.
    EXPECT_EQ(e->m_invalidIn2, 0);
}

// Load must not change the element until the whole record has been read; these records stop one
// field short.
TEST(BasicElementRecord, ARecordEndingBeforeItsLastFieldIsRefusedAndLeavesTheElement) {
    // The missing field depends on the type: the second operand for the comparison 225, the
    // mnemonic for END (70021), and the comment for the others.
    const std::string cases[] = {
        RecordBytes().Int(70004).Int(0).Int(0).Text("T5").Text("K1").Bytes(),
        RecordBytes().Int(225).Int(0).Int(0).Text("LD>").Text("D0").Bytes(),
        RecordBytes().Int(70008).Int(0).Text("MC").Text("N0").Text("M0").Bytes(),
        RecordBytes().Int(70013).Int(0).Text("SET").Text("M0").Bytes(),
        RecordBytes().Int(0).Int(0).Int(1).Text("CJP").Text("P1").Bytes(),
        RecordBytes().Int(70016).Int(0).Text("RET").Bytes(),
        RecordBytes().Int(7).Int(0).Int(1).Text("WDTP").Bytes(),
        RecordBytes().Int(70021).Int(0).Bytes(),
    };
    for (const std::string& bytes : cases) {
        // The reading steps are repeated here because Loaded returns null on refusal, and this
        // test has to inspect the element after the failed Load.
        CMemFile mem(bytes);
        CScrambledFile file(mem);
        file.SetFormatVersion(kCurrentFileFormatVersion);
        ElementRecordReader reader(file);
        int32_t type = 0;
        reader.ReadInt32(type);
        std::unique_ptr<CElement> e = CreateElementOfType(type);
        // Taken before Load as the reference. "CJP" stored for a new "CJ", or "T5" for "T0", would
        // show up as a difference if the fields were assigned while reading.
        const std::string mnemonic = e->m_mnemonic;
        EXPECT_EQ(e->Load(reader), 0) << type;
        EXPECT_EQ(e->m_mnemonic, mnemonic) << type;
        // The CJP and WDTP records carry a pulse flag of 1, so a 0 here shows that it was not
        // taken over from the refused record.
        EXPECT_EQ(e->m_pulse, 0) << type;
    }
}

} // namespace
} // namespace qv
