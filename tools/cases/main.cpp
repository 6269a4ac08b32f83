// rendite-cases MODE < cases > results
// Runs the calculation logic without a window, one case a line.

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
    "  click   rate TAB term TAB price       -> caption TAB outcome TAB Rate TAB Years TAB Price\n"
    "  read    text                          -> value (%La) TAB stop position\n"
    "  fixed   value TAB width TAB decimals  -> text\n"
    "  yield   rate TAB term TAB price       -> yield (%a)\n"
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
