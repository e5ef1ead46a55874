/*
 * Turns statement steps into the controller's code words and back, with the conversion library
 * doing each single statement. A write calls ConvertProgramToCode once per program on the same
 * image and position, then FinishCodeImage to close and check the whole. Positions and sizes are
 * counted in words, while the image is a byte vector with two bytes per word.
 */
#include "link/ProgramCodeImage.h"

#include "core/services/CVorbixLib.h"

namespace qv {

namespace {

constexpr int32_t kFullWithoutEndText = 62773;

bool EndsWithEnd(const std::vector<uint8_t>& image, int32_t words) {
    return words > 0 && image[2 * size_t(words) - 2] == kEndWordHigh &&
           image[2 * size_t(words) - 1] == kEndWordLow;
}

} // namespace

std::vector<uint8_t> MakeCodeImage() {
    return std::vector<uint8_t>(2 * size_t(kCodeImageWords), 0);
}

int32_t ConvertProgramToCode(const std::vector<TextEntry>& steps, std::vector<uint8_t>& image,
                             int32_t* position, int32_t capacity) {
    const CVorbixLib& vorbix = GetVorbixLib();
    for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind != TextEntryKind::Statement) continue;
        // Words become bytes here: position 10 starts at byte 20. The test below keeps
        // image.size() - offset from wrapping round when the position is already past the image.
        const size_t offset = 2 * size_t(*position);
        const int32_t words =
            offset < image.size()
                ? vorbix.EncodeStatement(steps[i].text, image.data() + offset, image.size() - offset)
                : 0;
        // From here *position is no longer a word position but an index into steps, with skipped
        // steps counted.
        if (words < 1) {
            *position = int32_t(i);
            return 0;
        }
        *position += words;
        // Tested after encoding, so the words are already in the image and *position stays beyond
        // the limit: capacity 100, position 99 and a 3-word statement give 102 and -1.
        if (*position > capacity) return -1;
    }
    return 1;
}

bool DecodeProgramCode(const uint8_t* code, int32_t words, std::vector<TextEntry>& steps) {
    const CVorbixLib& vorbix = GetVorbixLib();
    int32_t offset = 0;
    while (offset < words) {
        std::string text;
        const int32_t n = vorbix.DecodeInstruction(code + 2 * size_t(offset), size_t(words - offset), text);
        // A count of 0 must end the loop too, or offset would never move. Steps decoded before the
        // failure stay in the list.
        if (n <= 0) return false;
        steps.push_back({n, TextEntryKind::Statement, text, 0});
        offset += n;
    }
    return true;
}

int32_t FinishCodeImage(std::vector<uint8_t>& image, int32_t& words, int32_t capacity) {
    if (words == 0) {
        image[0] = kEndWordHigh;
        image[1] = kEndWordLow;
        words = 1;
    }
    // Needs one free word: with capacity 8000, an image of 7999 words still takes END and becomes
    // 8000. An image that already ends with END gets no second one.
    if (!EndsWithEnd(image, words) && words <= capacity - 1 && 2 * size_t(words) + 2 <= image.size()) {
        image[2 * size_t(words)] = kEndWordHigh;
        image[2 * size_t(words) + 1] = kEndWordLow;
        ++words;
    }
    if (EndsWithEnd(image, words)) return words > capacity ? kTooLargeText : 0;
    if (words == capacity) return kFullWithoutEndText;
    return words > capacity ? kTooLargeText : 0;
}

int32_t ProgramWriteBlockWords(int32_t modelFamily) {
    return modelFamily == 0 || modelFamily == 1 ? 120 : 50;
}

int32_t ProgramReadBlockWords(int32_t modelFamily) {
    return modelFamily == 0 || modelFamily == 1 ? 120 : 60;
}

// XOR undoes itself, so the same call masks and unmasks; running it twice over the same words
// restores the first state.
void MaskCodeWords(uint8_t* code, int32_t words, uint8_t mask) {
    for (size_t i = 0; i < 2 * size_t(words); ++i)
        code[i] ^= mask;
}

} // namespace qv
