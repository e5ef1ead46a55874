/*
 * Runs one scripted series of reads, peeks and seeks through a 64-byte BufferedFile over a
 * 1000-byte memory file and compares each result with the source string. The steps share one file
 * object and one expected position, so each starts from the buffer state the earlier ones left,
 * and their order matters. Reads and seeks move the expected position, peeks do not, and after
 * each step the file's own position must agree with it.
 */
#include "document/BufferedFile.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

enum class BufferedStep { Read, Peek, SeekBegin, SeekCurrent, SeekEnd };

// Each read and peek must give the file's bytes at the position, and seeks
// within or outside the buffered bytes (after a top-up, after a read that
// bypassed the buffer) must land where the file says.
TEST(BufferedFile, ReadsPeeksAndSeeksGiveTheBytesAtThePosition) {
    std::string bytes;
    // The pattern repeats only after 251 bytes, so data taken from an offset wrong by 64, or by
    // any distance below 251, shows as different bytes.
    for (int i = 0; i < 1000; ++i)
        bytes.push_back(char(i % 251));
    struct Step {
        const char* what;
        BufferedStep op;
        // A byte count for reads and peeks, a signed offset for seeks.
        int64_t n;
    } steps[] = {
        {"read a few", BufferedStep::Read, 10},
        {"peek within the buffer", BufferedStep::Peek, 40},
        {"step over what was peeked", BufferedStep::SeekCurrent, 40},
        {"peek across the buffer's end", BufferedStep::Peek, 60},
        {"back before the buffered bytes", BufferedStep::SeekCurrent, -30},
        {"fill the buffer", BufferedStep::Read, 10},
        {"read the rest of what it holds", BufferedStep::Read, 54},
        {"a read larger than the buffer", BufferedStep::Read, 100},
        {"back a little after it", BufferedStep::SeekCurrent, -5},
        {"read after that", BufferedStep::Read, 3},
        {"back within the buffer", BufferedStep::SeekCurrent, -2},
        {"read again", BufferedStep::Read, 20},
        {"near the end", BufferedStep::SeekBegin, 990},
        {"peek past the end", BufferedStep::Peek, 20},
        {"the last byte", BufferedStep::SeekEnd, -1},
        {"read past the end", BufferedStep::Read, 5},
    };
    CMemFile inner(bytes);
    BufferedFile file(inner, 64);
    int64_t position = 0;
    for (const Step& s : steps) {
        // Caps what may be expected near the end: at 990 a peek of 20 needs only 10 bytes, and at
        // 999 a read of 5 returns 1.
        const int64_t left = int64_t(bytes.size()) - position;
        switch (s.op) {
        case BufferedStep::Read: {
            std::string got(size_t(s.n), '\0');
            const uint32_t n = file.Read(got.data(), uint32_t(s.n));
            ASSERT_EQ(int64_t(n), std::min(s.n, left)) << s.what;
            EXPECT_EQ(got.substr(0, n), bytes.substr(size_t(position), n)) << s.what;
            position += n;
            break;
        }
        case BufferedStep::Peek: {
            size_t ready = 0;
            const char* held = file.PeekBytes(uint32_t(s.n), ready);
            ASSERT_NE(held, nullptr) << s.what;
            // A peek may hand out more than was asked, so only the minimum is fixed here; the next
            // check covers all the ready bytes.
            ASSERT_GE(int64_t(ready), std::min(s.n, left)) << s.what;
            EXPECT_EQ(std::string(held, ready), bytes.substr(size_t(position), ready)) << s.what;
            break;
        }
        case BufferedStep::SeekBegin:
        case BufferedStep::SeekCurrent:
        case BufferedStep::SeekEnd: {
            const CFile::SeekPosition from = s.op == BufferedStep::SeekBegin     ? CFile::begin
                                             : s.op == BufferedStep::SeekCurrent ? CFile::current
                                                                                 : CFile::end;
            const int64_t base = from == CFile::begin     ? 0
                                 : from == CFile::current ? position
                                                          : int64_t(bytes.size());
            ASSERT_EQ(file.Seek(s.n, from), base + s.n) << s.what;
            position = base + s.n;
            break;
        }
        }
        ASSERT_EQ(file.GetPosition(), position) << s.what;
    }
}

} // namespace
} // namespace qv
