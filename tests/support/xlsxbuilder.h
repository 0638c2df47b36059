/*
 * Builds small Excel workbooks in memory as XML strings and packs them into zip files for tests.
 * WorkbookParts lays a grid of cell texts out as sheet XML, giving each cell its reference and
 * collecting texts into a shared-strings list whose order gives each cell's index. The workbook,
 * relationships and content-type parts are fixed around that one sheet. WriteZip stores any list
 * of parts, so a test can also pass hand-altered parts. ExportRows adds the export's leading rows
 * before the foods, and WriteBytes and ReadBytes move raw file contents.
 */
#pragma once

// Small Excel workbooks written by the tests themselves, so that each case shows its cells.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora::testing {

using Rows = std::vector<std::vector<std::string>>;

// One archive entry: `name` is its path inside the zip and `content` its full text.
struct Part {
    std::string name;
    std::string content;
};

// Only replaces `&`, `<` and `>`, which is enough for the element text it is used for here.
inline std::string Escaped(std::string_view text)
{
    std::string out;
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// Turns a zero-based column into letters, counting in base 26 with no zero digit. Column 25 gives
// n=26, letter 'Z'. Column 26 gives n=27, then 'A' and n=1, then another 'A', so "AA".
inline std::string ColumnName(std::size_t column)
{
    std::string name;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        name.insert(name.begin(), char('A' + (n - 1) % 26));
    return name;
}

// Text made only of digits and dots counts as a number; a minus sign or exponent keeps it a
// string.
inline bool LooksNumeric(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
}

// Sheets and shared strings have no override, so they take the default xml type.
inline const std::string kContentTypes =
    R"(<?xml version="1.0" encoding="UTF-8"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Override PartName="/xl/workbook.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>)"
    R"(</Types>)";

// Sheet ids count from 1 in the given order; each relation id must match an Id written by RelsXml.
inline std::string WorkbookXml(const std::vector<std::pair<std::string, std::string>>& sheets)
{
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    int sheetId = 1;
    for (const auto& [name, relationId] : sheets)
        xml += "<sheet name=\"" + name + "\" sheetId=\"" + std::to_string(sheetId++) + "\" r:id=\"" +
               relationId + "\"/>";
    return xml + "</sheets></workbook>";
}

// Every listed relation is typed as a worksheet, and targets are relative to the `xl/` folder.
inline std::string RelsXml(const std::vector<std::pair<std::string, std::string>>& relations, bool withSharedStrings)
{
    std::string xml =
        R"(<?xml version="1.0" encoding="UTF-8"?>)"
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& [id, target] : relations)
        xml += "<Relationship Id=\"" + id +
               "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
               "Target=\"" +
               target + "\"/>";
    if (withSharedStrings)
        xml += R"(<Relationship Id="rIdS" Type="http://schemas.openxmlformats.org/officeDocument/2006/)"
               R"(relationships/sharedStrings" Target="sharedStrings.xml"/>)";
    return xml + "</Relationships>";
}

inline std::string SheetXml(const std::string& sheetData)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>)" +
           sheetData + "</sheetData></worksheet>";
}

// An item already starting with `<si>` goes in unchanged, so a test can supply rich-text or odd
// entries. A cell's index is its item's position.
inline std::string SharedStringsXml(const std::vector<std::string>& items)
{
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)";
    for (const std::string& item : items)
        xml += item.starts_with("<si>") ? item : "<si><t>" + Escaped(item) + "</t></si>";
    return xml + "</sst>";
}

// The parts of a one-sheet workbook holding `rows`: texts as shared or inline strings, number-like
// cells as numbers, empty cells left out as spreadsheet programs do.
inline std::vector<Part> WorkbookParts(const Rows& rows, bool sharedStrings = true)
{
    std::vector<std::string> strings;
    std::string data;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        data += "<row r=\"" + std::to_string(r + 1) + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            const std::string& text = rows[r][c];
            // An empty cell is skipped, but the row element is still written and later cells keep
            // their column letters. For example, {"a", "", "b"} gives A1 and C1.
            if (text.empty()) continue;
            const std::string ref = ColumnName(c) + std::to_string(r + 1);
            if (LooksNumeric(text)) {
                data += "<c r=\"" + ref + "\"><v>" + text + "</v></c>";
            } else if (sharedStrings) {
                // The index is taken before the push, so the first text gets 0, matching its
                // position in SharedStringsXml.
                data += "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(strings.size()) + "</v></c>";
                strings.push_back(text);
            } else {
                data += "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + Escaped(text) + "</t></is></c>";
            }
        }
        data += "</row>";
    }
    std::vector<Part> parts = {
        {"[Content_Types].xml", kContentTypes},
        {"xl/workbook.xml", WorkbookXml({{"Blad1", "rId1"}})},
        {"xl/_rels/workbook.xml.rels", RelsXml({{"rId1", "worksheets/sheet1.xml"}}, sharedStrings)},
        {"xl/worksheets/sheet1.xml", SheetXml(data)},
    };
    // Without shared strings the part and its relation are both left out.
    if (sharedStrings) parts.push_back({"xl/sharedStrings.xml", SharedStringsXml(strings)});
    return parts;
}

// A workbook whose one shared string `text` fills the first `cells` cells of row 1: small on disk,
// large once every cell holds its own copy.
inline std::vector<Part> SharedStringCopies(const std::string& text, std::size_t cells)
{
    // Every cell points at shared string 0.
    std::string data = "<row r=\"1\">";
    for (std::size_t c = 0; c < cells; ++c)
        data += "<c r=\"" + ColumnName(c) + "1\" t=\"s\"><v>0</v></c>";
    data += "</row>";
    return {
        {"[Content_Types].xml", kContentTypes},
        {"xl/workbook.xml", WorkbookXml({{"Blad1", "rId1"}})},
        {"xl/_rels/workbook.xml.rels", RelsXml({{"rId1", "worksheets/sheet1.xml"}}, true)},
        {"xl/worksheets/sheet1.xml", SheetXml(data)},
        {"xl/sharedStrings.xml", SharedStringsXml({text})},
    };
}

inline void WriteZip(const std::filesystem::path& file, const std::vector<Part>& parts)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any existing file. A failing ASSERT here returns only from WriteZip,
    // not from the calling test.
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr) << "zip error " << error;
    for (const Part& part : parts) {
        // With freep 0 the buffer is borrowed, not owned. libzip reads it when the archive is
        // closed, so `parts` must live until zip_close.
        zip_source_t* source = zip_source_buffer(archive, part.content.data(), part.content.size(), 0);
        ASSERT_NE(source, nullptr);
        ASSERT_GE(zip_file_add(archive, part.name.c_str(), source, ZIP_FL_ENC_UTF_8), 0)
            << zip_strerror(archive);
    }
    // The entries are actually written here.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, and write errors are not
    // reported.
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    // A missing file yields an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The national export's layout: title row, subtitle, headings, then one food per row.
inline Rows ExportRows(const std::vector<std::string>& headings, const Rows& foods)
{
    // Two title rows and the headings come first, so the first food lands on sheet row 4.
    Rows rows = {{"Livsmedelsverkets livsmedelsdatabas version 2022-05-24"},
                 {"Näringsinnehåll per 100 gram livsmedel"},
                 headings};
    rows.insert(rows.end(), foods.begin(), foods.end());
    return rows;
}

// A one-sheet workbook holding `rows`.
inline void WriteWorkbook(const std::filesystem::path& file, const Rows& rows, bool sharedStrings = true)
{
    WriteZip(file, WorkbookParts(rows, sharedStrings));
}

}  // namespace velmora::testing
