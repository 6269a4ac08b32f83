// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "solver/QuantLibYield.h"

#include <ql/instruments/bonds/fixedratebond.hpp>
#include <ql/settings.hpp>
#include <ql/time/calendars/nullcalendar.hpp>
#include <ql/time/daycounters/thirty360.hpp>
#include <ql/time/schedule.hpp>

namespace rendite::bench {

namespace {

using namespace QuantLib;

// Every bond is issued, settled and valued on this day.
Date Today()
{
    // Also sets QuantLib's global evaluation date, so every yield is taken as of this day.
    const Date today(15, June, 2020);
    Settings::instance().evaluationDate() = today;
    return today;
}

} // namespace

struct QuantLibBond::Impl {
    // The schedule runs from today to Years later, truncated to whole years, with
    // backward-generated, unadjusted annual dates on a calendar without holidays.
    explicit Impl(const Bond& bond)
        : Today_(Today()),
          Schedule_(Today_, Today_ + Period(static_cast<Integer>(bond.Years), Years), Period(Annual), NullCalendar(),
                    Unadjusted, Unadjusted, DateGeneration::Backward, false),
          Bond_(0, 100.0, Schedule_, {bond.Rate / 100}, Thirty360(Thirty360::BondBasis), Unadjusted, 100.0, Today_)
    {
    }

    // Declared first, so it is initialized first: Today() has set the evaluation date before the
    // schedule and the bond are built from it.
    Date Today_;
    Schedule Schedule_;
    FixedRateBond Bond_;
};

QuantLibBond::QuantLibBond(const Bond& bond) : impl_(std::make_unique<Impl>(bond)), price_(bond.Price) {}
QuantLibBond::~QuantLibBond() = default;
QuantLibBond::QuantLibBond(QuantLibBond&&) noexcept = default;

double QuantLibBond::Yield() const
{
    // With zero settlement days and the issue date as today, no coupon has accrued, so the quoted
    // price is the whole price.
    return impl_->Bond_.yield(price_, Thirty360(Thirty360::BondBasis), Compounded, Annual);
}

std::vector<QuantLibBond> QuantLibBonds(const std::vector<Bond>& bonds)
{
    std::vector<QuantLibBond> result;
    // Reserves the full count, so the emplace_back calls never reallocate.
    result.reserve(bonds.size());
    for (const Bond& bond : bonds)
        result.emplace_back(bond);
    return result;
}

} // namespace rendite::bench
