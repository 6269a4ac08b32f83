// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// One click of the calculation command, compiled twice: against the core of
// the build (TWIN_CLICK=twin::X87Click) and against rendite-core-soft-twin
// (TWIN_CLICK=twin::SoftClick), where `rendite` names the core on the
// integer-code arithmetic.

#include "SoftTwin.h"
#include "command/CalculationCommand.h"
#include "extended/Exception.h"
#include "extended/FloatEnvironment.h"

twin::Click TWIN_CLICK(std::string_view rate, std::string_view years, std::string_view price)
{
    rendite::ResetFloatEnvironment();
    rendite::BondInputs inputs;
    twin::Click click{std::string(rendite::kInitialCaption), "ok"};
    try {
        click.caption = rendite::RunCalculation(inputs, rate, years, price).Caption;
    } catch (const rendite::Exception& error) {
        click.outcome = std::string(error.ClassName()) + ": " + error.what();
    }
    click.rate = inputs.Rate;
    click.years = inputs.Years;
    click.price = inputs.Price;
    return click;
}
