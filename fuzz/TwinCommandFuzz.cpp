// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The calculation command on any three field texts (split at the input's
// first two NUL bytes), on the x87 and on the integer-code arithmetic:
// caption, outcome and the three stored variables must be the same bit for
// bit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "CaseText.h"
#include "FuzzCheck.h"
#include "SoftTwin.h"

using namespace rendite;
using namespace rendite::fuzz;
using rendite::cases::Escape;

namespace {

std::string Shown(const twin::Click& click)
{
    return "'" + click.caption + "', " + click.outcome + ", " + Bits(click.rate) + " " + Bits(click.years) + " " +
           Bits(click.price);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string_view fields[3];
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = i < 2 ? bytes.find('\0') : std::string_view::npos;
        fields[i] = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    const twin::Click x87 = twin::X87Click(fields[0], fields[1], fields[2]);
    const twin::Click soft = twin::SoftClick(fields[0], fields[1], fields[2]);
    if (x87.caption != soft.caption || x87.outcome != soft.outcome || !SameBits(x87.rate, soft.rate) ||
        !SameBits(x87.years, soft.years) || !SameBits(x87.price, soft.price))
        Fail("click '" + Escape(fields[0].substr(0, 100)) + "', '" + Escape(fields[1].substr(0, 100)) + "', '" +
             Escape(fields[2].substr(0, 100)) + "': x87 " + Shown(x87) + "; integer code " + Shown(soft));
    return 0;
}
