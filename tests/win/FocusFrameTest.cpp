// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// The keyboard focus on "Berechnen" is plain to see under Wine (or
// Windows): the pixels that mark it differ from the unfocused button by a
// contrast of at least 3:1 and go round the button, as on Qt.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../Contrast.h"
#include "Driver.h"

namespace {

using wintest::Driver;

contrast::Rgb ToRgb(COLORREF pixel) // 0x00RRGGBB, as GrabScreen gives it
{
    return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
            static_cast<int>(pixel & 0xFF)};
}

RECT OnScreen(HWND control)
{
    RECT bounds;
    GetWindowRect(control, &bounds);
    return bounds;
}

TEST(FocusFrameTest, FocusIsVisible)
{
    const Driver program(wintest::ProgramBeside(L"rendite.exe"));
    const HWND button = program.Control(L"Button1");
    const HWND before = program.Control(L"Edit3");
    for (int presses = 0; presses < 4 && program.Focus() != before; ++presses)
        program.Tab();
    ASSERT_EQ(program.Focus(), before);
    const RECT bounds = OnScreen(button);
    const std::vector<COLORREF> unfocused = Driver::GrabScreen(bounds);
    program.Tab();
    ASSERT_EQ(program.Focus(), button);
    // Painted: the button's pixels change once it shows the focus.
    std::vector<COLORREF> focused;
    wintest::WaitFor([&] { return (focused = Driver::GrabScreen(bounds)) != unfocused; });
    program.SaveScreenshot(wintest::ProgramBeside(L"..\\tests\\rendite-form-wine-focus.png"));

    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    int pixels = 0;
    RECT extent{width, height, -1, -1};
    double weakest = 21;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto index = static_cast<std::size_t>(y * width + x);
            const double ratio = contrast::Ratio(ToRgb(unfocused[index]), ToRgb(focused[index]));
            if (ratio < 3.0)
                continue;
            ++pixels;
            weakest = std::min(weakest, ratio);
            extent = {std::min(extent.left, LONG{x}), std::min(extent.top, LONG{y}), std::max(extent.right, LONG{x}),
                      std::max(extent.bottom, LONG{y})};
        }
    }
    const int extentWidth = extent.right - extent.left + 1;
    const int extentHeight = extent.bottom - extent.top + 1;
    std::printf("focus: %d pixels at 3:1 or more (weakest %.1f:1), spanning %dx%d of %dx%d\n", pixels, weakest,
                extentWidth, extentHeight, width, height);
    // Round the caption, close to the border, as a line dotted at least.
    EXPECT_GE(extentWidth, width * 3 / 4);
    EXPECT_GE(extentHeight, height / 2);
    EXPECT_GE(pixels * 5, 2 * 2 * (extentWidth + extentHeight));
}

} // namespace
