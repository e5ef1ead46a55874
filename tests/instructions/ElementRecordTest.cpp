/*
 * Checks the byte layout of element records: elements are saved, compared with bytes composed by
 * hand, and read back into fresh elements. Each load goes through LoadedAt, which sets the format
 * version before the first read, takes the type code itself and leaves the rest of the record to
 * the element. A load passes only if the bytes are used up exactly. The later tests read older
 * format versions and damaged records, where the reader's error text must name the reason.
 */
#include "core/file/ElementRecordIO.h"
#include "BoxTestSupport.h"
#include "core/file/FileFormatVersion.h"
#include "instructions/StandInInstruction.h"
#include "instructions/basic/CInstrAND.h"
#include "instructions/basic/CInstrM.h"
#include "instructions/basic/CInstrOR.h"
#include "instructions/basic/CInstrS.h"
#include "instructions/basic/CInstrX.h"
#include "instructions/basic/CInstrY.h"
#include "support/RecordBytes.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::RecordBytes;
using test::SavedWithRoleFlags;

// Reads the type code, then the record into e, then the flags when asked,
// from a file of the given format version.
bool LoadedAt(int32_t version, CElement& e, const std::string& bytes, bool flags = true,
              std::string* error = nullptr) {
    CMemFile mem(bytes);
    CScrambledFile file(mem);
    file.SetFormatVersion(version);
    ElementRecordReader reader(file);
    int32_t type = 0;
    reader.ReadInt32(type);
    // The role flags follow the record, so they are read only after Load has succeeded. The type
    // code read above is not compared with e: the caller must pass an element of the right class.
    bool ok = e.Load(reader) && (!flags || e.LoadRoleFlags(reader)) && reader.Ok();
    if (error) *error = reader.Error();
    // Bytes left over fail the load even when the reader reports no error, so a layout that reads
    // too little is caught as well.
    return ok && mem.GetPosition() == mem.GetLength();
}

bool ElementRecordLoaded(CElement& e, const std::string& bytes, bool flags = true, std::string* error = nullptr) {
    return LoadedAt(kCurrentFileFormatVersion, e, bytes, flags, error);
}

test::StandInInstruction ElementRecordMov() {
    return test::StandInInstruction(12, "MOV", {{0, 1}, {100, 2}},
                                    ElementRecordLayout{true, true, 1, 1, true});
}

TEST(ElementRecord, SharedBoxLayout) {
    test::StandInInstruction mov = ElementRecordMov();
    mov.SetPulse(1);
    mov.SetDoubleWord(1);
    mov.m_input1 = "D0";
    mov.m_output1 = "D10";
    mov.m_index = 3;
    // Only the two operands in use are marked as given. The flags are saved as four inputs and
    // three outputs, here 0 1 1 1 and 0 1 1.
    mov.m_invalidIn1 = mov.m_invalidOut1 = 0;
    const std::string expected = RecordBytes()
                                     .Int(12)
                                     .Int(3)
                                     .Int(1)
                                     .Int(1)
                                     .Text("DMOVP")
                                     .Text("D0")
                                     .Text("D10")
                                     .Text("")
                                     .Int(0) // role 0
                                     .Ints(1, 3)
                                     .Int(0) // role 100
                                     .Ints(1, 2)
                                     .Bytes();
    EXPECT_EQ(SavedWithRoleFlags(mov), expected);

    // A fresh box starts as plain MOV, so the D, the P and both flags checked below can only come
    // from the record.
    test::StandInInstruction back = ElementRecordMov();
    ASSERT_TRUE(ElementRecordLoaded(back, expected));
    EXPECT_EQ(back.m_mnemonic, "DMOVP");
    EXPECT_EQ(back.m_doubleWord, 1);
    EXPECT_EQ(back.m_pulse, 1);
    EXPECT_EQ(back.m_input1, "D0");
    EXPECT_EQ(back.m_output1, "D10");
    EXPECT_EQ(back.m_index, 3);
    EXPECT_EQ(back.m_invalidIn1, 0);
    EXPECT_EQ(back.m_invalidIn2, 1);
    // Saving again also covers the fields that are not compared one by one above.
    EXPECT_EQ(SavedWithRoleFlags(back), expected);
}

TEST(ElementRecord, DeviceBlockLayouts) {
    CInstrX x;
    x.m_mnemonic = "X001P";
    x.m_contactKind = 1;
    x.SetComment("not kept");
    CInstrY y;
    y.m_invertedCoil = 1;
    y.m_contactKind = 2;
    y.SetComment("lamp");
    CInstrM m;
    CInstrS s;
    s.m_contactKind = 3;
    s.m_mnemonic = "S5F";
    s.SetComment("step");
    // None of the four blocks clears an invalid flag, so each record ends in the same seven words
    // of 1.
    const std::string flags = RecordBytes().Ints(1, 7).Bytes();
    EXPECT_EQ(SavedWithRoleFlags(x), RecordBytes().Int(70000).Int(0).Int(1).Text("X001P").Bytes() + flags);
    EXPECT_EQ(SavedWithRoleFlags(y),
              RecordBytes().Int(70001).Int(0).Int(1).Int(2).Text("Y000").Text("lamp").Bytes() + flags);
    EXPECT_EQ(SavedWithRoleFlags(m), RecordBytes().Int(70002).Int(0).Int(0).Int(0).Text("M0").Text("").Bytes() + flags);
    EXPECT_EQ(SavedWithRoleFlags(s), RecordBytes().Int(70003).Int(0).Int(3).Text("S5F").Text("step").Bytes() + flags);

    CInstrX x2;
    ASSERT_TRUE(ElementRecordLoaded(x2, SavedWithRoleFlags(x)));
    EXPECT_EQ(x2.m_mnemonic, "X001P");
    // The X record has no pulse word. The flag comes from the P at the end of "X001P", and
    // GetAndText moves that P from the device to the instruction word.
    EXPECT_EQ(x2.m_pulse, 1);
    EXPECT_EQ(x2.GetAndText(), "ANDP X001");
    EXPECT_EQ(x2.GetComment(), ""); // an X block keeps no comment
    CInstrS s2;
    ASSERT_TRUE(ElementRecordLoaded(s2, SavedWithRoleFlags(s)));
    // The falling edge is likewise taken from the stored text: the F of "S5F" sets the flag and is
    // dropped from the plain name.
    EXPECT_EQ(s2.m_fallingEdge, 1);
    EXPECT_EQ(s2.GetPlainMnemonic(), "S5");
    EXPECT_EQ(s2.GetComment(), "step");
    CInstrY y2;
    ASSERT_TRUE(ElementRecordLoaded(y2, SavedWithRoleFlags(y)));
    EXPECT_EQ(y2.m_invertedCoil, 1);
    EXPECT_EQ(y2.m_contactKind, 2);
    EXPECT_EQ(SavedWithRoleFlags(y2), SavedWithRoleFlags(y));
}

TEST(ElementRecord, LogicBlockPinCountByVersion) {
    CInstrOR gate;
    gate.SetInputPinCount(3);
    gate.m_index = 2;
    const std::string bytes = SavedWithRoleFlags(gate);
    EXPECT_EQ(bytes, RecordBytes().Int(70007).Int(2).Text("OR").Int(3).Ints(1, 7).Bytes());
    CInstrOR back;
    ASSERT_TRUE(ElementRecordLoaded(back, bytes));
    EXPECT_EQ(back.GetInputPinCount(), 3);
    // The list of pin links must be resized together with the count, since links are held by pin
    // position.
    EXPECT_EQ(back.m_pinInputs.size(), 3u);

    // Before version 55 the record has no pin count: the block keeps one pin.
    CInstrAND old;
    // Here the flags follow the text directly. Read as a current record, the first 1 would pass
    // for the pin count and only six of the seven flags would be left.
    ASSERT_TRUE(LoadedAt(54, old, RecordBytes().Int(70006).Int(0).Text("AND").Ints(1, 7).Bytes()));
    EXPECT_EQ(old.GetInputPinCount(), 1);
}

TEST(ElementRecord, OlderFilesHoldPlainTexts) {
    CInstrM m;
    // At version 57 the texts are expected plain, hence the false given to Text. The record stops
    // after the comment, so the flags are not asked for.
    ASSERT_TRUE(LoadedAt(
        57, m, RecordBytes().Int(70002).Int(1).Int(0).Int(0).Text("M7", false).Text("pump", false).Bytes(),
        false));
    EXPECT_EQ(m.m_mnemonic, "M7");
    EXPECT_EQ(m.GetComment(), "pump");
}

TEST(ElementRecord, LongestTextSurvives) {
    CInstrM m;
    // 99 bytes is the longest text a record takes; the next test has 100 refused.
    m.SetComment(std::string(99, 'c'));
    CInstrM back;
    ASSERT_TRUE(ElementRecordLoaded(back, SavedWithRoleFlags(m)));
    EXPECT_EQ(back.GetComment(), std::string(99, 'c'));
}

TEST(ElementRecord, DamagedRecordsAreRefusedAndLeaveTheElement) {
    struct Case {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    // A sound start up to the pin count, so that the cases built on it differ only in what
    // follows.
    const std::string andHead = RecordBytes().Int(70006).Int(0).Text("AND").Bytes();
    const Case cases[] = {
        {"text of 100 bytes", RecordBytes().Int(70006).Int(0).Int(100).Bytes() + std::string(100, 'a'),
         "length"},
        {"negative text length", RecordBytes().Int(70006).Int(0).Int(-1).Bytes(), "length"},
        {"no pins", andHead + RecordBytes().Int(0).Ints(1, 7).Bytes(), "pin count"},
        {"15 pins", andHead + RecordBytes().Int(15).Ints(1, 7).Bytes(), "pin count"},
        {"ends in the text", RecordBytes().Int(70006).Int(0).Int(3).Bytes() + "A", "ends early"},
        {"ends before the flags", andHead + RecordBytes().Int(2).Ints(1, 3).Bytes(), "ends early"},
    };
    for (const Case& c : cases) {
        CInstrAND gate;
        std::string error;
        EXPECT_FALSE(ElementRecordLoaded(gate, c.bytes, true, &error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        // In that case the record itself is complete and its pin count of 2 has been read before
        // the flags run out, so the old count is not expected to survive.
        if (std::string(c.name) != "ends before the flags") {
            EXPECT_EQ(gate.GetInputPinCount(), 1) << c.name;
        }
    }

    test::StandInInstruction mov = ElementRecordMov();
    std::string error;
    // The first word after the index is the 32-bit flag. A 2 is neither of its two values, so the
    // load stops there and the flag keeps its 0.
    EXPECT_FALSE(ElementRecordLoaded(mov, RecordBytes().Int(12).Int(0).Int(2).Int(0).Text("MOV").Bytes(), false, &error));
    EXPECT_NE(error.find("32-bit flag"), std::string::npos);
    EXPECT_EQ(mov.m_doubleWord, 0);
}

} // namespace
} // namespace qv
