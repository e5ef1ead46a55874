// The controller's and the network modules' replies: the first byte picks
// the reader, the rest is the reply. Readers of fixed-size records get the
// bytes in a zero-filled buffer larger than any record.
#include "FuzzEnvironment.h"
#include "FuzzTargets.h"

#include "core/program/TextEntry.h"
#include "document/ControllerParameters.h"
#include "link/CommentRecords.h"
#include "link/DocumentTextFormat.h"
#include "link/MemoryMapDecoding.h"
#include "link/ModbusAscii.h"
#include "link/NetModuleSearch.h"
#include "link/ParameterWords.h"
#include "link/ProgramCodeImage.h"
#include "link/ProgramHeaderRecord.h"
#include "link/ReplyCrc.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace qv::fuzz {

namespace {

// A longer reply is cut to this size in the record buffer; a record that outgrows it would be read
// past the end.
constexpr size_t kLinkFuzzRecordBuffer = 4096;

} // namespace

int FuzzLinkReplies(const uint8_t* data, size_t size) {
    // Without a first byte there is nothing to pick a reader by, and data[0] would lie outside the
    // input.
    if (size == 0) return 0;
    PrepareFuzzEnvironment();
    const uint8_t pick = data[0];
    const uint8_t* reply = data + 1;
    const size_t length = size - 1;
    std::array<uint8_t, kLinkFuzzRecordBuffer> record{};
    // A reply of 20 bytes leaves 4076 zeros behind it, so the record readers see a short reply as
    // one padded with zeros.
    std::copy_n(reply, std::min(length, record.size()), record.begin());
    // Every byte value reaches a reader: 12 picks case 0 again, 255 case 3. Another divisor or
    // order would send existing corpus files and the seeds of LinkReplySeeds to other readers.
    switch (pick % 12) {
    case 0: {
        // ASCII spends two digits on a byte, so this is more than the decoded frame needs, and it
        // is not empty even for an empty reply.
        std::vector<uint8_t> frame(length + 2);
        FromModbusAscii(reinterpret_cast<const char*>(reply), length, frame.data(), frame.size());
        break;
    }
    case 1: {
        // Two ASCII chunk replies merged, cut at the first zero byte.
        const std::string_view text(reinterpret_cast<const char*>(reply), length);
        // "ab", a zero and "cd" merges "cd" into "ab"; with no zero byte the whole text is the
        // first chunk and nothing is merged.
        const size_t cut = text.find('\0');
        std::string merged(text.substr(0, cut));
        if (cut != std::string_view::npos) MergeAsciiReply(merged, std::string(text.substr(cut + 1)));
        break;
    }
    case 2:
        CheckReplyCrc(reply, length);
        break;
    case 3: {
        const ProgramHeader header = UnpackProgramHeader(record.data());
        // A record read is written back as it came.
        if (UnpackProgramHeader(PackProgramHeader(header).data()) != header) std::abort();
        break;
    }
    case 4: {
        CommentRecordFields fields;
        ParseCommentRecord(record.data(), fields);
        break;
    }
    case 5: {
        std::vector<TextEntry> steps;
        // The count is in two-byte words, so an odd last byte is left out: 7 bytes give 3 words.
        DecodeProgramCode(reply, int32_t(length / 2), steps);
        break;
    }
    case 6: {
        std::string mac;
        ParseLantronixAnswer(reply, length, mac);
        ParseAsixAnswer(reply, length, mac);
        ParseWifiAnswer(reply, length, mac);
        break;
    }
    case 7: {
        std::vector<int32_t> types;
        ParseModuleList(record.data(), types);
        break;
    }
    case 8: {
        ControllerParameters parameters;
        ReadAnalogBlock(record.data(), parameters);
        LatchRangeTexts(record.data());
        break;
    }
    case 9: {
        DocumentTextOfField(record.data());
        std::vector<int32_t> numbers;
        // Unlike the field above, the numbers are parsed from the reply at its true length,
        // without padding.
        ParseDocumentNumbers(std::string_view(reinterpret_cast<const char*>(reply), length), numbers);
        break;
    }
    case 10:
        DecodeModuleField(record.data());
        ArrangeAnalogueBlock(record.data());
        ProgramProtectionBytes(record.data());
        break;
    default:
        // Takes the first two bytes, low one first: 34 12 gives 0x1234. Missing bytes count as 0,
        // so an empty reply is decoded as 0.
        DecodeMemoryMapProgramCount(uint16_t(FuzzWord(reply, length, 0)));
        break;
    }
    return 0;
}

} // namespace qv::fuzz
