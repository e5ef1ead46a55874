/*
 * Adds byte masking and counted texts on top of a plain file. Every basic operation goes to the
 * wrapped file when there is one and to the CFile base otherwise, and the masked operations are
 * built on those, so they work the same on disk and in memory. A counted text is written as a
 * plain count followed by masked bytes; reading checks the count first, then unmasks according to
 * the format version, which must therefore be set before the first text is read.
 */
#include "core/file/CScrambledFile.h"

#include "platform/CodePage.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace qv {

bool CScrambledFile::Open(const std::string& path, unsigned flags, std::string* error) {
    return m_inner ? m_inner->Open(path, flags, error) : CFile::Open(path, flags, error);
}
void CScrambledFile::Close() {
    m_inner ? m_inner->Close() : CFile::Close();
}
bool CScrambledFile::IsOpen() const {
    return m_inner ? m_inner->IsOpen() : CFile::IsOpen();
}
uint32_t CScrambledFile::Read(void* buffer, uint32_t count) {
    return m_inner ? m_inner->Read(buffer, count) : CFile::Read(buffer, count);
}
bool CScrambledFile::Write(const void* buffer, uint32_t count) {
    return m_inner ? m_inner->Write(buffer, count) : CFile::Write(buffer, count);
}
int64_t CScrambledFile::Seek(int64_t offset, SeekPosition from) {
    return m_inner ? m_inner->Seek(offset, from) : CFile::Seek(offset, from);
}
int64_t CScrambledFile::GetPosition() const {
    return m_inner ? m_inner->GetPosition() : CFile::GetPosition();
}
int64_t CScrambledFile::GetLength() const {
    return m_inner ? m_inner->GetLength() : CFile::GetLength();
}
bool CScrambledFile::Flush() {
    return m_inner ? m_inner->Flush() : CFile::Flush();
}
const char* CScrambledFile::PeekBytes(uint32_t count, size_t& ready) {
    return m_inner ? m_inner->PeekBytes(count, ready) : CFile::PeekBytes(count, ready);
}
void CScrambledFile::SetFilePath(const std::string& path) {
    m_inner ? m_inner->SetFilePath(path) : CFile::SetFilePath(path);
}

bool CScrambledFile::WriteScrambled(const void* buffer, uint32_t length) {
    if (length == 0) return true;
    const auto* src = static_cast<const uint8_t*>(buffer);
    // Masked in a copy, because the caller's buffer is const and may be used again.
    std::vector<uint8_t> masked(src, src + length);
    for (uint8_t& b : masked)
        b ^= kScrambleKey;
    return Write(masked.data(), length);
}

uint32_t CScrambledFile::ReadScrambled(void* buffer, uint32_t length) {
    uint32_t n = Read(buffer, length);
    if (m_formatVersion >= kFirstMaskedFileVersion) {
        auto* p = static_cast<uint8_t*>(buffer);
        // Exclusive-or is its own inverse: 0x41 is stored as 0x7B, and 0x7B ^ 0x3A gives 0x41
        // back.
        for (uint32_t i = 0; i < n; ++i)
            p[i] ^= kScrambleKey;
    }
    return n;
}

void CScrambledFile::WriteCountedText(const std::string& text, int32_t maxLength) {
    // The text is the bytes the file holds (encoded by the caller, inside a
    // CodePageBytesScope): never more than the field takes.
    const size_t length = std::min(FitToByteLength(text, size_t(maxLength)), size_t(maxLength));
    BinaryWriter w(*this);
    // The count is that of the cut text, so it matches the bytes that follow.
    w.WriteInt32(int32_t(length));
    WriteScrambled(text.data(), uint32_t(length));
}

bool CScrambledFile::ReadCountedText(BinaryReader& reader, std::string& text, int32_t maxLength) {
    if (!ReadWholeCountedText(reader, text, maxLength)) return false;
    // A count of 5 over the bytes 'A', 'B', 0, 'C', 'D' gives "AB", while the file still stands
    // after all five.
    text.resize(std::strlen(text.c_str())); // up to the first zero byte, as the fixed buffer held it
    return true;
}

bool CScrambledFile::ReadWholeCountedText(BinaryReader& reader, std::string& text, int32_t maxLength) {
    text.clear();
    int32_t length = 0;
    if (!reader.ReadInt32InRange(length, 0, maxLength, "text length")) return false;
    // Allocated only once the count is known to lie within maxLength, so a damaged count cannot
    // ask for a huge buffer.
    std::string buf(size_t(length), '\0');
    // The bytes come straight from this file and not through the reader, so a short read has to be
    // reported to it by hand. The reader must work on this same file.
    if (ReadScrambled(buf.data(), uint32_t(length)) != uint32_t(length)) {
        reader.Fail("the file ends early");
        return false;
    }
    text = std::move(buf);
    return true;
}

} // namespace qv
