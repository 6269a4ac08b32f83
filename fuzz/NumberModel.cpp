// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "NumberModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "PowersOfTenExpected.h"

namespace rendite::fuzz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::int64_t kExponentBeyond = 1'000'000'000'000'000;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    ModelReading Read()
    {
        if (text_.empty())
            return {false, 0.0L, 1};
        while (At(' '))
            ++i_;
        if (At('-') || At('+')) {
            negative_ = At('-');
            ++i_;
        }
        if (AtEnd())
            return EndedEarly();

        while (!AtEnd() && IsDigit(text_[i_]))
            if (!Accumulate(text_[i_++]))
                return Overflow();
        if (At('.')) {
            ++i_;
            if (AtEnd())
                return Complete(0);
            while (!AtEnd() && IsDigit(text_[i_])) {
                if (!Accumulate(text_[i_++]))
                    return Overflow();
                ++decimalPlaces_;
            }
        }
        if (AtEnd())
            return Complete(0);
        if (!At('E') && !At('e'))
            return StoppedHere();

        ++i_;
        bool exponentNegative = false;
        if (At('-') || At('+')) {
            exponentNegative = At('-');
            ++i_;
        }
        if (AtEnd())
            return EndedEarly();
        if (!IsDigit(text_[i_]))
            return StoppedHere();
        // Only whether k reaches ±5120 matters once it is that far: the
        // exponent is kept up to 10^15, beyond any count of decimal places
        // a text can have here plus 5120.
        std::int64_t exponent = 0;
        while (!AtEnd() && IsDigit(text_[i_]))
            exponent = std::min<std::int64_t>(exponent * 10 + (text_[i_++] - '0'), kExponentBeyond);
        if (!AtEnd())
            return StoppedHere();
        return Complete(exponentNegative ? -exponent : exponent);
    }

private:
    bool AtEnd() const { return i_ >= text_.size(); }
    bool At(char c) const { return !AtEnd() && text_[i_] == c; }

    // Value × 10 + d, each operation rounded to extended; false on overflow.
    bool Accumulate(char digit)
    {
        value_ = value_ * 10.0L;
        value_ = value_ + static_cast<long double>(digit - '0');
        return !std::isinf(value_);
    }

    ModelReading Overflow() const { return {true, 0.0L, 0}; }
    ModelReading EndedEarly() const { return {false, value_, text_.size() + 1}; }
    ModelReading StoppedHere() const { return {false, value_, i_ + 1}; }

    // The whole text was a number: scale by 10^k, k = exponent − decimal
    // places, and apply the sign. Zero stays zero; beyond ±5120 every other
    // value is too large or too small.
    ModelReading Complete(std::int64_t exponent)
    {
        const std::int64_t k = exponent - static_cast<std::int64_t>(decimalPlaces_);
        long double value = value_;
        if (value == 0 || k <= -5120) {
            value = 0.0L;
        } else if (k >= 5120) {
            return Overflow();
        } else {
            const int magnitude = static_cast<int>(k < 0 ? -k : k);
            // 10^magnitude = 10^a * 10^(32 b) * 10^(512 c); entry 0 of each table is 1, skipped.
            const int indices[] = {magnitude % 32, (magnitude / 32) % 16, magnitude / 512};
            const long double* const tables[] = {kExpectedSmall, kExpectedMedium, kExpectedLarge};
            for (int t = 0; t < 3; ++t) {
                if (indices[t] == 0)
                    continue;
                const long double factor = tables[t][indices[t]];
                value = k > 0 ? value * factor : value / factor;
                if (std::isinf(value))
                    return Overflow();
            }
        }
        return {false, negative_ ? -value : value, 0};
    }

    std::string_view text_;
    std::size_t i_ = 0;
    bool negative_ = false;
    long double value_ = 0.0L;
    std::size_t decimalPlaces_ = 0;
};

} // namespace

ModelReading ModelReadNumber(std::string_view text) { return Reader(text).Read(); }

} // namespace rendite::fuzz
