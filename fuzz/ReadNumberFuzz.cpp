// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// ReadNumber on any bytes: it ends with a reading or with EOverflow, never
// with a not-a-number, and its value, sign of zero and stop position are
// those of a model written from the reading rules, bit for bit.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "NumberModel.h"
#include "extended/FloatEnvironment.h"
#include "numtext/ReadNumber.h"

using namespace rendite;
using namespace rendite::fuzz;

// Puts the x87 into the program's floating-point environment once, before any input, so the model
// and ReadNumber both run under it.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    ResetFloatEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The model runs outside the try, so only exceptions from ReadNumber reach the handler below.
    const ModelReading model = ModelReadNumber(text);
    // At most 200 bytes of the input are shown, escaped, with "..." marking a cut.
    const std::string shown = "ReadNumber('" + Escape(text.substr(0, 200)) + (size > 200 ? "...'" : "'") + ")";

    try {
        const NumberReading reading = ReadNumber(text);
        // The unit's state is checked before any other property, so a leftover register or changed
        // control word is reported first.
        CheckFloatUnit(shown.c_str());
        if (std::isnan(reading.Value))
            Fail(shown + " gave a not-a-number");
        if (model.Overflows)
            Fail(shown + Format(" gave %La, stop %zu; it must raise EOverflow", reading.Value, reading.StopPosition));
        // Stop positions run from 0 (the whole text was a number) to size + 1 (the text ended
        // early).
        if (reading.StopPosition > size + 1)
            Fail(shown + Format(" stopped at %zu, beyond the text's end + 1", reading.StopPosition));
        // A partial reading carries only the accumulated digits, unscaled and unsigned; for
        // example, "-12x" gives 12 with stop 4.
        if (reading.StopPosition != 0 && !(reading.Value >= 0 && std::isfinite(reading.Value) &&
                                           !std::signbit(reading.Value) && reading.Value == std::floor(reading.Value)))
            Fail(shown + Format(" stopped early with %La, which is no whole non-negative number", reading.Value));
        // Comparing bits also checks the sign of zero, so "-0" must give -0.
        if (reading.StopPosition != model.StopPosition || !SameBits(reading.Value, model.Value))
            Fail(shown + Format(" gave %La, stop %zu; the rules give %La, stop %zu", reading.Value, reading.StopPosition,
                                model.Value, model.StopPosition));
    } catch (const Exception& error) {
        // The unit must be left clean after an exception as well.
        CheckFloatUnit(shown.c_str());
        if (std::string_view(error.ClassName()) != "EOverflow")
            Fail(shown + " raised " + error.ClassName() + "; only EOverflow may leave it");
        // EOverflow is right only where the model's rules also overflow.
        if (!model.Overflows)
            Fail(shown + Format(" raised EOverflow; the rules give %La, stop %zu", model.Value, model.StopPosition));
    }
    return 0;
}
