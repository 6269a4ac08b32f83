// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "command/CalculationCommand.h"

namespace rendite::cases {

// One mode of the case runner: turns the fields of one input line into its
// result line, or nothing when the line is malformed.
class CaseMode {
public:
    virtual ~CaseMode() = default;
    virtual std::optional<std::string> Run(const std::vector<std::string_view>& fields) = 0;
};

// The calculation command on one window state kept across lines.
class ClickMode final : public CaseMode {
public:
    std::optional<std::string> Run(const std::vector<std::string_view>& fields) override;

private:
    std::string caption_{kInitialCaption};
    BondInputs inputs_;
};

class ReadMode final : public CaseMode {
public:
    std::optional<std::string> Run(const std::vector<std::string_view>& fields) override;
};

class FixedMode final : public CaseMode {
public:
    std::optional<std::string> Run(const std::vector<std::string_view>& fields) override;
};

class YieldMode final : public CaseMode {
public:
    std::optional<std::string> Run(const std::vector<std::string_view>& fields) override;
};

// One operation of the extended arithmetic, checked, on operands given as bits.
class ExtMode final : public CaseMode {
public:
    std::optional<std::string> Run(const std::vector<std::string_view>& fields) override;
};

} // namespace rendite::cases
