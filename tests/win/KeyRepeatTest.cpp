// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Holding a key on "Berechnen" under Windows' own key repeat (repeated key
// downs with the previous-state flag, then one key up): one press is one
// command. The repeats neither run the command again nor close the error
// box (MessageBoxW) that the first press opened.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Driver.h"

namespace {

using wintest::Driver;

// The error box of `form`'s program, or nullptr.
HWND ErrorBox(HWND form)
{
    struct Find {
        HWND Form;
        HWND Box = nullptr;
    } find{form};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* self = reinterpret_cast<Find*>(context);
            wchar_t name[16] = {};
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770" && GetWindow(window, GW_OWNER) == self->Form &&
                IsWindowVisible(window)) {
                self->Box = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.Box;
}

void SendKey(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    SendInput(1, &input, sizeof input);
}

struct HeldKey {
    const char* Name;
    WORD Key;
};

class KeyRepeatTest : public ::testing::TestWithParam<HeldKey> {
protected:
    static void SetUpTestSuite() { program_ = new Driver(wintest::ProgramBeside(L"rendite.exe")); }
    static void TearDownTestSuite()
    {
        delete program_;
        program_ = nullptr;
    }

    static Driver* program_;
};

Driver* KeyRepeatTest::program_ = nullptr;

TEST_P(KeyRepeatTest, HeldKeyRunsTheCommandOnce)
{
    Driver& program = *program_;
    program.Activate();
    // A negative price: every run of the command opens the error box.
    const std::pair<const wchar_t*, const wchar_t*> fields[] = {{L"Edit1", L"0"}, {L"Edit2", L"1"}, {L"Edit3", L"-10"}};
    for (const auto& [name, text] : fields)
        SetWindowTextW(program.Control(name), text);
    const HWND button = program.Control(L"Button1");
    for (int presses = 0; presses < 4 && program.Focus() != button; ++presses)
        program.Tab();
    ASSERT_EQ(program.Focus(), button);

    // Held for about a second: the key down, 25 repeats 40 ms apart (the
    // keyboard's usual rate: the pauses make the input, they wait for
    // nothing), the key up. Each box that appears is counted.
    const WORD key = GetParam().Key;
    int boxes = 0;
    HWND seen = nullptr;
    const auto look = [&] {
        const HWND box = ErrorBox(program.Form());
        if (box != nullptr && box != seen)
            ++boxes;
        seen = box;
    };
    SendKey(key, false);
    for (int repeat = 0; repeat < 25; ++repeat) {
        Sleep(40);
        look();
        SendKey(key, false);
    }
    Sleep(40);
    look();
    const bool openBeforeRelease = seen != nullptr;
    SendKey(key, true);
    program.Settle();
    // The one box the press opened: there by now, or once the program has
    // caught up with the input.
    wintest::WaitFor([&] { return ErrorBox(program.Form()) != nullptr; });
    look();
    const HWND box = ErrorBox(program.Form());
    EXPECT_EQ(boxes, 1);
    EXPECT_TRUE(openBeforeRelease || key == VK_SPACE) << "the repeats closed the box the press opened";
    EXPECT_NE(box, nullptr) << "no box open after the release";
    if (box != nullptr) {
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(wintest::WaitFor([box] { return !IsWindow(box); })) << "the box did not close";
    }
    program.Settle();
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyRepeatTest,
                         ::testing::Values(HeldKey{"Enter", VK_RETURN}, HeldKey{"Space", VK_SPACE}),
                         [](const auto& row) { return std::string(row.param.Name); });

} // namespace
