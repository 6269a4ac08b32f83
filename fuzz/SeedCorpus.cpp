// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Builds the fuzz targets' seed corpora from case files.
//
// Usage: rendite-fuzz-seeds OUTDIR CASEFILE...
//
// Every case line ("< " followed by the escaped input) of a file named
// MODE-*.cases becomes a seed of the targets that take that kind of input,
// written to OUTDIR/TARGET/ under a name made from its content:
//   click  the three texts → command and twin-command (joined by NUL), each
//          text → read-number
//   read   the text → read-number, and as a rate field → command
//   ext    operation and operands → arithmetic (1 + 10 + 10 bytes)
//   fixed  value, width, decimals → fixed-text (10 + 2 + 2 bytes)
//   yield  three doubles → bond-yield (24 bytes)

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "CaseText.h"
#include "HexFloat.h"

namespace {

namespace fs = std::filesystem;
using rendite::cases::SplitFields;
using rendite::cases::Unescape;

fs::path gOut;
int gWritten = 0;

void Write(const char* target, const std::string& bytes)
{
    std::uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    char name[32];
    std::snprintf(name, sizeof name, "case-%016llx", static_cast<unsigned long long>(hash));
    const fs::path directory = gOut / target;
    fs::create_directories(directory);
    std::ofstream(directory / name, std::ios::binary) << bytes;
    ++gWritten;
}

template <class T>
std::string BytesOf(const T& value, std::size_t count = sizeof(T))
{
    return std::string(reinterpret_cast<const char*>(&value), count);
}

// The case's input fields, unescaped; empty when a field is malformed.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    for (const std::string_view field : SplitFields(line)) {
        const auto text = Unescape(field);
        if (!text)
            return {};
        fields.push_back(*text);
    }
    return fields;
}

void AddCase(const std::string& mode, const std::vector<std::string>& f)
{
    if (mode == "click" && f.size() == 3) {
        Write("command", f[0] + '\0' + f[1] + '\0' + f[2]);
        Write("twin-command", f[0] + '\0' + f[1] + '\0' + f[2]);
        for (const std::string& text : f)
            Write("read-number", text);
    } else if (mode == "read" && f.size() == 1) {
        Write("read-number", f[0]);
        Write("command", f[0] + '\0' + "10" + '\0' + "95");
    } else if (mode == "fixed" && f.size() == 3) {
        const long double value = std::strtold(f[0].c_str(), nullptr);
        const auto width = static_cast<std::int16_t>(std::atoi(f[1].c_str()));
        const auto decimals = static_cast<std::uint16_t>(std::atoi(f[2].c_str()));
        Write("fixed-text", BytesOf(value, 10) + BytesOf(width) + BytesOf(decimals));
    } else if (mode == "ext" && f.size() >= 2) {
        // The operation's index in the arithmetic target's list.
        const char* const names[] = {"add", "sub", "mul", "div", "lt", "le", "load", "store", "roundint", "scale",
                                     "ln", "exp2m1"};
        std::uint8_t op = 0;
        while (op < 12 && f[0] != names[op])
            ++op;
        std::string bytes = BytesOf(op);
        for (std::size_t i = 1; i < f.size(); ++i) {
            if (const auto value = rendite::cases::ReadExtendedBits(f[i]))
                bytes += BytesOf(value->significand) + BytesOf(value->signExponent);
            else if (const auto d = rendite::cases::ReadDoubleBits(f[i]))
                bytes += BytesOf(*d);
        }
        Write("arithmetic", bytes);
    } else if (mode == "yield" && f.size() == 3) {
        std::string bytes;
        for (const std::string& text : f)
            bytes += BytesOf(std::strtod(text.c_str(), nullptr));
        Write("bond-yield", bytes);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: rendite-fuzz-seeds OUTDIR CASEFILE...\n");
        return 2;
    }
    gOut = argv[1];
    for (const char* target : {"read-number", "fixed-text", "command", "bond-yield", "arithmetic", "twin-command"})
        fs::create_directories(gOut / target);
    for (int i = 2; i < argc; ++i) {
        const fs::path file = argv[i];
        std::string mode = file.stem().string();
        mode = mode.substr(0, mode.find('-'));
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line))
            if (line.rfind("< ", 0) == 0)
                AddCase(mode, Fields(line.substr(2)));
    }
    std::printf("%d seeds from %d case files in %s\n", gWritten, argc - 2, gOut.c_str());
    return 0;
}
