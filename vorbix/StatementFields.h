#pragma once
// The comma-separated fields of a statement: field 1 the mnemonic, field
// n + 1 operand n.
#include <cstdint>
#include <string_view>

namespace qv::vorbix {

class StatementFields {
public:
    explicit StatementFields(std::string_view text) : text_(text) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != ',') continue;
            if (commas_ < kTracked) comma_[commas_] = uint32_t(i);
            ++commas_;
        }
    }

    int32_t Commas() const { return commas_; }
    std::string_view Text() const { return text_; }

    // Field n (1-based). Fails on an empty statement, when there are fewer
    // than n - 1 commas, and when the field is 15 characters or longer; a
    // field that starts at the end of the text is empty.
    bool Field(int32_t n, std::string_view& out) const {
        if (text_.empty() || n < 1 || n - 1 > commas_ || n > kTracked) return false;
        const size_t begin = n == 1 ? 0 : comma_[n - 2] + 1;
        const size_t end = n - 1 < commas_ ? comma_[n - 1] : text_.size();
        if (end - begin >= 15) return false;
        out = text_.substr(begin, end - begin);
        return true;
    }

private:
    // Statements have at most five operands; later commas are only counted.
    static constexpr int32_t kTracked = 8;
    std::string_view text_;
    int32_t commas_ = 0;
    uint32_t comma_[kTracked] = {};
};

} // namespace qv::vorbix
