#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "program/programstate.h"
#include "core/prompts.h"
#include "program/session.h"
#include "testpaths.h"
#include "recordingprompts.h"

namespace velmora::guitest {

// The recording seam for Qt Test: unprepared questions are collected in `unexpected`, which each
// test checks at its end.
class ScriptedPrompts : public velmora::testing::RecordingPrompts {
public:
    std::vector<std::string> unexpected;
    // Messages and questions that arrived while a key sent by SendKey was being handled.
    std::vector<std::string> duringKey;
    int keyDepth = 0;
    // Each message and question runs a modal dialog's event loop, as the desktop program does.
    bool modal = false;

    void inform(std::string_view text) override
    {
        Seen(text);
        RecordingPrompts::inform(text);
    }
    Answer ask(std::string_view text, Buttons buttons) override
    {
        Seen(text);
        return RecordingPrompts::ask(text, buttons);
    }

protected:
    void Unexpected(const std::string& what) override { unexpected.push_back(what); }

private:
    void Seen(std::string_view text)
    {
        if (keyDepth > 0) duringKey.emplace_back(text);
        if (!modal) return;
        // The dialog takes the focus: an open cell editor commits and is deleted in its event loop.
        // Afterwards the window it came from is active again, as after a real message box.
        QPointer<QWidget> active = QApplication::activeWindow();
        QDialog box(active);
        QTimer::singleShot(0, &box, &QDialog::accept);
        box.exec();
        if (active) {
            active->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(active));
        }
    }
};

// One key to a widget, telling the prompts that it is being handled: a message box must not open
// inside a cell editor's key handler.
inline void SendKey(ScriptedPrompts& prompts, QWidget* widget, Qt::Key key)
{
    ++prompts.keyDepth;
    QTest::keyClick(widget, key);
    --prompts.keyDepth;
}
inline void SendKeys(ScriptedPrompts& prompts, QWidget* widget, const QString& text)
{
    for (QChar ch : text) {
        ++prompts.keyDepth;
        QTest::keyClick(widget, ch.toLatin1());
        --prompts.keyDepth;
    }
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder seeded from small table sources the test states, with the shipped nutrient names.
class GuiFixture {
public:
    GuiFixture()
    {
        m_shipped = std::filesystem::path(m_dir.path().toStdString()) / "shipped";
        std::filesystem::create_directories(m_shipped / "tables");
        std::filesystem::copy_file(std::filesystem::path(TestSourceDir()) / "data" / "nvnamn.txt", m_shipped / "nvnamn.txt");
        for (const char* name : {"nalvex100", "nalvex2005", "fabrikant", "egna", "dabas"}) Table(name, "Kod\tLivsmedel\n");
        Table("normkroppsvikt", "Nr\tNorm\n");
        Table("normer", "Nr\tNorm\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_\tKolhydrater _g_\n"
                        "18\tKvinnor 31-60 år\t8418\t2000\t75\t70\t261\n");
        qputenv("VELMORA_SHIPPED_DATA", QByteArray::fromStdString(m_shipped.string()));
    }
    void Table(const std::string& name, const std::string& text) { WriteFile(m_shipped / "tables" / (name + ".tsv"), text); }
    void File(const std::string& name, const std::string& bytes) { WriteFile(m_shipped / name, bytes); }
    std::filesystem::path DataFolder() const { return std::filesystem::path(m_dir.path().toStdString()) / "data"; }
    std::filesystem::path Work() const { return std::filesystem::path(m_dir.path().toStdString()); }
    std::unique_ptr<ProgramState> Start()
    {
        auto state = std::make_unique<ProgramState>();
        Status status = StartSession(*state, DataFolder());
        if (!status) qWarning("StartSession: %s", status.message.c_str());
        return state;
    }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_shipped;
};

}  // namespace velmora::guitest
