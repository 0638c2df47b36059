/*
 * Reads the cell texts of the first worksheet of an xlsx file into an XlsxSheet, and bounds every
 * resource a file could inflate. ReadFirstSheet calls ReadWorkbook, which opens the zip archive
 * and reads workbook.xml and its relationships to find the first sheet and the shared string
 * table. When the workbook does not name those parts, the usual part names are used instead. It
 * then reads the shared strings into a vector and walks the sheet's rows and cells. Every part
 * passes ReadPart's size cap and the FitsParseLimits estimate before pugixml parses it in place,
 * and every failure becomes a Status whose message names the file.
 */
#include "foodtables/xlsx_reader.h"

#include <zip.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

#include <pugixml.hpp>

namespace velmora {

namespace {

// Limits that keep a hostile file from exhausting memory: a few hundred megabytes at most whatever
// the file holds, where the largest national table export needs a tenth of each. Rows and columns
// are the format's own maxima; the cell bound counts the empty cells that gaps in cell references
// make us allocate. The parsed tree takes some 64 bytes a node and 40 an attribute however small
// they are in the file, so those are counted before parsing. Cell text is counted as built: a
// shared string is copied into every cell that uses it.
constexpr zip_uint64_t kMaxPartBytes = 32u * 1024u * 1024u;
constexpr std::size_t kMaxNodes = 1'500'000;
constexpr std::size_t kMaxAttributes = 1'500'000;
constexpr unsigned kMaxRows = 1'048'576;
constexpr unsigned kMaxColumns = 16'384;
constexpr std::size_t kMaxCells = 1'000'000;
constexpr std::size_t kMaxCellTextBytes = 128u * 1024u;
constexpr std::size_t kMaxTextBytes = 32u * 1024u * 1024u;

// These part names are used when the workbook or its relationships do not name the sheet or the
// shared string table. ReadPart matches them without regard to case.
constexpr const char* kWorkbookPart = "xl/workbook.xml";
constexpr const char* kWorkbookRelsPart = "xl/_rels/workbook.xml.rels";
constexpr const char* kDefaultSheetPart = "xl/worksheets/sheet1.xml";
constexpr const char* kDefaultSharedStringsPart = "xl/sharedStrings.xml";

// zip_discard closes the archive without writing anything back, which fits an archive opened
// read-only. The unique_ptr aliases below close the archive and the member on every return path.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using Entry = std::unique_ptr<zip_file_t, EntryCloser>;

// Wraps the path in double quotes for the messages below, so a name with spaces reads as one name.
std::string Shown(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

Status NotWorkbook(const std::filesystem::path& file)
{
    return Status::Error("Filen " + Shown(file) + " är inte en Excel-arbetsbok (xlsx).");
}

// The detail is appended in parentheses after the common damage message. The line is passed on to
// Status::Error, and stays 0 when no row applies.
Status Damaged(const std::filesystem::path& file, std::string_view detail, int line = 0)
{
    const std::string what = "Filen " + Shown(file) + " är skadad eller ofullständig";
    return Status::Error(what + " och kan inte läsas som Excel-arbetsbok (" + std::string(detail) + ").",
                         line);
}

Status TooLarge(const std::filesystem::path& file)
{
    return Status::Error("Filen " + Shown(file) + " är för stor för att läsas in.");
}

// A zip archive starts with a local file header; a file that does but that libzip cannot open
// has lost its end (a cut-off download) rather than being some other kind of file.
bool StartsLikeZip(const std::filesystem::path& file)
{
    // The unique_ptr closes the stream on every return. A file shorter than four bytes does not
    // count as zip-like.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
    if (!stream) return false;
    std::array<unsigned char, 4> magic{};
    if (std::fread(magic.data(), 1, magic.size(), stream.get()) != magic.size()) return false;
    return magic[0] == 'P' && magic[1] == 'K' && magic[2] == 3 && magic[3] == 4;
}

// Maps libzip's open error to a message. A file that is no zip but starts with a zip header is
// reported as damaged, any other file that is no zip as not a workbook, and a memory failure as
// too large. Because the error_code overloads are used, a path whose status cannot be read counts
// as missing instead of throwing.
Status OpenArchive(const std::filesystem::path& file, Archive& archive)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return Status::Error("Filen " + Shown(file) + " finns inte.");
    if (!std::filesystem::is_regular_file(file, error)) return NotWorkbook(file);

    int code = 0;
    archive.reset(zip_open(file.c_str(), ZIP_RDONLY, &code));
    if (archive) return Status::Ok();
    switch (code) {
    case ZIP_ER_NOZIP:
    case ZIP_ER_INCONS:
        return StartsLikeZip(file) ? Damaged(file, "zip-arkivet är avkortat eller trasigt")
                                   : NotWorkbook(file);
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
        if (StartsLikeZip(file)) return Damaged(file, "zip-arkivet är avkortat eller trasigt");
        return Status::Error("Filen " + Shown(file) + " kunde inte läsas.");
    case ZIP_ER_MEMORY:
        return TooLarge(file);
    default:
        return Status::Error("Filen " + Shown(file) + " kunde inte öppnas.");
    }
}

// Reads one archive member. A member that does not exist is not an error here: `found` tells.
Status ReadPart(zip_t* archive, const std::filesystem::path& file, const std::string& part, bool& found,
                std::string& data)
{
    // Both outputs are reset first, so a caller that reuses them never sees the previous part's
    // data; ReadWorkbook relies on this for its sheet fallback.
    found = false;
    data.clear();
    // ZIP_FL_NOCASE finds the member whatever the case of its name, so "XL/Workbook.xml" matches
    // as well.
    const zip_int64_t index = zip_name_locate(archive, part.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return Status::Ok();
    found = true;

    zip_stat_t info;
    zip_stat_init(&info);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &info) != 0)
        return Damaged(file, "delen " + part + " saknas i arkivets innehållsförteckning");
    // When the archive directory already states more than kMaxPartBytes (32 MB), the part is
    // refused before anything is unpacked.
    if ((info.valid & ZIP_STAT_SIZE) && info.size > kMaxPartBytes) return TooLarge(file);

    Entry entry(zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0));
    if (!entry) {
        // The error of the failed open is read from the archive. Password and compression failures
        // get their own messages, and any other error counts as damage.
        const int code = zip_error_code_zip(zip_get_error(archive));
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            return Status::Error("Filen " + Shown(file) + " är lösenordsskyddad och kan inte läsas.");
        if (code == ZIP_ER_COMPNOTSUPP)
            return Status::Error("Filen " + Shown(file) + " är packad på ett sätt som inte stöds.");
        return Damaged(file, "delen " + part + " går inte att packa upp");
    }
    // The stored size is only a hint: the data itself decides, and the limit holds either way.
    if (info.valid & ZIP_STAT_SIZE) data.reserve(static_cast<std::size_t>(info.size));
    std::array<char, 64 * 1024> buffer;
    for (;;) {
        // zip_fread returns the number of bytes read, 0 at the end of the member and a negative
        // count on failure.
        const zip_int64_t count = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (count < 0) return Damaged(file, "delen " + part + " går inte att packa upp");
        if (count == 0) break;
        // The check runs before each append, so data never grows past 32 MB, even when the stored
        // size was missing or too small.
        if (data.size() + static_cast<std::size_t>(count) > kMaxPartBytes) return TooLarge(file);
        data.append(buffer.data(), static_cast<std::size_t>(count));
    }
    return Status::Ok();
}

Status TooMuchText(const std::filesystem::path& file)
{
    // kMaxTextBytes >> 20 turns 33,554,432 bytes into the 32 shown in the message.
    return Status::Error("Filen " + Shown(file) + " har mer än " + std::to_string(kMaxTextBytes >> 20) +
                         " MB text i sina celler och är för stor för att läsas in.");
}

Status CellTooLong(const std::filesystem::path& file, int line)
{
    // kMaxCellTextBytes >> 10 turns 131,072 bytes into the 128 shown as KB.
    return Status::Error("En cell i filen " + Shown(file) + " har mer än " +
                             std::to_string(kMaxCellTextBytes >> 10) + " KB text och kan inte läsas in.",
                         line);
}

// An upper bound of the nodes and attributes the parser would make of the data: every start tag,
// every text between tags and every "=".
bool FitsParseLimits(std::string_view data)
{
    // For <a x="1">hi</a> this counts two nodes (the start tag and the text "hi") and one
    // attribute; the closing tag and the final '>' add nothing. Declarations and comments also
    // start with '<' and are counted, which only raises the bound. It returns false as soon as
    // either count passes 1,500,000.
    std::size_t nodes = 0, attributes = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '<') {
            if (i + 1 < data.size() && data[i + 1] != '/') ++nodes;
        } else if (c == '>') {
            if (i + 1 < data.size() && data[i + 1] != '<') ++nodes;
        } else if (c == '=') {
            ++attributes;
        }
        if (nodes > kMaxNodes || attributes > kMaxAttributes) return false;
    }
    return true;
}

// Parses in place: `data` must outlive `document`.
Status ParseXml(std::string& data, const std::filesystem::path& file, const std::string& part,
                pugi::xml_document& document)
{
    // The estimate runs first, so an oversized tree is refused without being built.
    if (!FitsParseLimits(data)) return TooLarge(file);
    // Keeping whitespace-only text matters for cells holding only blanks (xml:space="preserve").
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    // In-place loading writes the parsed strings into data's own buffer, and the nodes point into
    // it. That is why data is non-const.
    const pugi::xml_parse_result result =
        document.load_buffer_inplace(data.data(), data.size(), options, pugi::encoding_auto);
    if (!result) return Damaged(file, "delen " + part + " är inte giltig XML: " + result.description());
    return Status::Ok();
}

// Element and attribute names compared without their namespace prefix, since writers differ in
// whether they use the default namespace ("row") or a prefix ("x:row").
std::string_view LocalName(const char* name)
{
    // "x:row" gives "row". The last colon decides, and a name without a colon is returned whole.
    std::string_view text(name);
    const std::size_t colon = text.rfind(':');
    return colon == std::string_view::npos ? text : text.substr(colon + 1);
}

bool IsElement(const pugi::xml_node& node, std::string_view local)
{
    return node.type() == pugi::node_element && LocalName(node.name()) == local;
}

pugi::xml_node FirstChild(const pugi::xml_node& parent, std::string_view local)
{
    // Returns a null node when no child matches. pugixml's null nodes and attributes give empty
    // names, values and children, so callers can chain FirstChild and Attribute without checks.
    for (pugi::xml_node child : parent.children())
        if (IsElement(child, local)) return child;
    return {};
}

pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_attribute attribute : node.attributes())
        if (LocalName(attribute.name()) == local) return attribute;
    return {};
}

pugi::xml_node RootElement(const pugi::xml_document& document, std::string_view local)
{
    // A root element with another name gives a null node, which callers treat as a missing part.
    const pugi::xml_node root = document.document_element();
    return IsElement(root, local) ? root : pugi::xml_node{};
}

void AppendText(const pugi::xml_node& textElement, std::string& out)
{
    // Only the direct text and CDATA children are joined; elements nested inside the text element
    // add nothing.
    for (pugi::xml_node child : textElement.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
}

// A string item is plain (<t>) or rich text (runs <r><t>); phonetic guides (<rPh>) are not part of
// the text a user sees.
std::string RichText(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node child : item.children()) {
        if (IsElement(child, "t")) {
            AppendText(child, text);
        } else if (IsElement(child, "r")) {
            for (pugi::xml_node run : child.children())
                if (IsElement(run, "t")) AppendText(run, text);
        }
    }
    return text;
}

template <typename Number>
std::optional<Number> ParseUnsigned(std::string_view text)
{
    // Accepts only a non-empty run of digits that fills the whole text. "12" gives 12, while "12
    // ", "" and a value beyond the range of Number give nullopt.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// 1-based column of a cell reference such as "BI2336".
std::optional<unsigned> ReferenceColumn(std::string_view reference)
{
    // Letters are folded to upper case and read as base-26 digits with A = 1, so "BI2336" gives 2
    // × 26 + 9 = 61. The loop reads up to four letters only so that a fourth can be caught and
    // refused; XFD, the largest three-letter reference, is 16,384. The digits after the letters
    // must parse, but their value is not used.
    unsigned column = 0;
    std::size_t letters = 0;
    while (letters < reference.size() && letters < 4) {
        char c = reference[letters];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c < 'A' || c > 'Z') break;
        column = column * 26 + static_cast<unsigned>(c - 'A' + 1);
        ++letters;
    }
    if (letters == 0 || letters > 3) return std::nullopt;
    if (!ParseUnsigned<unsigned>(reference.substr(letters))) return std::nullopt;
    return column;
}

// Resolves a relationship target against the workbook's folder; absolute targets start at the
// package root. Returns an empty string for a target that climbs out of the package.
std::string ResolveTarget(std::string_view target)
{
    // "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml", and "/xl/sharedStrings.xml"
    // becomes "xl/sharedStrings.xml". Empty and "." segments drop out, and ".." removes the
    // segment before it, so "worksheets/../sheet2.xml" gives "xl/sheet2.xml". For "../../x" the
    // first ".." pops "xl", the second finds nothing left, and the result is an empty path.
    std::string joined =
        target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
    std::vector<std::string_view> segments;
    std::string_view rest(joined);
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (segments.empty()) return {};
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string path;
    for (std::string_view segment : segments) {
        if (!path.empty()) path += '/';
        path += segment;
    }
    return path;
}

// Part paths found in the relationships. An empty member makes ReadWorkbook use the default name.
struct WorkbookParts {
    std::string sheet;
    std::string sharedStrings;
};

// Finds the first sheet of the workbook in its own order (which need not be sheet1.xml) and the
// shared string table. Leaves a part empty when the workbook does not say.
Status LocateParts(zip_t* archive, const std::filesystem::path& file, std::string& workbookXml,
                   WorkbookParts& parts)
{
    // workbookXml is parsed in place, so it is taken by reference and must outlive the workbook
    // document, which lives only during this call.
    pugi::xml_document workbook;
    if (Status status = ParseXml(workbookXml, file, kWorkbookPart, workbook); !status) return status;
    const pugi::xml_node workbookRoot = RootElement(workbook, "workbook");
    if (!workbookRoot) return NotWorkbook(file);
    std::string sheetId;
    // The first sheet element holds the relationship id, usually as r:id, and Attribute strips the
    // prefix so that "id" matches. A missing sheets or sheet element leaves sheetId empty, and
    // only the shared strings can then be found.
    if (const pugi::xml_node sheet = FirstChild(FirstChild(workbookRoot, "sheets"), "sheet"))
        sheetId = Attribute(sheet, "id").value();

    bool found = false;
    std::string relsXml;
    if (Status status = ReadPart(archive, file, kWorkbookRelsPart, found, relsXml); !status) return status;
    // Without relationships, both parts stay empty and the defaults apply.
    if (!found) return Status::Ok();
    pugi::xml_document rels;
    if (Status status = ParseXml(relsXml, file, kWorkbookRelsPart, rels); !status) return status;
    for (pugi::xml_node relation : RootElement(rels, "Relationships").children()) {
        if (!IsElement(relation, "Relationship")) continue;
        if (std::string_view(Attribute(relation, "TargetMode").value()) == "External") continue;
        const std::string_view type = Attribute(relation, "Type").value();
        const std::string_view id = Attribute(relation, "Id").value();
        const std::string_view target = Attribute(relation, "Target").value();
        // Only the first match of each kind is kept. A target that ResolveTarget rejects leaves
        // the part empty, so the default applies here too.
        if (!sheetId.empty() && id == sheetId && parts.sheet.empty()) parts.sheet = ResolveTarget(target);
        if (type.ends_with("/sharedStrings") && parts.sharedStrings.empty())
            parts.sharedStrings = ResolveTarget(target);
    }
    return Status::Ok();
}

Status ReadSharedStrings(zip_t* archive, const std::filesystem::path& file, const std::string& part,
                         std::vector<std::string>& strings)
{
    bool found = false;
    std::string xml;
    if (Status status = ReadPart(archive, file, part, found, xml); !status) return status;
    if (!found) return Status::Ok();
    pugi::xml_document document;
    if (Status status = ParseXml(xml, file, part, document); !status) return status;
    // total adds up the text of all shared strings. The copies placed into cells are counted
    // again, separately, in ReadCells.
    std::size_t total = 0;
    for (pugi::xml_node item : RootElement(document, "sst").children()) {
        if (!IsElement(item, "si")) continue;
        strings.push_back(RichText(item));
        total += strings.back().size();
        if (total > kMaxTextBytes) return TooMuchText(file);
    }
    return Status::Ok();
}

Status ReadCells(const pugi::xml_node& worksheet, const std::vector<std::string>& sharedStrings,
                 const std::filesystem::path& file, XlsxSheet& out)
{
    // cellCount counts the allocated cell slots, gaps included. textBytes counts the text placed
    // into cells. previousRow holds the last row number seen, so rows must strictly ascend.
    std::size_t cellCount = 0;
    std::size_t textBytes = 0;
    unsigned previousRow = 0;
    for (pugi::xml_node rowElement : FirstChild(worksheet, "sheetData").children()) {
        if (!IsElement(rowElement, "row")) continue;
        // A row without r takes the next number. A row with r must be greater than the last, so a
        // repeated or backward row number counts as damage, reported at the row that was expected.
        unsigned rowNumber = previousRow + 1;
        if (const pugi::xml_attribute number = Attribute(rowElement, "r")) {
            const std::optional<unsigned> parsed = ParseUnsigned<unsigned>(number.value());
            if (!parsed || *parsed <= previousRow)
                return Damaged(file, "felaktigt radnummer", static_cast<int>(previousRow + 1));
            rowNumber = *parsed;
        }
        if (rowNumber > kMaxRows) return Damaged(file, "för många rader", static_cast<int>(previousRow + 1));
        previousRow = rowNumber;
        const int line = static_cast<int>(rowNumber);

        unsigned previousColumn = 0;
        for (pugi::xml_node cell : rowElement.children()) {
            if (!IsElement(cell, "c")) continue;
            // Columns follow the same rule within a row and start again from 0 for each row.
            unsigned column = previousColumn + 1;
            if (const pugi::xml_attribute reference = Attribute(cell, "r")) {
                const std::optional<unsigned> parsed = ReferenceColumn(reference.value());
                if (!parsed || *parsed <= previousColumn) return Damaged(file, "felaktig cellreferens", line);
                column = *parsed;
            }
            if (column > kMaxColumns) return Damaged(file, "för många kolumner", line);
            previousColumn = column;

            // The t attribute chooses the source. "s" indexes the shared strings, "inlineStr" with
            // an is element keeps rich text in the cell, and anything else, a missing t included,
            // takes the text of v.
            const std::string_view type = Attribute(cell, "t").value();
            std::string text;
            if (type == "s") {
                const std::optional<std::size_t> index =
                    ParseUnsigned<std::size_t>(FirstChild(cell, "v").text().get());
                if (!index || *index >= sharedStrings.size())
                    return Damaged(file, "okänd textreferens", line);
                // Checked before the copy: the copies are what a small file can multiply.
                const std::string& shared = sharedStrings[*index];
                if (shared.size() > kMaxCellTextBytes) return CellTooLong(file, line);
                if (textBytes + shared.size() > kMaxTextBytes) return TooMuchText(file);
                text = shared;
            } else if (type == "inlineStr" && FirstChild(cell, "is")) {
                text = RichText(FirstChild(cell, "is"));
            } else {
                // Numbers, booleans, error values and formula results: the stored text as it is.
                AppendText(FirstChild(cell, "v"), text);
            }
            // Empty cells are never stored and do not lengthen the row, so each row ends at its
            // last non-empty cell.
            if (text.empty()) continue;
            if (text.size() > kMaxCellTextBytes) return CellTooLong(file, line);
            textBytes += text.size();
            if (textBytes > kMaxTextBytes) return TooMuchText(file);

            // Row vectors are created up to this row number, and skipped rows stay empty.
            if (out.rows.size() < rowNumber) out.rows.resize(rowNumber);
            std::vector<std::string>& row = out.rows[rowNumber - 1];
            // column is above every column stored so far in this row, so the difference is
            // positive. For example, a row holding A and B (size 2) that gets a cell in E adds 3
            // to cellCount and grows to size 5.
            cellCount += column - row.size();
            if (cellCount > kMaxCells) return TooLarge(file);
            row.resize(column);
            row[column - 1] = std::move(text);
        }
    }
    return Status::Ok();
}

Status ReadWorkbook(const std::filesystem::path& file, XlsxSheet& out)
{
    Archive archive;
    if (Status status = OpenArchive(file, archive); !status) return status;

    bool found = false;
    std::string workbookXml;
    if (Status status = ReadPart(archive.get(), file, kWorkbookPart, found, workbookXml); !status)
        return status;
    WorkbookParts parts;
    if (found) {
        if (Status status = LocateParts(archive.get(), file, workbookXml, parts); !status) return status;
    }
    // Whether workbook.xml existed decides the message when no sheet is found: without it, the
    // file is no workbook at all.
    const bool isWorkbook = found;

    std::string sheetXml;
    std::string sheetPart = parts.sheet.empty() ? kDefaultSheetPart : parts.sheet;
    if (Status status = ReadPart(archive.get(), file, sheetPart, found, sheetXml); !status) return status;
    // A relationship target missing from the archive falls back to sheet1.xml. ReadPart resets
    // found and sheetXml before the second read.
    if (!found && sheetPart != kDefaultSheetPart) {
        sheetPart = kDefaultSheetPart;
        if (Status status = ReadPart(archive.get(), file, sheetPart, found, sheetXml); !status) return status;
    }
    if (!found) {
        if (!isWorkbook) return NotWorkbook(file);
        return Status::Error("Excel-arbetsboken " + Shown(file) + " innehåller inget kalkylblad.");
    }

    std::vector<std::string> sharedStrings;
    const std::string stringsPart =
        parts.sharedStrings.empty() ? kDefaultSharedStringsPart : parts.sharedStrings;
    if (Status status = ReadSharedStrings(archive.get(), file, stringsPart, sharedStrings); !status)
        return status;

    // The sheet is parsed only after ReadSharedStrings has returned, so its tree never exists at
    // the same time as the shared-string tree. sheetXml, parsed in place, stays alive until
    // ReadCells is done.
    pugi::xml_document sheet;
    if (Status status = ParseXml(sheetXml, file, sheetPart, sheet); !status) return status;
    const pugi::xml_node worksheet = RootElement(sheet, "worksheet");
    if (!worksheet)
        return Status::Error("Det första bladet i Excel-arbetsboken " + Shown(file) +
                             " är inget kalkylblad med celler.");
    return ReadCells(worksheet, sharedStrings, file, out);
}

}  // namespace

Status ReadFirstSheet(const std::filesystem::path& file, XlsxSheet& out)
{
    // out is cleared before the read and again after a failure, because ReadCells fills it as it
    // goes; a caller never sees part of a sheet.
    out.rows.clear();
    Status status = ReadWorkbook(file, out);
    if (!status) out.rows.clear();
    return status;
}

}  // namespace velmora
