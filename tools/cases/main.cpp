// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// rendite-cases MODE < cases > results
// Runs the calculation logic without a window on cases from standard input:
// one case a line, one result line a case, in the same order (the usage
// below lists the modes). Texts on both sides take the case format's
// escapes (CaseText.h). Exit status 0 when every line was a well-formed
// case (an error of the code under test is a result, not a failure); 2 after
// a malformed line, which gets a message naming its line number and no
// result line, or for an unknown mode.

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "CaseModes.h"
#include "CaseText.h"
#include "extended/FloatEnvironment.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: rendite-cases MODE < cases > results\n"
    "  click  the \"Berechnen\" command, on one window state for the whole input\n"
    "         (caption \"Rendite\", Rate, Years and Price 0 at the start):\n"
    "         rate TAB term TAB price (field texts)\n"
    "         -> caption TAB outcome TAB Rate TAB Years TAB Price (%a)\n"
    "  read   ReadNumber: text -> value (%La) TAB stop position\n"
    "  fixed  FixedText: value (C hex float, inf, -inf or nan) TAB width TAB decimals\n"
    "         -> text\n"
    "  yield  BondYield: rate TAB term TAB price (C float literals) -> yield (%a)\n"
    "  ext    one checked operation of the extended arithmetic: op TAB a [TAB b],\n"
    "         op add sub mul div lt le load store roundint scale ln exp2m1;\n"
    "         extended values as 20 hex digits (sign and exponent, significand),\n"
    "         doubles (load's operand, store's result) as 16 -> result, or 0/1\n"
    "The outcome is \"ok\", or the error that left the command as \"Class: message\";\n"
    "read and yield print an error in their result's place the same way.\n"
    "Texts take the escapes \\\\ \\t \\n \\r \\xHH. A malformed line is reported on\n"
    "standard error and gets no result line; the exit status is then 2.\n";

std::unique_ptr<rendite::cases::CaseMode> MakeMode(std::string_view name)
{
    using namespace rendite::cases;
    if (name == "click")
        return std::make_unique<ClickMode>();
    if (name == "read")
        return std::make_unique<ReadMode>();
    if (name == "fixed")
        return std::make_unique<FixedMode>();
    if (name == "yield")
        return std::make_unique<YieldMode>();
    if (name == "ext")
        return std::make_unique<ExtMode>();
    return nullptr;
}

} // namespace

int main(int argc, char** argv)
{
#ifdef _WIN32
    // Bytes in, bytes out: text mode would turn each line feed into CR LF.
    for (std::FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
#endif
    const auto mode = argc == 2 ? MakeMode(argv[1]) : nullptr;
    if (!mode) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    rendite::ResetFloatEnvironment();
    std::ios::sync_with_stdio(false);

    int status = 0;
    std::string line;
    for (long number = 1; std::getline(std::cin, line); ++number) {
        const auto result = mode->Run(rendite::cases::SplitFields(line));
        if (!result) {
            std::cerr << "rendite-cases: line " << number << ": malformed case\n";
            status = 2;
            continue;
        }
        std::cout << *result << '\n';
    }
    return status;
}
