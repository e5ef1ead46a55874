#pragma once
// Reads the fields of a large program block from a scrambled file: a block
// of many thousand rows is mostly 4-byte words and short texts, and taking
// each costs a pointer step instead of a file call. Where the file holds its
// bytes in memory (a memory file, a buffered one) the fields are taken in
// place from them; elsewhere through a read-ahead buffer of the reader's own.
//
// The checks are BinaryReader's: a read that runs past the end of the file or
// a value out of its range fails the reader with a reason, and every later
// read fails too. Finish (or the destructor) puts the file back just after
// the last byte taken, so what follows the block is read from its start; the
// file must therefore be seekable, as project, snapshot and clipboard files
// are.
#include "core/file/CScrambledFile.h"
#include "platform/BinaryIO.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ScrambledBlockReader {
public:
    explicit ScrambledBlockReader(CScrambledFile& file);
    ~ScrambledBlockReader();
    ScrambledBlockReader(const ScrambledBlockReader&) = delete;
    ScrambledBlockReader& operator=(const ScrambledBlockReader&) = delete;

    // The format version of the file being read.
    int32_t FormatVersion() const { return m_file.FormatVersion(); }

    // The next 'count' bytes as stored; null (and the reader failed) when the
    // file ends first. The bytes stay valid until the next read. Inline: a
    // block's fields are mostly taken from bytes already at hand.
    const char* Next(uint32_t count) {
        if (m_failed || m_end - m_pos < count) return NextSlow(count);
        const char* bytes = m_data + m_pos;
        m_pos += count;
        return bytes;
    }
    bool ReadInt32(int32_t& value) {
        const char* b = Next(4);
        if (!b) return false;
        value = Int32At(b);
        return true;
    }
    // 'count' int32 fields in a row, taken in one step; false when the file
    // ends first, with nothing stored.
    bool ReadInt32s(int32_t* values, size_t count) {
        const char* b = Next(uint32_t(4 * count));
        if (!b) return false;
        for (size_t i = 0; i < count; ++i)
            values[i] = Int32At(b + 4 * i);
        return true;
    }
    // Reads an int32 and fails unless it lies in [minValue, maxValue].
    bool ReadInt32InRange(int32_t& value, int32_t minValue, int32_t maxValue, const char* what) {
        if (!ReadInt32(value)) return false;
        if (value < minValue || value > maxValue) return FailOutOfRange(what, value);
        return true;
    }
    // 'count' bytes, unmasked when the file's version masks them.
    bool ReadScrambled(char* buffer, uint32_t count);
    // A counted text of 0 to maxLength bytes, every byte kept (zero bytes
    // too), as CScrambledFile::ReadWholeCountedText reads it.
    bool ReadWholeCountedText(std::string& text, int32_t maxLength);
    // As ReadWholeCountedText, but the text ends at its first zero byte, as
    // CScrambledFile::ReadCountedText reads it; only the kept bytes are copied.
    bool ReadCountedText(std::string& text, int32_t maxLength);

    // The bytes read from the file already after the last one taken: a
    // record that lies whole among them can be parsed in place and taken
    // with Skip, without a check per field. Empty once the reader has failed.
    std::string_view Ahead() const {
        return m_failed ? std::string_view() : std::string_view(m_data + m_pos, m_end - m_pos);
    }
    // Takes 'count' of the bytes Ahead shows.
    void Skip(size_t count) { m_pos += count; }
    // Sets text to 'count' stored bytes, unmasked when the file's version
    // masks them.
    void AssignText(std::string& text, const char* bytes, size_t count) const {
        // Appended to the emptied text: the copy needs no check for overlap.
        text.clear();
        if (count == 0) return;
        text.append(bytes, count);
        Unmask(text.data(), count);
    }

    bool Ok() const { return !m_failed; }
    const std::string& Error() const { return m_error; }
    // Marks the read failed (the first reason is kept).
    void Fail(const std::string& reason);

    // Bytes between the last byte taken and the end of the file.
    int64_t BytesLeft() const;
    // Moves the file to just after the last byte taken and empties the
    // buffer; reading may go on afterwards.
    void Finish();

private:
    // Next when the bytes are not at hand or the reader has failed.
    const char* NextSlow(uint32_t count);
    // The bytes of a counted text (its length read first, within maxLength);
    // null, with text cleared, when the length or the bytes are not there.
    const char* NextCountedBytes(std::string& text, int32_t maxLength, int32_t& length);
    // Fails the reader for a value out of its range; always false.
    bool FailOutOfRange(const char* what, int32_t value);
    // Makes 'count' bytes ready in the buffer; false when the file ends first.
    bool Refill(uint32_t count);
    // Undoes the masking of bytes read, for the versions that mask.
    // Eight bytes at a time, then the bytes left.
    void Unmask(char* bytes, size_t count) const {
        if (FormatVersion() < kFirstMaskedFileVersion) return;
        constexpr uint64_t kKeyWord = 0x0101010101010101ull * kScrambleKey;
        size_t i = 0;
        for (; count - i >= 8; i += 8) {
            uint64_t word;
            std::memcpy(&word, bytes + i, 8);
            word ^= kKeyWord;
            std::memcpy(bytes + i, &word, 8);
        }
        for (; i < count; ++i)
            bytes[i] = char(bytes[i] ^ kScrambleKey);
    }

    static constexpr char kNoBytes[1] = {};

    CScrambledFile& m_file;
    std::vector<char> m_buffer;
    // The bytes fields are taken from: the file's own (in place), m_buffer,
    // or none yet (kNoBytes, never null, so that Next(0) is a pointer step).
    const char* m_data = kNoBytes;
    size_t m_pos = 0; // next byte to take
    size_t m_end = 0; // end of the bytes at m_data
    // In place, the file still stands at m_data: the bytes taken are passed
    // over in it only when the reader moves on or finishes.
    bool m_inPlace = false;
    // Bytes of the file after its position; -1 when the file does not tell
    // its length.
    int64_t m_fileLeft = -1;
    bool m_failed = false;
    std::string m_error;
};

} // namespace qv
