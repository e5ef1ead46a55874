// The ladder walk of the device collection, with the places where it differs
// from the IL walk on purpose.
#include "DeviceCollectionTestSupport.h"
#include "ILTestSupport.h"

#include "core/ladder/DeviceCollectionLadder.h"
#include "support/LadderRowText.h"

#include <algorithm>

namespace qv {
namespace {

using test::Collected;
using test::Devices;
using test::Join;
using test::Range;

// Builds a ladder program from row texts and returns two lists: the devices named by operands, and
// those an operand also takes up through its width or count.
Collected CollectLadder(const std::vector<std::string>& rows) {
    CLadderProgram program;
    test::BuildRows(program, rows);
    Collected c;
    // The document asks every program through the program-unit interface.
    static_cast<CProgramUnit&>(program).CollectDevices(c.used, c.covered);
    return c;
}

TEST(DeviceCollectionLadder, RowsAndTheirLists) {
    // K4X010 takes 16 points, so X010 is used and X011 to X027 are covered; the ranges are written
    // in octal like the device numbers. A 16-bit MUL has a 32-bit result, so D4 covers D5, and
    // after V0 comes Z1. DMUL fills four words, D10 to D13, but with an index only V0 is added for
    // Z0. TRD and K4M0Z1 keep their full length even when indexed.
    struct Case {
        std::vector<std::string> rows;
        // Covered devices leave out the named one: PID with D100 takes 25 words, listed as D101 to
        // D124. C200 holds 32 bits by itself and covers nothing, whereas C199 needs C200 as its
        // second half.
        Devices used, covered;
    } cases[] = {
        {{". X:X0 B:MOV b:K4X010 E:D0"},
         {"D0", "X000", "X010"},
         Join({Range('X', 011, 017), Range('X', 020, 027)})},
        {{". X:M0 B:DMOV b:D0 E:D2"}, {"D0", "D2", "M0"}, {"D1", "D3"}},
        {{". B:DMOV b:K100 E:C200"}, {"C200"}, {}},
        {{". B:DMOV b:K100 E:C199"}, {"C199"}, {"C200"}},
        {{". B:DMOV b:Z3 E:D0"}, {"D0", "Z3"}, {"D1", "V3"}},
        // Indexed 32-bit operands: only the index register's partner.
        {{". B:DMOV b:D0Z1 E:D2"}, {"D0", "D2", "Z1"}, {"D3", "V1"}},
        // A 32-bit comparison contact sets no 32-bit flag.
        {{". =:D= c:D0 C:D2 (:Y0"}, {"D0", "D2", "Y000"}, {}},
        {{". B:MOV b:K4M0Z1 E:D0"}, {"D0", "M0", "Z1"}, Range('M', 1, 15)},
        {{". B:TRD E:D100Z1"}, {"D100", "Z1"}, Range('D', 101, 106)},
        {{". B:ASC b:ABCDEFGH E:D10"}, {"D10"}, {}},
        {{". B:ASC b:X0Y1 E:D10"}, {"D10"}, {}},
        {{". B:CMP b:D0 b:D1 E:M10"}, {"D0", "D1", "M10"}, {"M11", "M12"}},
        {{". B:DSW b:X10 b:Y10 b:D100 E:K2"},
         {"D100", "X010", "Y010"},
         Join({Range('X', 011, 017), Range('Y', 011, 013), {"D101"}})},
        {{". B:SEGL b:D0 b:Y10 E:K4"},
         {"D0", "Y010"},
         Join({{"D1"}, Range('Y', 011, 017), Range('Y', 020, 023)})},
        {{". B:SEGL b:D0 b:Y10 E:K3"}, {"D0", "Y010"}, Range('Y', 011, 017)},
        {{". B:PID b:D0 b:D1 b:D100 E:D2"}, {"D0", "D1", "D100", "D2"}, Range('D', 101, 124)},
        {{". B:DMUL b:D0 b:D2 E:D10"}, {"D0", "D10", "D2"}, {"D1", "D11", "D12", "D13", "D3"}},
        {{". B:DMUL b:D0 b:D2 E:D10Z0"}, {"D0", "D10", "D2", "Z0"}, {"D1", "D3", "V0"}},
        {{". B:MUL b:D0 b:D2 E:D4"}, {"D0", "D2", "D4"}, {"D5"}},
        {{". B:MUL b:D0 b:D2 E:Z0"}, {"D0", "D2", "Z0"}, {"V0"}},
        {{". B:MUL b:D0 b:D2 E:V0"}, {"D0", "D2", "V0"}, {"Z1"}},
        {{". B:DIV b:D0 b:D2 E:D4Z1"}, {"D0", "D2", "D4", "Z1"}, {"V1"}},
        {{". B:INT b:D0 E:D10"}, {"D0", "D10"}, {"D1"}},
        {{". B:FLT b:D0 E:D10"}, {"D0", "D10"}, {"D11"}},
        // The 32-bit flag ends with the box; comment rows add nothing.
        {{". B:DMOV b:D0 E:D2", "*DMOV D10 D12", ". B:MOV b:D4 E:D6"},
         {"D0", "D2", "D4", "D6"},
         {"D1", "D3"}},
        {{"L:P63 X:X0 S:FEND"}, {"P63", "X000"}, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a new program and new lists, so nothing carries over from the row before.
        // A failure prints only the first row of its case.
        Collected got = CollectLadder(c.rows);
        EXPECT_EQ(got.used, c.used) << c.rows[0];
        EXPECT_EQ(got.covered, c.covered) << c.rows[0];
    }
}

} // namespace
} // namespace qv
