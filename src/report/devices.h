#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/reportlines.h"

namespace velmora {

// A file the report can be written to. Every device replaces its file as a whole: a write that
// fails leaves an existing file as it was, and ErrorString() says what went wrong, naming the file.
class ReportDevice {
public:
    virtual ~ReportDevice() = default;
    virtual std::string_view Name() const = 0;        // the command line's --format value
    virtual std::string_view Caption() const = 0;     // the print window's file type
    virtual std::string_view NameFilter() const = 0;  // for the file dialog
    virtual std::string_view Suffix() const = 0;      // without the dot
    bool Write(const Report& report, const std::filesystem::path& file);
    const std::string& ErrorString() const { return m_error; }
    // After a successful write: what the format could not hold and was cut, to tell the user once.
    const std::string& Notice() const { return m_notice; }

protected:
    // The whole file's bytes, or a message why they could not be made.
    virtual std::string Render(const Report& report, std::string& bytes) = 0;
    void SetNotice(std::string text) { m_notice = std::move(text); }

private:
    std::string m_error;
    std::string m_notice;
};

// The devices in the order the print window lists them: PDF, RTF, spreadsheet, HTML, then plain text.
const std::vector<std::unique_ptr<ReportDevice>>& ReportDevices();
ReportDevice* FindReportDevice(std::string_view name);

// The message of a file that could not be written.
std::string CannotWriteMessage(const std::filesystem::path& file, std::string_view reason = {});

}  // namespace velmora
