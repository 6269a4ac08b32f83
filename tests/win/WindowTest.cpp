// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

// rendite.exe under Wine (or Windows), driven from outside through its
// window's messages and real input: the stored layout after scaling, the
// captions, the keyboard, the command's outcomes and the error box. The
// tables are the window cases every toolkit's tests read (tests/window/).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Driver.h"
#include "WindowCases.h"
#include "vcl/win32/WideText.h"

namespace {

using wintest::Driver;
using wintest::Eventually;

Driver* gProgram = nullptr;
// The screenshot's file name, in the tests' folder of the build.
std::wstring gScreenshot = L"rendite-form-wine.png";

using windowcases::kStoredTextHeight;
using windowcases::StoredControl;
constexpr COLORREF kAqua = RGB(0x00, 0xFF, 0xFF);

// The layout as designed, pinned in the window cases' layout table.
const std::vector<StoredControl>& StoredControls()
{
    static const std::vector<StoredControl> controls = windowcases::StoredControls();
    return controls;
}

std::wstring Wide(const std::string& utf8)
{
    return win32::Wide(utf8);
}

// The scale of the form's layout, as a fraction: the text height over the
// stored one, or more where a stored caption needs more room in the font
// used (a button's caption two pixels clear of its border on either side).
std::pair<int, int> Ratio()
{
    static const std::pair<int, int> ratio = [] {
        std::pair<int, int> scale{wintest::FormTextHeight(), kStoredTextHeight};
        for (const StoredControl& control : StoredControls()) {
            if (control.Class == "TEdit")
                continue;
            const std::wstring caption = control.Caption ? Wide(*control.Caption)
                                                         : Driver::Text(gProgram->Control(Wide(control.Name).c_str()));
            const int needed =
                wintest::CaptionSize(caption, control.Bold).cx + (control.Class == "TButton" ? 2 * 2 : 0);
            const int room = windowcases::CaptionRoom(control);
            if (needed * scale.second > scale.first * room)
                scale = {needed, room};
        }
        return scale;
    }();
    return ratio;
}

int Scaled(int value)
{
    return MulDiv(value, Ratio().first, Ratio().second);
}

// A label's width for `caption`: the caption's, and for a selectable label
// (a read-only edit) room for the caret after it, so that it does not scroll.
int LabelWidth(const StoredControl& label, const std::wstring& caption)
{
    return wintest::CaptionSize(caption, label.Bold).cx + (label.Selectable ? GetSystemMetrics(SM_CXBORDER) : 0);
}

const StoredControl& Stored(const char* name)
{
    for (const StoredControl& control : StoredControls())
        if (control.Name == name)
            return control;
    throw std::runtime_error(std::string("no stored control ") + name);
}

class WindowTest : public ::testing::Test {
protected:
    Driver& program = *gProgram;

    HWND C(const wchar_t* name) const { return program.Control(name); }
    HWND C(const StoredControl& control) const { return program.Control(Wide(control.Name).c_str()); }

    void SetUp() override
    {
        program.Activate();
        for (const wchar_t* edit : {L"Edit1", L"Edit2", L"Edit3"})
            SetWindowTextW(C(edit), L"");
        // The caption a command that did not run leaves (its size stays).
        SetWindowTextW(C(L"Label4"), L"Rendite");
        TabTo(C(L"Edit1"));
    }

    // Tab until `control` has the focus (at most once round).
    void TabTo(HWND control) const
    {
        for (int presses = 0; presses < 4 && program.Focus() != control; ++presses)
            program.Tab();
        ASSERT_EQ(program.Focus(), control) << win32::Utf8(Driver::NameOf(program.Focus()));
    }

    // Types the three fields as a user would: Tab to each, type.
    void TypeFields(const std::wstring& rate, const std::wstring& years, const std::wstring& price) const
    {
        const std::pair<const wchar_t*, const std::wstring*> fields[] = {
            {L"Edit1", &rate}, {L"Edit2", &years}, {L"Edit3", &price}};
        for (const auto& [name, text] : fields) {
            TabTo(C(name));
            program.Key(VK_DELETE); // the whole text is selected
            ASSERT_EQ(Eventually([&] { return Driver::Text(C(name)); }, std::wstring()), L"");
            program.Type(*text);
            ASSERT_EQ(Driver::Text(C(name)), *text);
        }
    }

    std::wstring Result() const { return Driver::Text(C(L"Label4")); }
    // The result once it reads `expected` (or what it reads after a while).
    std::wstring ResultOnce(const std::wstring& expected) const
    {
        return Eventually([this] { return Result(); }, expected);
    }
    // The focused control's name once it is `name`.
    std::wstring FocusOnce(const std::wstring& name) const
    {
        return Eventually([this] { return Driver::NameOf(program.Focus()); }, name);
    }
    std::pair<DWORD, DWORD> SelectionOnce(HWND edit, std::pair<DWORD, DWORD> expected) const
    {
        return Eventually([edit] { return Driver::Selection(edit); }, expected);
    }
};

TEST_F(WindowTest, FormAsStored)
{
    const HWND form = program.Form();
    const StoredControl stored = windowcases::StoredForm();
    EXPECT_EQ(Driver::Text(form), Wide(*stored.Caption));
    RECT outer;
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, stored.Left);
    EXPECT_EQ(outer.top, stored.Top);
    // The stored outer size less the stored system's frame (8 wide, 27
    // high) is the client area, scaled.
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, Scaled(stored.Width - 8));
    EXPECT_EQ(client.bottom, Scaled(stored.Height - 27));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    for (const LONG part : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION})
        EXPECT_EQ(style & part, part) << std::hex << part;
}

class StoredLayoutTest : public WindowTest, public ::testing::WithParamInterface<StoredControl> {};

TEST_P(StoredLayoutTest, ScaledByTheTextHeight)
{
    const StoredControl& stored = GetParam();
    const RECT bounds = program.Bounds(C(stored));
    // Positions scale with the text height; labels take their size from
    // their caption, the other controls scale theirs, edge by edge.
    EXPECT_EQ(bounds.left, Scaled(stored.Left));
    EXPECT_EQ(bounds.top, Scaled(stored.Top));
    if (stored.Class != "TLabel") {
        EXPECT_EQ(bounds.right, Scaled(stored.Left + stored.Width));
        EXPECT_EQ(bounds.bottom, Scaled(stored.Top + stored.Height));
    }
    if (stored.Caption) {
        EXPECT_EQ(Driver::Text(C(stored)), Wide(*stored.Caption));
    }
}

TEST_P(StoredLayoutTest, FontIsTheStoredOne)
{
    // A label is exactly as large as its caption in the form's font, bold
    // where stored; the button's caption fits it with two pixels to spare.
    const StoredControl& stored = GetParam();
    const HWND control = C(stored);
    const RECT bounds = program.Bounds(control);
    const SIZE size = wintest::CaptionSize(Driver::Text(control), stored.Bold);
    if (stored.Class == "TLabel") {
        EXPECT_EQ(bounds.right - bounds.left, LabelWidth(stored, Driver::Text(control)));
        EXPECT_EQ(bounds.bottom - bounds.top, size.cy);
        EXPECT_NE(size.cx, wintest::CaptionSize(Driver::Text(control), !stored.Bold).cx);
    } else if (stored.Bold) {
        EXPECT_LE(size.cx, bounds.right - bounds.left - 2 * 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, StoredLayoutTest, ::testing::ValuesIn(StoredControls()),
                         [](const auto& testParam) { return testParam.param.Name; });

TEST_F(WindowTest, NoControlOverlapsAnother)
{
    RECT client;
    GetClientRect(program.Form(), &client);
    for (const StoredControl& a : StoredControls()) {
        const RECT boundsA = program.Bounds(C(a));
        RECT inside;
        IntersectRect(&inside, &boundsA, &client);
        EXPECT_TRUE(EqualRect(&inside, &boundsA)) << a.Name << " right " << boundsA.right << " of " << client.right;
        for (const StoredControl& b : StoredControls()) {
            const RECT boundsB = program.Bounds(C(b));
            RECT both;
            if (&a != &b) {
                EXPECT_FALSE(IntersectRect(&both, &boundsA, &boundsB)) << a.Name << " " << b.Name;
            }
        }
    }
}

TEST_F(WindowTest, CaptionsAndControls)
{
    const std::wstring credit = Driver::Text(C(L"Label5"));
    EXPECT_EQ(credit.rfind(L"Written by ", 0), 0u) << win32::Utf8(credit);
    EXPECT_NE(credit.find(L"     "), std::wstring::npos) << win32::Utf8(credit);
    EXPECT_EQ(credit.find(L"      "), std::wstring::npos) << win32::Utf8(credit);
    // Not a default button, so Enter elsewhere does not press it.
    EXPECT_EQ(GetWindowLongW(C(L"Button1"), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    for (const wchar_t* edit : {L"Edit1", L"Edit2", L"Edit3"}) {
        EXPECT_NE(GetWindowLongW(C(edit), GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0) << "bordered";
        EXPECT_GE(static_cast<unsigned>(SendMessageW(C(edit), EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu) << "no limit";
    }
}

// The colours the window paints: cyan behind everything but the fields and
// the button, and the labels' text dark on it.
TEST_F(WindowTest, DarkTextOnCyan)
{
    const RECT client = program.ClientOnScreen();
    const int width = client.right - client.left;
    const std::vector<COLORREF> pixels = Driver::GrabScreen(client);
    // A DIB pixel is 0x00RRGGBB; as a COLORREF, red and blue trade places.
    const auto at = [&](int x, int y) {
        const COLORREF pixel = pixels[static_cast<std::size_t>(y * width + x)];
        return RGB(GetBValue(pixel), GetGValue(pixel), GetRValue(pixel));
    };
    EXPECT_EQ(at(2, 2), kAqua);
    for (const StoredControl& stored : StoredControls()) {
        if (stored.Class != "TLabel")
            continue;
        const RECT bounds = program.Bounds(C(stored));
        int dark = 0;
        int other = 0;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) {
                const COLORREF pixel = at(x, y);
                // A smoothed edge of dark text on cyan is a shade between
                // them: no red, as much green as blue.
                const bool shade = GetRValue(pixel) <= 32 && std::abs(GetGValue(pixel) - GetBValue(pixel)) <= 32;
                if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 64)
                    ++dark;
                else if (pixel != kAqua && !shade)
                    ++other;
            }
        EXPECT_GT(dark, 20) << stored.Name;
        // Only cyan, dark text and the shades of its smoothed edges.
        EXPECT_LT(other, dark) << stored.Name;
    }
}

// Each label draws its whole caption, from its left edge, as the form's font
// draws it, whatever face the system takes for the stored one: the text's
// ink on the screen spans the same columns as the caption drawn apart. The
// result label, a read-only edit, also for the captions a command leaves,
// and selecting it all does not scroll it.
TEST_F(WindowTest, LabelsShowTheirWholeCaption)
{
    const auto check = [this](const StoredControl& stored) {
        const HWND label = C(stored);
        RECT bounds;
        GetClientRect(label, &bounds);
        MapWindowPoints(label, nullptr, reinterpret_cast<POINT*>(&bounds), 2);
        program.Settle();
        const int width = bounds.right - bounds.left;
        const int height = bounds.bottom - bounds.top;
        const std::wstring caption = Driver::Text(label);
        const auto shown = wintest::InkColumns(Driver::GrabScreen(bounds), width);
        const int room = width + 8 * height; // past the label's edge, to see what it cut off
        const auto drawn =
            wintest::InkColumns(wintest::DrawnCaption(caption, stored.Bold, kAqua, room, height), room);
        EXPECT_EQ(shown, drawn) << stored.Name << " \"" << win32::Utf8(caption) << "\" is " << width << " px wide";
    };
    for (const StoredControl& stored : StoredControls())
        if (stored.Class == "TLabel")
            check(stored);
    const HWND result = C(L"Label4");
    for (const wchar_t* caption : {L"Rendite =  3.30%", L"Eingabe ung\u00fcltig!", L"Rendite = 300.00%"}) {
        SetWindowTextW(result, caption);
        check(Stored("Label4"));
        SendMessageW(result, EM_SETSEL, 0, -1);
        EXPECT_EQ(LOWORD(SendMessageW(result, EM_POSFROMCHAR, 0, 0)), 0) << "scrolled: " << win32::Utf8(caption);
        SendMessageW(result, EM_SETSEL, 0, 0);
    }
}

TEST_F(WindowTest, TabWalksTheFieldsAndTheButton)
{
    const wchar_t* expected[] = {L"Edit2", L"Edit3", L"Button1", L"Edit1"};
    for (const wchar_t* next : expected) {
        program.Tab();
        EXPECT_EQ(FocusOnce(next), next);
    }
}

TEST_F(WindowTest, ShiftTabWalksBack)
{
    const wchar_t* expected[] = {L"Button1", L"Edit3", L"Edit2", L"Edit1"};
    for (const wchar_t* next : expected) {
        program.Tab(true);
        EXPECT_EQ(FocusOnce(next), next);
    }
}

TEST_F(WindowTest, KeyboardFocusSelectsTheWholeText)
{
    TypeFields(L"5", L"10", L"95");
    // A partial selection left in Edit2 does not survive Tab.
    SendMessageW(C(L"Edit2"), EM_SETSEL, 0, 1);
    TabTo(C(L"Edit1"));
    const auto all = std::make_pair(DWORD{0}, DWORD{2});
    program.Tab();
    EXPECT_EQ(SelectionOnce(C(L"Edit2"), all), all);
    program.Tab();
    EXPECT_EQ(SelectionOnce(C(L"Edit3"), all), all);
    program.Tab(true);
    EXPECT_EQ(SelectionOnce(C(L"Edit2"), all), all);
}

TEST_F(WindowTest, MouseFocusDoesNotSelect)
{
    TypeFields(L"5", L"10", L"95");
    TabTo(C(L"Button1"));
    SendMessageW(C(L"Edit2"), EM_SETSEL, 0, 0);
    program.Click(C(L"Edit2"));
    EXPECT_EQ(FocusOnce(L"Edit2"), L"Edit2");
    const auto [start, end] = Driver::Selection(C(L"Edit2"));
    EXPECT_EQ(start, end);
}

TEST_F(WindowTest, EnterInAFieldDoesNothing)
{
    TypeFields(L"5", L"10", L"95");
    for (const bool keypad : {false, true}) {
        program.Key(VK_RETURN, {}, keypad);
        EXPECT_EQ(Result(), L"Rendite");
        EXPECT_EQ(program.Focus(), C(L"Edit3"));
        EXPECT_EQ(Driver::Text(C(L"Edit3")), L"95");
    }
}

struct ButtonKey {
    const char* Name;
    WORD Key;
    std::vector<WORD> Modifiers;
    bool Extended;
    bool Runs;
};

class ButtonKeyTest : public WindowTest, public ::testing::WithParamInterface<ButtonKey> {};

TEST_P(ButtonKeyTest, ClicksOnlyWithoutModifiers)
{
    const ButtonKey& key = GetParam();
    TypeFields(L"5", L"10", L"95");
    TabTo(C(L"Button1"));
    program.Key(key.Key, key.Modifiers, key.Extended);
    const std::wstring expected = key.Runs ? L"Rendite =  5.67%" : L"Rendite";
    EXPECT_EQ(ResultOnce(expected), expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeyTest,
    ::testing::Values(ButtonKey{"Space", VK_SPACE, {}, false, true}, ButtonKey{"Return", VK_RETURN, {}, false, true},
                      ButtonKey{"KeypadEnter", VK_RETURN, {}, true, true},
                      ButtonKey{"ShiftReturn", VK_RETURN, {VK_SHIFT}, false, false},
                      ButtonKey{"CtrlReturn", VK_RETURN, {VK_CONTROL}, false, false},
                      ButtonKey{"AltReturn", VK_RETURN, {VK_MENU}, false, false},
                      ButtonKey{"CtrlKeypadEnter", VK_RETURN, {VK_CONTROL}, true, false},
                      ButtonKey{"Letter", 'B', {}, false, false}),
    [](const auto& testParam) { return std::string(testParam.param.Name); });

TEST_F(WindowTest, MouseClickRunsTheCommand)
{
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
    EXPECT_EQ(ResultOnce(L"Rendite =  5.67%"), L"Rendite =  5.67%");
}

using windowcases::FieldRow;

std::string CaseName(const ::testing::TestParamInfo<FieldRow>& row)
{
    return row.param.Name;
}

class ResultTest : public WindowTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(ResultTest, ShownInLabel4SizedToIt)
{
    const FieldRow& row = GetParam();
    TypeFields(Wide(row.Rate), Wide(row.Years), Wide(row.Price));
    TabTo(C(L"Button1"));
    for (int run = 0; run < 2; ++run) {
        program.Key(VK_SPACE);
        EXPECT_EQ(ResultOnce(Wide(row.Expected)), Wide(row.Expected));
        const RECT bounds = program.Bounds(C(L"Label4"));
        EXPECT_EQ(bounds.right - bounds.left, LabelWidth(Stored("Label4"), Wide(row.Expected)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultTest, ::testing::ValuesIn(windowcases::Results()), CaseName);

TEST_F(WindowTest, LongResultWidensOnlyLabel4)
{
    std::vector<RECT> others;
    for (const StoredControl& control : StoredControls())
        if (control.Name != "Label4")
            others.push_back(program.Bounds(C(control)));
    const RECT before = program.Bounds(C(L"Label4"));

    // A coupon of 100 for one year at 50: 200 back for 50, a yield of 300 %.
    TypeFields(L"100", L"1", L"50");
    program.Click(C(L"Button1"));
    EXPECT_EQ(ResultOnce(L"Rendite = 300.00%"), L"Rendite = 300.00%");
    const RECT after = program.Bounds(C(L"Label4"));
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    std::size_t index = 0;
    for (const StoredControl& control : StoredControls())
        if (control.Name != "Label4") {
            const RECT now = program.Bounds(C(control));
            EXPECT_TRUE(EqualRect(&now, &others[index++])) << control.Name;
        }

    TypeFields(L"5", L"", L"95");
    program.Click(C(L"Button1"));
    EXPECT_EQ(ResultOnce(L"Eingabe fehlt!"), L"Eingabe fehlt!");
    const RECT shrunk = program.Bounds(C(L"Label4"));
    EXPECT_EQ(shrunk.right - shrunk.left, LabelWidth(Stored("Label4"), L"Eingabe fehlt!"));
}

// The result can be copied: all of it from its context menu, or what the
// mouse selected with Ctrl+C. It is no Tab stop (the Tab test walks past it).
TEST_F(WindowTest, ResultCanBeCopied)
{
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
    ASSERT_EQ(ResultOnce(L"Rendite =  5.67%"), L"Rendite =  5.67%");
    const HWND label = C(L"Label4");

    Driver::SetClipboardText(L"");
    ASSERT_TRUE(program.OpensContextMenu(label));
    program.Key('K'); // "&Kopieren"
    EXPECT_EQ(Eventually(&Driver::ClipboardText, std::wstring(L"Rendite =  5.67%")), L"Rendite =  5.67%");

    ASSERT_TRUE(program.OpensContextMenu(label));
    program.Key('A'); // "&Alles auswählen"
    EXPECT_EQ(FocusOnce(L"Label4"), L"Label4");
    EXPECT_EQ(SelectionOnce(label, {0, 16}), std::make_pair(DWORD{0}, DWORD{16}));

    SendMessageW(label, EM_SETSEL, 11, 15);
    program.Key('C', {VK_CONTROL});
    EXPECT_EQ(Eventually(&Driver::ClipboardText, std::wstring(L"5.67")), L"5.67");
    EXPECT_EQ(Result(), L"Rendite =  5.67%");
}

class InvalidInputTest : public WindowTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(InvalidInputTest, FocusesTheFieldWithItsTextSelected)
{
    const FieldRow& row = GetParam();
    TypeFields(Wide(row.Rate), Wide(row.Years), Wide(row.Price));
    TabTo(C(L"Button1"));
    program.Key(VK_RETURN);
    EXPECT_EQ(ResultOnce(L"Eingabe ung\u00fcltig!"), L"Eingabe ung\u00fcltig!");
    const HWND field = C(Wide(row.Expected).c_str());
    EXPECT_EQ(FocusOnce(Wide(row.Expected)), Wide(row.Expected));
    const auto all = std::make_pair(DWORD{0}, static_cast<DWORD>(Driver::Text(field).size()));
    EXPECT_EQ(SelectionOnce(field, all), all);
}

INSTANTIATE_TEST_SUITE_P(Fields, InvalidInputTest, ::testing::ValuesIn(windowcases::InvalidInputs()), CaseName);

// A field has no maximum length: pasted digits far beyond the edit control's
// default limit (32767) stay whole and overflow when they are read. Not the
// Qt test's megabyte: Wine's edit control lays out a single line anew on
// every change, in time that grows faster than its length.
constexpr int kPastedLength = RENDITE_PASTED_LENGTH;

TEST_F(WindowTest, PastedDigitsAreKeptWhole)
{
    const std::wstring digits(kPastedLength, L'9');
    Driver::SetClipboardText(digits);
    TypeFields(L"", L"10", L"95");
    TabTo(C(L"Edit1"));
    program.Key('V', {VK_CONTROL});
    EXPECT_EQ(Eventually([this] { return SendMessageW(C(L"Edit1"), WM_GETTEXTLENGTH, 0, 0); }, LRESULT{kPastedLength}),
              kPastedLength);
    TabTo(C(L"Button1"));
    wintest::SeenBox box;
    ASSERT_TRUE(program.KeyOpensBox(VK_RETURN, box));
    EXPECT_EQ(box.Text, L"Gleitkomma\u00fcberlauf.");
    SetWindowTextW(C(L"Edit1"), L"");
}

class FaultTest : public WindowTest, public ::testing::WithParamInterface<FieldRow> {};

TEST_P(FaultTest, ShowsTheErrorBoxAndCarriesOn)
{
    const FieldRow& fault = GetParam();
    TypeFields(L"10", L"30", L"60");
    program.Click(C(L"Button1"));
    ASSERT_EQ(ResultOnce(L"Rendite = 16.77%"), L"Rendite = 16.77%");

    TypeFields(Wide(fault.Rate), Wide(fault.Years), Wide(fault.Price));
    TabTo(C(L"Button1"));
    wintest::SeenBox box;
    ASSERT_TRUE(program.KeyOpensBox(VK_SPACE, box));
    EXPECT_EQ(box.Text, Wide(fault.Expected));
    EXPECT_EQ(box.Title, L"rendite");
    EXPECT_TRUE(box.StopIcon);
    EXPECT_EQ(box.Buttons, std::vector<std::wstring>{L"OK"});
    EXPECT_EQ(box.Owner, program.Form());
    EXPECT_TRUE(box.Modal);
    EXPECT_EQ(Result(), L"Rendite = 16.77%");

    // The program carries on: the next command works as usual.
    program.Activate();
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
    EXPECT_EQ(ResultOnce(L"Rendite =  5.67%"), L"Rendite =  5.67%");
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, ::testing::ValuesIn(windowcases::Faults()), CaseName);

// The window as a user sees it, for a look.
TEST_F(WindowTest, Screenshot)
{
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
    EXPECT_EQ(ResultOnce(L"Rendite =  5.67%"), L"Rendite =  5.67%");
    TabTo(C(L"Edit1"));
    program.SaveScreenshot(wintest::ProgramBeside((L"..\\tests\\" + gScreenshot).c_str()));
}

TEST(ProgramTest, ClosingTheWindowEndsWithExitCodeZero)
{
    const Driver another(wintest::ProgramBeside(L"rendite.exe"));
    PostMessageW(another.Form(), WM_CLOSE, 0, 0);
    EXPECT_EQ(another.WaitForExit(10000), 0u);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--screenshot")
        gScreenshot = std::wstring(argv[2], argv[2] + std::strlen(argv[2]));
    // Measured as the program measures: per monitor, at the real DPI.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    try {
        Driver program(wintest::ProgramBeside(L"rendite.exe"));
        gProgram = &program;
        return RUN_ALL_TESTS();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "window tests: %s\n", error.what());
        return 1;
    }
}
