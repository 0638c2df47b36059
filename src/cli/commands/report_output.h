#pragma once

#include <QGuiApplication>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "report/devices.h"

namespace velmora {

// The renderer paints through Qt Gui: only the printing commands start it, on the offscreen platform, so the
// command line runs without a display.
class OffscreenGui {
public:
    OffscreenGui()
    {
        if (QGuiApplication::instance()) return;
        // Without a desktop session Qt warns that it has no runtime folder; the offscreen platform
        // needs none, and the warning would only clutter the command's error stream.
        m_previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
            if (text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"))) return;
            if (s_previous) s_previous(type, context, text);
        });
        s_previous = m_previous;
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
    }
    ~OffscreenGui()
    {
        if (!m_app) return;
        m_app.reset();
        qInstallMessageHandler(m_previous);
        s_previous = nullptr;
    }
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    int m_argc = 3;
    char m_name[12] = "velmora-cli";
    char m_platformOption[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_platformOption, m_platform, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
    QtMessageHandler m_previous = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

// The --format values: the names of the report devices.
inline std::vector<std::string> ReportFormatNames()
{
    std::vector<std::string> names;
    for (const auto& device : ReportDevices()) names.emplace_back(device->Name());
    return names;
}

// Writes the report with the device of that name; a file that cannot be written is named on the
// error stream and the command fails (1).
inline int WriteReportFile(const Report& report, const std::string& format, const std::string& out, std::ostream& err)
{
    OffscreenGui gui;
    ReportDevice* device = FindReportDevice(format);
    if (!device->Write(report, out)) {
        err << device->ErrorString() << '\n';
        return 1;
    }
    if (!device->Notice().empty()) err << device->Notice() << '\n';
    return 0;
}

}  // namespace velmora
