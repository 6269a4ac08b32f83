// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// Each caption the command shows is told to screen readers under Wine (or
// Windows), wherever the focus is: the result label raises a name change
// and a live-region change, seen here through a WinEvent hook as a screen
// reader sees them, and at each the label already reads the new caption.
// The same caption twice is told twice: the command ran again.

#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <ostream>
#include <string>
#include <vector>

#include "Driver.h"
#include "WindowCases.h"
#include "vcl/win32/WideText.h"

namespace {

using wintest::Driver;

// One event for the result label, and its text when the event came.
struct Heard {
    DWORD Event;
    std::wstring Text;
    auto operator<=>(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out)
{
    *out << (heard.Event == EVENT_OBJECT_NAMECHANGE          ? "name change"
             : heard.Event == EVENT_OBJECT_LIVEREGIONCHANGED ? "live-region change"
                                                             : "event " + std::to_string(heard.Event))
         << " reading \"" << win32::Utf8(heard.Text) << '"';
}

HWND gLabel = nullptr;
std::vector<Heard> gHeard;

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != gLabel || object != OBJID_CLIENT || child != CHILDID_SELF)
        return;
    if (event == EVENT_OBJECT_NAMECHANGE || event == EVENT_OBJECT_LIVEREGIONCHANGED)
        gHeard.push_back({event, Driver::Text(window)});
}

// Out-of-context events come through this thread's message queue: handles
// what is in it.
void Pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// Handles the queue until `count` events were heard, for ten seconds at most.
void HearAtLeast(std::size_t count)
{
    const ULONGLONG start = GetTickCount64();
    while (gHeard.size() < count && GetTickCount64() - start < 10000) {
        Pump();
        if (gHeard.size() < count)
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
    }
}

struct Row {
    std::string Name;
    std::wstring Rate, Years, Price, Caption;
};

void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.Name;
}

// `heard` in one order: a screen reader takes the two events of a change
// in either (Wine hands them on last first).
std::vector<Heard> Sorted(std::vector<Heard> heard)
{
    std::sort(heard.begin(), heard.end());
    return heard;
}

std::vector<Row> Rows()
{
    std::vector<Row> rows;
    for (const windowcases::FieldRow& row : windowcases::Results())
        rows.push_back({row.Name, win32::Wide(row.Rate), win32::Wide(row.Years), win32::Wide(row.Price),
                        win32::Wide(row.Expected)});
    for (const windowcases::FieldRow& row : windowcases::InvalidInputs())
        rows.push_back({row.Name, win32::Wide(row.Rate), win32::Wide(row.Years), win32::Wide(row.Price),
                        L"Eingabe ung\u00fcltig!"});
    return rows;
}

class AnnouncementTest : public ::testing::TestWithParam<Row> {
protected:
    static void SetUpTestSuite()
    {
        program_ = new Driver(wintest::ProgramBeside(L"rendite.exe"));
        gLabel = program_->Control(L"Label4");
        DWORD process = 0;
        GetWindowThreadProcessId(program_->Form(), &process);
        hook_ = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_LIVEREGIONCHANGED, nullptr, &OnEvent, process,
                                0, WINEVENT_OUTOFCONTEXT);
    }

    static void TearDownTestSuite()
    {
        if (hook_ != nullptr)
            UnhookWinEvent(hook_);
        delete program_;
        program_ = nullptr;
        gLabel = nullptr;
    }

    void TabTo(const wchar_t* name) const
    {
        const HWND control = program_->Control(name);
        for (int presses = 0; presses < 4 && program_->Focus() != control; ++presses)
            program_->Key(VK_TAB);
        ASSERT_EQ(program_->Focus(), control);
    }

    static Driver* program_;
    static HWINEVENTHOOK hook_;
};

Driver* AnnouncementTest::program_ = nullptr;
HWINEVENTHOOK AnnouncementTest::hook_ = nullptr;

TEST_P(AnnouncementTest, EachCaptionIsTold)
{
    ASSERT_NE(hook_, nullptr);
    const Row& row = GetParam();
    const std::pair<const wchar_t*, const std::wstring*> fields[] = {
        {L"Edit1", &row.Rate}, {L"Edit2", &row.Years}, {L"Edit3", &row.Price}};
    for (const auto& [name, text] : fields) {
        TabTo(name);
        program_->Key(VK_DELETE); // the whole text is selected
        program_->Type(*text);
    }
    Pump();
    gHeard.clear(); // typing tells nothing of its own; the presses below do
    std::vector<Heard> expected;
    for (const WORD key : {VK_SPACE, VK_RETURN}) {
        TabTo(L"Button1");
        program_->Key(key);
        expected.push_back({EVENT_OBJECT_NAMECHANGE, row.Caption});
        expected.push_back({EVENT_OBJECT_LIVEREGIONCHANGED, row.Caption});
        HearAtLeast(expected.size());
        EXPECT_EQ(Sorted(gHeard), Sorted(expected)) << (key == VK_SPACE ? "after Space" : "after Space and Enter");
    }
    // Nothing more, once the program has handled all it was sent.
    TabTo(L"Edit1");
    Pump();
    EXPECT_EQ(Sorted(gHeard), Sorted(expected));
}

INSTANTIATE_TEST_SUITE_P(Captions, AnnouncementTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& row) { return row.param.Name; });

} // namespace
