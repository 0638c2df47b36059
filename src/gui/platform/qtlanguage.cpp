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

// Texts of Qt's own dialogs that Debian's Swedish catalogue lacks: the file dialog (its list names
// a folder "Folder"), the print dialog with its printer properties, the page set-up and the print
// preview's toolbar.
constexpr Supplement kSwedishSupplement[] = {
    {"QFileDialog", "Look in:", "Leta i:"},
    {"QFileDialog", "&Choose", "&Välj"},
    {"QFileDialog", "&New Folder", "&Ny mapp"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Är du säker på att du vill ta bort '%1'?"},
    {"QFileSystemModel", "Computer", "Dator"},
    {"QAbstractFileIconProvider", "Folder", "Mapp"},
    {"QAbstractFileIconProvider", "Drive", "Enhet"},
    {"QAbstractFileIconProvider", "File", "Fil"},

    {"QPrintPreviewDialog", "Print Preview", "Förhandsgranskning"},
    {"QPrintPreviewDialog", "Next page", "Nästa sida"},
    {"QPrintPreviewDialog", "Previous page", "Föregående sida"},
    {"QPrintPreviewDialog", "First page", "Första sidan"},
    {"QPrintPreviewDialog", "Last page", "Sista sidan"},
    {"QPrintPreviewDialog", "Fit width", "Anpassa till bredden"},
    {"QPrintPreviewDialog", "Fit page", "Anpassa till sidan"},
    {"QPrintPreviewDialog", "Zoom in", "Zooma in"},
    {"QPrintPreviewDialog", "Zoom out", "Zooma ut"},
    {"QPrintPreviewDialog", "Show single page", "Visa en sida"},
    {"QPrintPreviewDialog", "Show facing pages", "Visa uppslag"},
    {"QPrintPreviewDialog", "Show overview of all pages", "Visa alla sidor"},
    {"QPrintPreviewDialog", "Print", "Skriv ut"},
    {"QPrintPreviewDialog", "Page setup", "Utskriftsformat"},
    {"QPrintPreviewDialog", "Page Setup", "Utskriftsformat"},
    {"QPrintPreviewDialog", "%1%", "%1 %"},

    {"QPrintDialog", "&Options >>", "&Alternativ >>"},
    {"QPrintDialog", "&Options <<", "&Alternativ <<"},
    {"QPrintDialog", "&Print", "&Skriv ut"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv till fil (PDF)"},
    {"QPrintDialog", "Print To File ...", "Skriv till fil ..."},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Write PDF file", "Skriv PDF-fil"},
    {"QPrintDialog", "All Pages", "Alla sidor"},
    {"QPrintDialog", "Odd Pages", "Udda sidor"},
    {"QPrintDialog", "Even Pages", "Jämna sidor"},
    {"QPrintDialog", "%1 is a directory.\nPlease choose a different file name.",
     "%1 är en mapp.\nVälj ett annat filnamn."},
    {"QPrintDialog", "File %1 is not writable.\nPlease choose a different file name.",
     "Filen %1 går inte att skriva.\nVälj ett annat filnamn."},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?",
     "%1 finns redan.\nVill du skriva över den?"},
    {"QPrintDialog",
     "Options 'Pages Per Sheet' and 'Page Set' cannot be used together.\nPlease turn one of those options "
     "off.",
     "Sidor per ark och sidurval kan inte användas samtidigt.\nStäng av det ena."},
    {"QPrintDialog", "Invalid Pages Definition", "Ogiltigt sidurval"},
    {"QPrintDialog",
     "%1 does not follow the correct syntax. Please use ',' to separate ranges and pages, '-' to define "
     "ranges "
     "and make sure ranges do not intersect with each other.",
     "%1 är inte rätt skrivet. Skilj sidor och intervall åt med ',', ange ett intervall med '-' och låt inga "
     "intervall överlappa varandra."},
    {"QPrintDialog", "Duplex Settings Conflicts", "Motstridiga inställningar för dubbelsidig utskrift"},
    {"QPrintDialog", "There are conflicts in duplex settings. Do you want to fix them?",
     "Inställningarna för dubbelsidig utskrift strider mot varandra. Vill du rätta dem?"},
    {"QPrintDialog", "Left to Right, Top to Bottom", "Vänster till höger, uppifrån och ned"},
    {"QPrintDialog", "Left to Right, Bottom to Top", "Vänster till höger, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Bottom to Top", "Höger till vänster, nedifrån och upp"},
    {"QPrintDialog", "Right to Left, Top to Bottom", "Höger till vänster, uppifrån och ned"},
    {"QPrintDialog", "Bottom to Top, Left to Right", "Nedifrån och upp, vänster till höger"},
    {"QPrintDialog", "Bottom to Top, Right to Left", "Nedifrån och upp, höger till vänster"},
    {"QPrintDialog", "Top to Bottom, Left to Right", "Uppifrån och ned, vänster till höger"},
    {"QPrintDialog", "Top to Bottom, Right to Left", "Uppifrån och ned, höger till vänster"},

    {"QPrintWidget", "Form", "Formulär"},
    {"QPrintWidget", "&Name:", "&Namn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Plats:"},
    {"QPrintWidget", "Preview", "Förhandsgranska"},
    {"QPrintWidget", "Type:", "Typ:"},
    {"QPrintWidget", "Output &file:", "Utskrifts&fil:"},

    {"QPrintSettingsOutput", "Form", "Formulär"},
    {"QPrintSettingsOutput", "Pages", "Sidor"},
    {"QPrintSettingsOutput",
     "Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a "
     "hyphen. E.g: "
     "3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     "Ange sidor eller intervall åtskilda med komma. Ett intervall är två tal med bindestreck emellan. "
     "3,5-7,9 skriver till exempel ut sidorna 3, 5, 6, 7 och 9."},
    {"QPrintSettingsOutput", "Current Page", "Aktuell sida"},
    {"QPrintSettingsOutput", "Page Set:", "Sidurval:"},
    {"QPrintSettingsOutput", "Output Settings", "Utskriftsinställningar"},
    {"QPrintSettingsOutput", "Copies:", "Kopior:"},
    {"QPrintSettingsOutput", "Reverse", "Omvänd ordning"},
    {"QPrintSettingsOutput", "Color Mode", "Färgläge"},
    {"QPrintSettingsOutput", "Color", "Färg"},
    {"QPrintSettingsOutput", "Grayscale", "Gråskala"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Dubbelsidig utskrift"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side binding", "Bindning längs långsidan"},
    {"QPrintSettingsOutput", "Short side binding", "Bindning längs kortsidan"},
    {"QPrintSettingsOutput", "Options", "Alternativ"},

    {"QPrintPropertiesDialog", "Printer Properties", "Skrivarens egenskaper"},
    {"QPrintPropertiesDialog", "Job Options", "Utskriftsjobb"},
    {"QPrintPropertiesDialog", "Page Setup Conflicts", "Motstridiga sidinställningar"},
    {"QPrintPropertiesDialog", "There are conflicts in page setup options. Do you want to fix them?",
     "Sidinställningarna strider mot varandra. Vill du rätta dem?"},
    {"QPrintPropertiesDialog", "Advanced Option Conflicts", "Motstridiga avancerade inställningar"},
    {"QPrintPropertiesDialog", "There are conflicts in some advanced options. Do you want to fix them?",
     "Några avancerade inställningar strider mot varandra. Vill du rätta dem?"},
    {"QPrintPropertiesWidget", "Form", "Formulär"},
    {"QPrintPropertiesWidget", "Page", "Sida"},
    {"QPrintPropertiesWidget", "Advanced", "Avancerat"},
    {"QPrintPropertiesWidget", "There are conflicts in some options. Please fix them.",
     "Några inställningar strider mot varandra. Rätta dem."},

    {"QCupsJobWidget", "Job", "Jobb"},
    {"QCupsJobWidget", "Job Control", "Jobbhantering"},
    {"QCupsJobWidget", "Scheduled printing:", "Schemalagd utskrift:"},
    {"QCupsJobWidget", "Billing information:", "Debiteringsuppgift:"},
    {"QCupsJobWidget", "Job priority:", "Prioritet:"},
    {"QCupsJobWidget", "Banner Pages", "Försättsblad"},
    {"QCupsJobWidget", "End:", "Slut:"},
    {"QCupsJobWidget", "Start:", "Början:"},
    {"QCupsJobWidget", "Print Immediately", "Skriv ut genast"},
    {"QCupsJobWidget", "Hold Indefinitely", "Vänta tills vidare"},
    {"QCupsJobWidget", "Day (06:00 to 17:59)", "Dag (06:00 till 17:59)"},
    {"QCupsJobWidget", "Night (18:00 to 05:59)", "Natt (18:00 till 05:59)"},
    {"QCupsJobWidget", "Second Shift (16:00 to 23:59)", "Andra skiftet (16:00 till 23:59)"},
    {"QCupsJobWidget", "Third Shift (00:00 to 07:59)", "Tredje skiftet (00:00 till 07:59)"},
    {"QCupsJobWidget", "Weekend (Saturday to Sunday)", "Helg (lördag till söndag)"},
    {"QCupsJobWidget", "Specific Time", "Bestämd tid"},
    {"QCupsJobWidget", "None", "Inget"},
    {"QCupsJobWidget", "Unclassified", "Ej klassificerat"},
    {"QCupsJobWidget", "Confidential", "Konfidentiellt"},
    {"QCupsJobWidget", "Classified", "Klassificerat"},
    {"QCupsJobWidget", "Secret", "Hemligt"},
    {"QCupsJobWidget", "Top Secret", "Kvalificerat hemligt"},

    {"QPageSetupWidget", "Form", "Formulär"},
    {"QPageSetupWidget", "Paper", "Papper"},
    {"QPageSetupWidget", "Width:", "Bredd:"},
    {"QPageSetupWidget", "Height:", "Höjd:"},
    {"QPageSetupWidget", "Orientation", "Orientering"},
    {"QPageSetupWidget", "Reverse landscape", "Omvänt liggande"},
    {"QPageSetupWidget", "Reverse portrait", "Omvänt stående"},
    {"QPageSetupWidget", "Margins", "Marginaler"},
    {"QPageSetupWidget", "top margin", "övre marginal"},
    {"QPageSetupWidget", "left margin", "vänster marginal"},
    {"QPageSetupWidget", "right margin", "höger marginal"},
    {"QPageSetupWidget", "bottom margin", "nedre marginal"},
    {"QPageSetupWidget", "Page Layout", "Sidlayout"},
    {"QPageSetupWidget", "Page order:", "Sidordning:"},
    {"QPageSetupWidget", "Pages per sheet:", "Sidor per ark:"},
    {"QPageSetupWidget", "Millimeters (mm)", "Millimeter (mm)"},
    {"QPageSetupWidget", "Inches (in)", "Tum (in)"},
    {"QPageSetupWidget", "Points (pt)", "Punkter (pt)"},
    {"QPageSetupWidget", "Custom", "Anpassad"},
};

// Paper names of the page set-up: most are names in any language (A4, Letter); these words are not.
struct PaperWord {
    const char* english;
    const char* swedish;
};
constexpr PaperWord kSwedishPaperWords[] = {
    {"Envelope ", "Kuvert "}, {"Double Postcard", "Dubbelt vykort"},
    {"Postcard", "Vykort"},   {"Fan-fold ", "Löpande "},
    {"Custom", "Anpassad"},
};

QString SwedishSupplement(const char* context, const char* sourceText)
{
    for (const Supplement& s : kSwedishSupplement) {
        if (qstrcmp(context, s.context) == 0 && qstrcmp(sourceText, s.source) == 0)
            return QString::fromUtf8(s.text);
    }
    if (qstrcmp(context, "QPageSize") == 0) {
        const QString source = QString::fromUtf8(sourceText);
        for (const PaperWord& word : kSwedishPaperWords) {
            const QString english = QString::fromUtf8(word.english);
            if (source.startsWith(english))
                return QString::fromUtf8(word.swedish) + source.mid(english.size());
        }
    }
    return {};
}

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
        if (text.isEmpty() && m_swedish) text = SwedishSupplement(context, sourceText);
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
    case 1:
        return {"sv"};
    case 3:
        return {"da"};
    case 4:
        return {"nb", "no", "nn"}; // Debian ships Norwegian as nynorsk only
    default:
        return {};
    }
}

} // namespace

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

} // namespace velmora
