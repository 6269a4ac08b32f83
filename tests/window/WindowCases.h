// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#pragma once

// The window cases every toolkit's window tests share: the tables in
// tests/window/*.tsv, read at run time. A table is tab-separated text with
// a header line naming its columns; lines starting with '#' are comments;
// fields are escaped as in the case files (\\ \t \n \r \xHH), UTF-8.
//
//     for (const windowcases::FieldRow& row : windowcases::Results())
//         Check(row.Rate, row.Years, row.Price, row.Expected);

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace windowcases {

// One row: each column's unescaped field, by the column's name.
using Row = std::map<std::string, std::string>;

// The rows of `fileName` in the tables' folder. Throws std::runtime_error,
// naming the file and line, for a missing file, a row with another number
// of fields than the header, or a bad escape.
std::vector<Row> ReadTable(const std::string& fileName);

// layout.tsv: the form (class TForm: its outer bounds, title) and each
// control as designed, at a text height of 13.
struct StoredControl {
    std::string Name;
    std::string Class;
    int Left, Top, Width, Height;
    bool Bold;
    bool Selectable; // a label whose text the mouse can select
    std::optional<std::string> Caption; // none where the table does not pin it
};
// The controls, without the form's row.
std::vector<StoredControl> StoredControls();
// The form's row.
StoredControl StoredForm();
constexpr int kStoredTextHeight = 13;

// The room, in design pixels, a control's caption has: a button's width; a
// label's width up to 4 pixels before the control to its right on its row,
// or before the client area's right edge. A layout is scaled so that each
// caption fits its room (and by at least the text height over 13).
int CaptionRoom(const StoredControl& control);

// results.tsv, invalid-input.tsv, faults.tsv: three field texts and what
// follows (the caption, the field focused, the error box's message).
struct FieldRow {
    std::string Name;
    std::string Rate, Years, Price;
    std::string Expected;
};
std::vector<FieldRow> Results();
std::vector<FieldRow> InvalidInputs();
std::vector<FieldRow> Faults();

} // namespace windowcases
