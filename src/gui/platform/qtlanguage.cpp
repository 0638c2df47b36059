#include "platform/qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace velmora {
namespace {

struct Supplement {
    const char* context;
    const char* source;
    const char* text;
};

// Texts of the file dialog that Debian's Swedish catalogue lacks (its list names a folder "Folder").
constexpr Supplement kSwedishSupplement[] = {
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Är du säker på att du vill ta bort '%1'?"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "File", "Fil"},
};

// Qt 6 asks for the buttons of message boxes under "QPlatformTheme"; an older catalogue (the
// Swedish one) holds the same texts under "QDialogButtonBox" only, so those are asked there too.
class QtCatalogue : public QTranslator {
public:
    explicit QtCatalogue(bool swedish) : m_swedish(swedish) {}

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0) {
            text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        }
        if (text.isEmpty() && m_swedish) {
            for (const Supplement& s : kSwedishSupplement) {
                if (qstrcmp(context, s.context) == 0 && qstrcmp(sourceText, s.source) == 0) return QString::fromUtf8(s.text);
            }
        }
        return text;
    }

private:
    bool m_swedish;
};

std::unique_ptr<QtCatalogue>& Installed()
{
    static std::unique_ptr<QtCatalogue> catalogue;
    return catalogue;
}

QStringList CatalogueLocales(int languageCode)
{
    switch (languageCode) {
    case 1: return {"sv"};
    case 3: return {"da"};
    case 4: return {"nb", "no", "nn"};  // Debian ships Norwegian as nynorsk only
    default: return {};
    }
}

}  // namespace

bool ApplyQtLanguage(int languageCode)
{
    std::unique_ptr<QtCatalogue>& installed = Installed();
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QStringList locales = CatalogueLocales(languageCode);
    if (locales.isEmpty()) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const QString& locale : locales) {
        // "qt_xx" is a catalogue of its own in some languages and a list of the module
        // catalogues ("qtbase_xx" ...) in others; loading it covers both.
        auto catalogue = std::make_unique<QtCatalogue>(locale == "sv");
        if (catalogue->load("qt_" + locale, folder) && !catalogue->isEmpty()) {
            QCoreApplication::installTranslator(catalogue.get());
            installed = std::move(catalogue);
            return true;
        }
    }
    return false;
}

}  // namespace velmora
