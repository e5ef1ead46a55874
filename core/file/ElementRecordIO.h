#pragma once
// Reading and writing the records of FBD programs (element records, network
// bodies, link and statement records) through the scrambled file: plain
// int32 fields, counted texts of at most 99 bytes whose bytes are masked,
// and plain texts (line comments) of a larger bound. The reader fails on the
// first short read or out-of-range value and stays failed, so a loader checks
// Ok() and never reports a half-read record as loaded.
#include "core/file/CScrambledFile.h"
#include "core/file/ScrambledBlockReader.h"
#include "platform/BinaryIO.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qv {

class ElementRecordWriter {
public:
    explicit ElementRecordWriter(CScrambledFile& file) : m_file(file), m_writer(file) {}

    void WriteInt32(int32_t value) { m_writer.WriteInt32(value); }
    // A counted text: byte count, then the masked bytes; cut at 99 bytes.
    void WriteText(const std::string& text) { m_file.WriteCountedText(text); }
    // A byte count, then the plain bytes; cut at maxLength bytes, never inside
    // a double-byte character.
    void WritePlainText(const std::string& text, int32_t maxLength);

    bool Ok() const { return m_writer.Ok(); }
    CScrambledFile& File() { return m_file; }

private:
    CScrambledFile& m_file;
    BinaryWriter m_writer;
};

class ElementRecordReader {
public:
    explicit ElementRecordReader(CScrambledFile& file) : m_file(file), m_reader(file) {}

    bool ReadInt32(int32_t& value) { return m_ahead ? m_ahead->ReadInt32(value) : m_reader.ReadInt32(value); }
    // 'count' int32 fields in a row into values; false when the file ends
    // first, with no more than the fields read stored.
    bool ReadInt32s(int32_t* values, size_t count) {
        return m_ahead ? m_ahead->ReadInt32s(values, count) : ReadInt32sUnbuffered(values, count);
    }
    bool ReadInt32InRange(int32_t& value, int32_t minValue, int32_t maxValue, const char* what) {
        return m_ahead ? m_ahead->ReadInt32InRange(value, minValue, maxValue, what)
                       : m_reader.ReadInt32InRange(value, minValue, maxValue, what);
    }
    // The format version of the file being read, which gates the fields that
    // older files lack.
    int32_t FormatVersion() const { return m_file.FormatVersion(); }
    // A counted text of 0 to 99 bytes, unmasked from file version 58 on.
    bool ReadText(std::string& text) {
        return m_ahead ? m_ahead->ReadCountedText(text, kMaxCountedTextLength)
                       : m_file.ReadCountedText(m_reader, text);
    }
    // A byte count of 0 to maxLength, then the plain bytes; like a zero-filled
    // buffer, the text ends at its first zero byte.
    bool ReadPlainText(std::string& text, int32_t maxLength, const char* what);

    bool Ok() const { return m_ahead ? m_ahead->Ok() : m_reader.Ok(); }
    // Bytes between the read position and the end of the file, to bound the
    // counts a block announces before reading what they count.
    int64_t BytesLeft() const;
    // The records of an announced count to make room for before reading
    // them: no more than the bytes left could hold at minRecordBytes each,
    // nor than 'most', so that a damaged count reserves little. A count
    // whose records take up to 1 KiB at minRecordBytes each is taken as it is.
    size_t ReservableCount(int32_t count, int64_t minRecordBytes, int64_t most) const;
    const std::string& Error() const { return m_ahead ? m_ahead->Error() : m_reader.Error(); }
    // Marks the read failed (the first reason is kept).
    void Fail(const std::string& reason) { m_ahead ? m_ahead->Fail(reason) : m_reader.Fail(reason); }
    CScrambledFile& File() { return m_file; }

    // While one lives, the reader takes its fields from a read-ahead buffer,
    // for a whole program block of many small records. Its end puts the file
    // back just after the last field read and keeps the reader's failure, if
    // any. One made while another lives changes nothing.
    class ReadAhead {
    public:
        explicit ReadAhead(ElementRecordReader& reader);
        ~ReadAhead();
        ReadAhead(const ReadAhead&) = delete;
        ReadAhead& operator=(const ReadAhead&) = delete;

    private:
        ElementRecordReader& m_owner;
        std::optional<ScrambledBlockReader> m_block;
    };

private:
    bool ReadInt32sUnbuffered(int32_t* values, size_t count);

    CScrambledFile& m_file;
    BinaryReader m_reader;
    ScrambledBlockReader* m_ahead = nullptr; // the live ReadAhead's buffer
};

} // namespace qv
