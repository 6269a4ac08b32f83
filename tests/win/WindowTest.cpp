// rendite.exe under Wine (or Windows), driven from outside through its
// window's messages and real input: the stored layout after scaling, the
// captions, the keyboard, the command's outcomes and the error box. The
// tables are those of the Qt window tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "Driver.h"
#include "vcl/win32/WideText.h"

namespace {

using wintest::Driver;

Driver* gProgram = nullptr;
// The screenshot's file name, in the tests' folder of the build.
std::wstring gScreenshot = L"rendite-form-wine.png";

// Each control as designed: bounds in pixels for a text height of 13; a
// deliberate pin of the stored layout in Unit1.ui.
struct StoredControl {
    const wchar_t* Name;
    RECT Bounds; // left, top, right, bottom
    bool Bold;
};

const StoredControl kStoredControls[] = {
    {L"Label1", {16, 16, 16 + 83, 16 + 13}, true},      {L"Label2", {16, 48, 16 + 110, 48 + 13}, true},
    {L"Label3", {16, 80, 16 + 61, 80 + 13}, true},      {L"Label4", {16, 112, 16 + 45, 112 + 13}, true},
    {L"Label5", {16, 184, 16 + 200, 184 + 13}, false},  {L"Edit1", {136, 16, 136 + 65, 16 + 21}, false},
    {L"Edit2", {136, 48, 136 + 65, 48 + 21}, false},    {L"Edit3", {136, 80, 136 + 65, 80 + 21}, false},
    {L"Button1", {136, 136, 136 + 65, 136 + 25}, true},
};

constexpr int kStoredTextHeight = 13;
constexpr COLORREF kAqua = RGB(0x00, 0xFF, 0xFF);

int Scaled(int value)
{
    return MulDiv(value, wintest::FormTextHeight(), kStoredTextHeight);
}

bool IsLabel(std::wstring_view name)
{
    return name.substr(0, 5) == L"Label";
}

class WindowTest : public ::testing::Test {
protected:
    Driver& program = *gProgram;

    HWND C(const wchar_t* name) const { return program.Control(name); }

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
            program.Key(VK_TAB);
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
            program.Type(*text);
            ASSERT_EQ(Driver::Text(C(name)), *text);
        }
    }

    std::wstring Result() const { return Driver::Text(C(L"Label4")); }
};

TEST_F(WindowTest, FormAsStored)
{
    const HWND form = program.Form();
    EXPECT_EQ(Driver::Text(form), L"Rendite von Obliagtionen");
    RECT outer;
    GetWindowRect(form, &outer);
    EXPECT_EQ(outer.left, 192);
    EXPECT_EQ(outer.top, 107);
    // The stored outer size 237 × 245 less the stored system's frame is the
    // client area 229 × 218, scaled.
    RECT client;
    GetClientRect(form, &client);
    EXPECT_EQ(client.right, Scaled(229));
    EXPECT_EQ(client.bottom, Scaled(218));
    const LONG style = GetWindowLongW(form, GWL_STYLE);
    for (const LONG part : {WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_CAPTION})
        EXPECT_EQ(style & part, part) << std::hex << part;
}

class StoredLayoutTest : public WindowTest, public ::testing::WithParamInterface<StoredControl> {};

TEST_P(StoredLayoutTest, ScaledByTheTextHeight)
{
    const StoredControl& stored = GetParam();
    const RECT bounds = program.Bounds(C(stored.Name));
    // Positions scale with the text height; labels take their size from
    // their caption, the other controls scale theirs, edge by edge.
    EXPECT_EQ(bounds.left, Scaled(stored.Bounds.left));
    EXPECT_EQ(bounds.top, Scaled(stored.Bounds.top));
    if (!IsLabel(stored.Name)) {
        EXPECT_EQ(bounds.right, Scaled(stored.Bounds.right));
        EXPECT_EQ(bounds.bottom, Scaled(stored.Bounds.bottom));
    }
}

TEST_P(StoredLayoutTest, FontIsTheStoredOne)
{
    // A label is exactly as large as its caption in the form's font, bold
    // where stored; the button's caption fits it with two pixels to spare.
    const StoredControl& stored = GetParam();
    const HWND control = C(stored.Name);
    const RECT bounds = program.Bounds(control);
    const SIZE size = wintest::CaptionSize(Driver::Text(control), stored.Bold);
    if (IsLabel(stored.Name)) {
        EXPECT_EQ(bounds.right - bounds.left, size.cx);
        EXPECT_EQ(bounds.bottom - bounds.top, size.cy);
        EXPECT_NE(size.cx, wintest::CaptionSize(Driver::Text(control), !stored.Bold).cx);
    } else if (stored.Bold) {
        EXPECT_LE(size.cx, bounds.right - bounds.left - 2 * 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Controls, StoredLayoutTest, ::testing::ValuesIn(kStoredControls),
                         [](const auto& testParam) { return win32::Utf8(testParam.param.Name); });

TEST_F(WindowTest, NoControlOverlapsAnother)
{
    RECT client;
    GetClientRect(program.Form(), &client);
    for (const StoredControl& a : kStoredControls) {
        const RECT boundsA = program.Bounds(C(a.Name));
        RECT inside;
        IntersectRect(&inside, &boundsA, &client);
        EXPECT_TRUE(EqualRect(&inside, &boundsA)) << win32::Utf8(a.Name) << " right " << boundsA.right << " of " << client.right;
        for (const StoredControl& b : kStoredControls) {
            const RECT boundsB = program.Bounds(C(b.Name));
            RECT both;
            if (&a != &b) {
                EXPECT_FALSE(IntersectRect(&both, &boundsA, &boundsB)) << win32::Utf8(a.Name) << " " << win32::Utf8(b.Name);
            }
        }
    }
}

TEST_F(WindowTest, CaptionsAndControls)
{
    EXPECT_EQ(Driver::Text(C(L"Label1")), L"Zinssatz (in %)");
    EXPECT_EQ(Driver::Text(C(L"Label2")), L"Laufzeit (in Jahren)");
    EXPECT_EQ(Driver::Text(C(L"Label3")), L"Kurs (in %)");
    EXPECT_EQ(Driver::Text(C(L"Button1")), L"Berechnen");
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
    for (const StoredControl& stored : kStoredControls) {
        if (!IsLabel(stored.Name))
            continue;
        const RECT bounds = program.Bounds(C(stored.Name));
        int dark = 0;
        int other = 0;
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) {
                const COLORREF pixel = at(x, y);
                if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 64)
                    ++dark;
                else if (pixel != kAqua)
                    ++other;
            }
        EXPECT_GT(dark, 20) << win32::Utf8(stored.Name);
        // Only cyan, dark text and its smoothed edges.
        EXPECT_LT(other, dark) << win32::Utf8(stored.Name);
    }
}

TEST_F(WindowTest, TabWalksTheFieldsAndTheButton)
{
    const wchar_t* expected[] = {L"Edit2", L"Edit3", L"Button1", L"Edit1"};
    for (const wchar_t* next : expected) {
        program.Key(VK_TAB);
        EXPECT_EQ(Driver::NameOf(program.Focus()), next);
    }
}

TEST_F(WindowTest, ShiftTabWalksBack)
{
    const wchar_t* expected[] = {L"Button1", L"Edit3", L"Edit2", L"Edit1"};
    for (const wchar_t* next : expected) {
        program.Key(VK_TAB, {VK_SHIFT});
        EXPECT_EQ(Driver::NameOf(program.Focus()), next);
    }
}

TEST_F(WindowTest, KeyboardFocusSelectsTheWholeText)
{
    TypeFields(L"5", L"10", L"95");
    // A partial selection left in Edit2 does not survive Tab.
    SendMessageW(C(L"Edit2"), EM_SETSEL, 0, 1);
    TabTo(C(L"Edit1"));
    program.Key(VK_TAB);
    EXPECT_EQ(Driver::Selection(C(L"Edit2")), std::make_pair(DWORD{0}, DWORD{2}));
    program.Key(VK_TAB);
    EXPECT_EQ(Driver::Selection(C(L"Edit3")), std::make_pair(DWORD{0}, DWORD{2}));
    program.Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(Driver::Selection(C(L"Edit2")), std::make_pair(DWORD{0}, DWORD{2}));
}

TEST_F(WindowTest, MouseFocusDoesNotSelect)
{
    TypeFields(L"5", L"10", L"95");
    TabTo(C(L"Button1"));
    SendMessageW(C(L"Edit2"), EM_SETSEL, 0, 0);
    program.Click(C(L"Edit2"));
    EXPECT_EQ(program.Focus(), C(L"Edit2"));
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
    EXPECT_EQ(Result(), key.Runs ? L"Rendite =  5.67%" : L"Rendite");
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
    EXPECT_EQ(Result(), L"Rendite =  5.67%");
}

// A row of the tables below: the three fields' texts and what follows from
// them (the caption, the field that gets the focus, the box's message).
struct FieldCase {
    const char* Name;
    const wchar_t *Rate, *Years, *Price;
    const wchar_t* Expected;
};

std::string CaseName(const ::testing::TestParamInfo<FieldCase>& row)
{
    return row.param.Name;
}

class ResultTest : public WindowTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(ResultTest, ShownInLabel4SizedToIt)
{
    const FieldCase& row = GetParam();
    TypeFields(row.Rate, row.Years, row.Price);
    TabTo(C(L"Button1"));
    for (int run = 0; run < 2; ++run) {
        program.Key(VK_SPACE);
        EXPECT_EQ(Result(), row.Expected);
        const RECT bounds = program.Bounds(C(L"Label4"));
        EXPECT_EQ(bounds.right - bounds.left, wintest::CaptionSize(row.Expected, true).cx);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ResultTest,
    ::testing::Values(FieldCase{"Par95", L"5", L"10", L"95", L"Rendite =  5.67%"},
                      FieldCase{"Par100", L"5", L"10", L"100", L"Rendite =  5.00%"},
                      FieldCase{"Long", L"10", L"30", L"60", L"Rendite = 16.77%"},
                      FieldCase{"AllEmpty", L"", L"", L"", L"Eingabe fehlt!"},
                      FieldCase{"PriceEmpty", L"5", L"10", L"", L"Eingabe fehlt!"},
                      FieldCase{"TermZero", L"5", L"0.0", L"95", L"Eingabe fehlt!"},
                      // The command strips a no-break space as UTF-8 (C2 A0):
                      // the fields' text reaches it in UTF-8.
                      FieldCase{"NoBreakSpaceAfterThePrice", L"5", L"10", L"95\u00a0", L"Rendite =  5.67%"}),
    CaseName);

TEST_F(WindowTest, LongResultWidensOnlyLabel4)
{
    std::vector<RECT> others;
    for (const StoredControl& control : kStoredControls)
        if (std::wstring_view(control.Name) != L"Label4")
            others.push_back(program.Bounds(C(control.Name)));
    const RECT before = program.Bounds(C(L"Label4"));

    // A coupon of 100 for one year at 50: 200 back for 50, a yield of 300 %.
    TypeFields(L"100", L"1", L"50");
    program.Click(C(L"Button1"));
    EXPECT_EQ(Result(), L"Rendite = 300.00%");
    const RECT after = program.Bounds(C(L"Label4"));
    EXPECT_GT(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    std::size_t index = 0;
    for (const StoredControl& control : kStoredControls)
        if (std::wstring_view(control.Name) != L"Label4") {
            const RECT now = program.Bounds(C(control.Name));
            EXPECT_TRUE(EqualRect(&now, &others[index++])) << win32::Utf8(control.Name);
        }

    TypeFields(L"5", L"", L"95");
    program.Click(C(L"Button1"));
    EXPECT_EQ(Result(), L"Eingabe fehlt!");
    const RECT shrunk = program.Bounds(C(L"Label4"));
    EXPECT_EQ(shrunk.right - shrunk.left, wintest::CaptionSize(L"Eingabe fehlt!", true).cx);
}

// The result can be copied: all of it from its context menu, or what the
// mouse selected with Ctrl+C. It is no Tab stop (the Tab test walks past it).
TEST_F(WindowTest, ResultCanBeCopied)
{
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
    ASSERT_EQ(Result(), L"Rendite =  5.67%");
    const HWND label = C(L"Label4");

    Driver::SetClipboardText(L"");
    ASSERT_TRUE(program.OpensContextMenu(label));
    program.Key('K'); // "&Kopieren"
    EXPECT_EQ(Driver::ClipboardText(), L"Rendite =  5.67%");

    ASSERT_TRUE(program.OpensContextMenu(label));
    program.Key('A'); // "&Alles auswählen"
    EXPECT_EQ(program.Focus(), label);
    EXPECT_EQ(Driver::Selection(label), std::make_pair(DWORD{0}, DWORD{16}));

    SendMessageW(label, EM_SETSEL, 11, 15);
    program.Key('C', {VK_CONTROL});
    EXPECT_EQ(Driver::ClipboardText(), L"5.67");
    EXPECT_EQ(Result(), L"Rendite =  5.67%");
}

class InvalidInputTest : public WindowTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(InvalidInputTest, FocusesTheFieldWithItsTextSelected)
{
    const FieldCase& row = GetParam();
    TypeFields(row.Rate, row.Years, row.Price);
    TabTo(C(L"Button1"));
    program.Key(VK_RETURN);
    EXPECT_EQ(Result(), L"Eingabe ung\u00fcltig!");
    const HWND field = C(row.Expected);
    EXPECT_EQ(program.Focus(), field);
    EXPECT_EQ(Driver::Selection(field), std::make_pair(DWORD{0}, static_cast<DWORD>(Driver::Text(field).size())));
}

INSTANTIATE_TEST_SUITE_P(Fields, InvalidInputTest,
    ::testing::Values(FieldCase{"DecimalCommaInTheRate", L"5,5", L"10", L"95", L"Edit1"},
                      FieldCase{"WordForTheTerm", L"5", L"zehn", L"95", L"Edit2"},
                      FieldCase{"LetterInThePrice", L"5", L"10", L"9x5", L"Edit3"}),
    CaseName);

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
    EXPECT_EQ(SendMessageW(C(L"Edit1"), WM_GETTEXTLENGTH, 0, 0), kPastedLength);
    TabTo(C(L"Button1"));
    wintest::SeenBox box;
    ASSERT_TRUE(program.KeyOpensBox(VK_RETURN, box));
    EXPECT_EQ(box.Text, L"Gleitkomma\u00fcberlauf.");
    SetWindowTextW(C(L"Edit1"), L"");
}

class FaultTest : public WindowTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FaultTest, ShowsTheErrorBoxAndCarriesOn)
{
    const FieldCase& fault = GetParam();
    TypeFields(L"10", L"30", L"60");
    program.Click(C(L"Button1"));
    ASSERT_EQ(Result(), L"Rendite = 16.77%");

    TypeFields(fault.Rate, fault.Years, fault.Price);
    TabTo(C(L"Button1"));
    wintest::SeenBox box;
    ASSERT_TRUE(program.KeyOpensBox(VK_SPACE, box));
    EXPECT_EQ(box.Text, fault.Expected);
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
    EXPECT_EQ(Result(), L"Rendite =  5.67%");
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest,
    ::testing::Values(FieldCase{"DivisionByZero", L"0", L"-1", L"50", L"Gleitkommadivision durch Null."},
                      FieldCase{"OverflowStoringTheRate", L"1e400", L"10", L"95", L"Gleitkomma\u00fcberlauf."},
                      FieldCase{"InvalidOperation", L"0", L"1", L"-10", L"Ung\u00fcltige Gleitkommaoperation."},
                      FieldCase{"NoConvergence", L"-50", L"39.9", L"92.4", L"Rendite nicht berechenbar."}),
    CaseName);

// The window as a user sees it, for a look.
TEST_F(WindowTest, Screenshot)
{
    TypeFields(L"5", L"10", L"95");
    program.Click(C(L"Button1"));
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
