// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT

#include "WindowCases.h"

#include <fstream>
#include <stdexcept>

#include "CaseText.h"

namespace windowcases {

namespace {

[[noreturn]] void Fail(const std::string& fileName, int line, const std::string& what)
{
    throw std::runtime_error(fileName + ":" + std::to_string(line) + ": " + what);
}

int Integer(const Row& row, const char* column)
{
    // row.at throws std::out_of_range for a column the table lacks, and std::stoi throws for a
    // field that does not start with a number.
    return std::stoi(row.at(column));
}

std::vector<FieldRow> FieldRows(const char* fileName, const char* expected)
{
    std::vector<FieldRow> rows;
    // Name, Rate, Years and Price come from fixed columns; only Expected comes from the column
    // named by `expected`, so each table needs those four columns plus its own.
    for (const Row& row : ReadTable(fileName))
        rows.push_back({row.at("name"), row.at("rate"), row.at("years"), row.at("price"), row.at(expected)});
    return rows;
}

StoredControl Control(const Row& row)
{
    const std::string& caption = row.at("caption");
    // Bold and Selectable are true only for the exact text "yes", and a caption of "*" gives no
    // pinned caption.
    return {row.at("name"),         row.at("class"),         Integer(row, "left"),
            Integer(row, "top"),    Integer(row, "width"),   Integer(row, "height"),
            row.at("bold") == "yes", row.at("selectable") == "yes",
            caption == "*" ? std::nullopt : std::optional<std::string>(caption)};
}

} // namespace

std::vector<Row> ReadTable(const std::string& fileName)
{
    // The path is the cases folder from RENDITE_WINDOW_CASES_DIR plus the bare file name, read in
    // binary mode so no newline translation happens.
    std::ifstream file(std::string(RENDITE_WINDOW_CASES_DIR) + "/" + fileName, std::ios::binary);
    if (!file)
        Fail(fileName, 0, "cannot open it");
    std::vector<std::string> columns;
    std::vector<Row> rows;
    std::string line;
    // number counts every physical line, comments and blanks included, so the line named in an
    // error matches the file.
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string_view> fields = rendite::cases::SplitFields(line);
        // The first line that is neither empty nor a comment is the header; its names are taken as
        // they stand, without unescaping.
        if (columns.empty()) {
            columns.assign(fields.begin(), fields.end());
            continue;
        }
        // A row with too few or too many fields fails, for example "3 fields, the header has 5".
        if (fields.size() != columns.size())
            Fail(fileName, number, std::to_string(fields.size()) + " fields, the header has " +
                                       std::to_string(columns.size()));
        Row row;
        for (std::size_t index = 0; index < fields.size(); ++index) {
            const std::optional<std::string> text = rendite::cases::Unescape(fields[index]);
            if (!text)
                Fail(fileName, number, "a bad escape in " + columns[index]);
            // Where two columns share a name, the later field overwrites the earlier one.
            row[columns[index]] = *text;
        }
        rows.push_back(std::move(row));
    }
    // A file holding only a header or only comments fails here.
    if (rows.empty())
        Fail(fileName, 0, "no rows");
    return rows;
}

std::vector<StoredControl> StoredControls()
{
    std::vector<StoredControl> controls;
    // layout.tsv is read again on each call.
    for (const Row& row : ReadTable("layout.tsv"))
        if (row.at("class") != "TForm")
            controls.push_back(Control(row));
    return controls;
}

StoredControl StoredForm()
{
    // Only the first TForm row counts; any later one is ignored.
    for (const Row& row : ReadTable("layout.tsv"))
        if (row.at("class") == "TForm")
            return Control(row);
    throw std::runtime_error("layout.tsv: no row of class TForm");
}

int CaptionRoom(const StoredControl& control)
{
    // For example, a label at left 10, top 20, height 13 on a form 300 wide starts with right =
    // 292; a control at left 120, top 18, height 21 overlaps its rows, so right becomes 120 and
    // the room is 120 - 4 - 10 = 106.
    if (control.Class != "TLabel")
        return control.Width;
    // The client area: the outer width less the designing system's frame.
    int right = StoredForm().Width - 8;
    // Keeps the nearest left edge strictly right of the label among controls whose vertical span
    // overlaps it; the label itself never matches, since its Left is not greater than its own.
    for (const StoredControl& other : StoredControls())
        if (other.Left > control.Left && other.Top < control.Top + control.Height &&
            control.Top < other.Top + other.Height && other.Left < right)
            right = other.Left;
    return right - 4 - control.Left;
}

std::vector<FieldRow> Results()
{
    return FieldRows("results.tsv", "caption");
}

std::vector<FieldRow> InvalidInputs()
{
    return FieldRows("invalid-input.tsv", "field");
}

std::vector<FieldRow> Faults()
{
    return FieldRows("faults.tsv", "message");
}

} // namespace windowcases
