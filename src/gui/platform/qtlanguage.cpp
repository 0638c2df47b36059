/*
 * Gives Qt's own dialogs (file, print, page set-up and message-box buttons) the program's language
 * by keeping at most one QTranslator subclass installed on the application. ApplyQtLanguage
 * removes the translator held by Installed(), maps the language code to candidate locales, and
 * installs the first qt_<locale> catalogue from Qt's translations folder that loads and counts as
 * non-empty. QtCatalogue answers each request in a fixed order: the Bokmål table, then the loaded
 * catalogue, then that catalogue under QDialogButtonBox for QPlatformTheme requests, then the
 * Swedish table with its paper-name prefixes. The tables match context and source text exactly, so
 * an entry only takes effect when both strings equal what Qt asks for.
 */
#include "platform/qtlanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>

namespace velmora {
namespace {

// One added translation: the Qt context and English source text as Qt passes them to translate(),
// and the text returned for them.
struct Supplement {
    const char* context;
    // Compared with qstrcmp, so it must equal Qt's source string exactly, ampersands, ellipses and
    // newlines included; "&Save" and "Save" are separate entries for that reason.
    const char* source;
    // UTF-8 bytes, decoded with QString::fromUtf8 on each hit; a %1 in it is kept so that Qt can
    // fill it in as it does in the source.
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

// Norwegian Bokmål for the texts the program's dialogs show: Debian ships Norwegian only as
// Nynorsk, which serves for what this list lacks.
constexpr Supplement kBokmalSupplement[] = {
    {"QPlatformTheme", "OK", "OK"},
    {"QPlatformTheme", "&OK", "&OK"},
    {"QPlatformTheme", "Save", "Lagre"},
    {"QPlatformTheme", "&Save", "&Lagre"},
    {"QPlatformTheme", "Save All", "Lagre alle"},
    {"QPlatformTheme", "Open", "Åpne"},
    {"QPlatformTheme", "&Yes", "&Ja"},
    {"QPlatformTheme", "Yes to &All", "Ja til &alle"},
    {"QPlatformTheme", "&No", "&Nei"},
    {"QPlatformTheme", "N&o to All", "N&ei til alle"},
    {"QPlatformTheme", "Abort", "Avbryt"},
    {"QPlatformTheme", "Retry", "Prøv igjen"},
    {"QPlatformTheme", "Ignore", "Ignorer"},
    {"QPlatformTheme", "Close", "Lukk"},
    {"QPlatformTheme", "&Close", "&Lukk"},
    {"QPlatformTheme", "Cancel", "Avbryt"},
    {"QPlatformTheme", "&Cancel", "&Avbryt"},
    {"QPlatformTheme", "Discard", "Forkast"},
    {"QPlatformTheme", "Don't Save", "Ikke lagre"},
    {"QPlatformTheme", "Close without Saving", "Lukk uten å lagre"},
    {"QPlatformTheme", "Help", "Hjelp"},
    {"QPlatformTheme", "Apply", "Bruk"},
    {"QPlatformTheme", "Reset", "Tilbakestill"},
    {"QPlatformTheme", "Restore Defaults", "Gjenopprett standardverdier"},

    {"QFileDialog", "Look in:", "Se i:"},
    {"QFileDialog", "File &name:", "Fil&navn:"},
    {"QFileDialog", "Files of type:", "Filtype:"},
    {"QFileDialog", "&Open", "&Åpne"},
    {"QFileDialog", "&Save", "&Lagre"},
    {"QFileDialog", "&Choose", "&Velg"},
    {"QFileDialog", "Open", "Åpne"},
    {"QFileDialog", "Save As", "Lagre som"},
    {"QFileDialog", "Directory:", "Mappe:"},
    {"QFileDialog", "File", "Fil"},
    {"QFileDialog", "Back", "Tilbake"},
    {"QFileDialog", "Forward", "Fram"},
    {"QFileDialog", "Parent Directory", "Overordnet mappe"},
    {"QFileDialog", "Create New Folder", "Lag ny mappe"},
    {"QFileDialog", "List View", "Listevisning"},
    {"QFileDialog", "Detail View", "Detaljvisning"},
    {"QFileDialog", "New Folder", "Ny mappe"},
    {"QFileDialog", "&New Folder", "&Ny mappe"},
    {"QFileDialog", "&Rename", "&Gi nytt navn"},
    {"QFileDialog", "&Delete", "&Slett"},
    {"QFileDialog", "Show &hidden files", "Vis s&kjulte filer"},
    {"QFileDialog", "All Files (*)", "Alle filer (*)"},
    {"QFileDialog", "Recent Places", "Nylige steder"},
    {"QFileDialog", "Go back", "Gå tilbake"},
    {"QFileDialog", "Go forward", "Gå fram"},
    {"QFileDialog", "Go to the parent directory", "Gå til overordnet mappe"},
    {"QFileDialog", "Create a New Folder", "Lag en ny mappe"},
    {"QFileDialog", "Change to list view mode", "Bytt til listevisning"},
    {"QFileDialog", "Change to detail view mode", "Bytt til detaljvisning"},
    {"QFileDialog", "Sidebar", "Sidefelt"},
    {"QFileDialog", "Files", "Filer"},
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 finnes allerede.\nVil du erstatte den?"},
    {"QFileDialog", "Are you sure you want to delete '%1'?", "Er du sikker på at du vil slette «%1»?"},
    {"QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.",
     "%1\nFant ikke filen.\nKontroller at filnavnet er riktig."},
    {"QFileSystemModel", "Name", "Navn"},
    {"QFileSystemModel", "Size", "Størrelse"},
    {"QFileSystemModel", "Type", "Type"},
    {"QFileSystemModel", "Kind", "Type"},
    {"QFileSystemModel", "Date Modified", "Endret"},
    {"QFileSystemModel", "Computer", "Datamaskin"},
    {"QFileSystemModel", "My Computer", "Min datamaskin"},
    {"QAbstractFileIconProvider", "Folder", "Mappe"},
    {"QAbstractFileIconProvider", "Drive", "Stasjon"},
    {"QAbstractFileIconProvider", "File", "Fil"},

    {"QPrintPreviewDialog", "Print Preview", "Forhåndsvisning"},
    {"QPrintPreviewDialog", "Next page", "Neste side"},
    {"QPrintPreviewDialog", "Previous page", "Forrige side"},
    {"QPrintPreviewDialog", "First page", "Første side"},
    {"QPrintPreviewDialog", "Last page", "Siste side"},
    {"QPrintPreviewDialog", "Fit width", "Tilpass bredden"},
    {"QPrintPreviewDialog", "Fit page", "Tilpass siden"},
    {"QPrintPreviewDialog", "Zoom in", "Zoom inn"},
    {"QPrintPreviewDialog", "Zoom out", "Zoom ut"},
    {"QPrintPreviewDialog", "Portrait", "Stående"},
    {"QPrintPreviewDialog", "Landscape", "Liggende"},
    {"QPrintPreviewDialog", "Show single page", "Vis én side"},
    {"QPrintPreviewDialog", "Show facing pages", "Vis oppslag"},
    {"QPrintPreviewDialog", "Show overview of all pages", "Vis alle sider"},
    {"QPrintPreviewDialog", "Print", "Skriv ut"},
    {"QPrintPreviewDialog", "Page setup", "Sideoppsett"},
    {"QPrintPreviewDialog", "Page Setup", "Sideoppsett"},
    {"QPrintPreviewDialog", "Close", "Lukk"},
    {"QPrintPreviewDialog", "%1%", "%1 %"},

    {"QPrintDialog", "Print", "Skriv ut"},
    {"QPrintDialog", "&Print", "&Skriv ut"},
    {"QPrintDialog", "&Options >>", "&Alternativer >>"},
    {"QPrintDialog", "&Options <<", "&Alternativer <<"},
    {"QPrintDialog", "Print to File (PDF)", "Skriv til fil (PDF)"},
    {"QPrintDialog", "Local file", "Lokal fil"},
    {"QPrintDialog", "Write PDF file", "Skriv PDF-fil"},
    {"QPrintDialog", "All Pages", "Alle sider"},
    {"QPrintDialog", "Odd Pages", "Oddetallssider"},
    {"QPrintDialog", "Even Pages", "Partallssider"},
    {"QPrintDialog", "%1 already exists.\nDo you want to overwrite it?", "%1 finnes allerede.\nVil du skrive over den?"},
    {"QPrintWidget", "&Name:", "&Navn:"},
    {"QPrintWidget", "P&roperties", "&Egenskaper"},
    {"QPrintWidget", "Location:", "Plassering:"},
    {"QPrintWidget", "Preview", "Forhåndsvis"},
    {"QPrintWidget", "Type:", "Type:"},
    {"QPrintWidget", "Output &file:", "Utdata&fil:"},
    {"QPrintSettingsOutput", "Copies", "Kopier"},
    {"QPrintSettingsOutput", "Copies:", "Kopier:"},
    {"QPrintSettingsOutput", "Print range", "Utskriftsområde"},
    {"QPrintSettingsOutput", "Print all", "Skriv ut alt"},
    {"QPrintSettingsOutput", "Pages from", "Sider fra"},
    {"QPrintSettingsOutput", "to", "til"},
    {"QPrintSettingsOutput", "Pages", "Sider"},
    {"QPrintSettingsOutput", "Current Page", "Gjeldende side"},
    {"QPrintSettingsOutput", "Selection", "Utvalg"},
    {"QPrintSettingsOutput", "Collate", "Sorter"},
    {"QPrintSettingsOutput", "Reverse", "Omvendt rekkefølge"},
    {"QPrintSettingsOutput", "Options", "Alternativer"},
    {"QPrintSettingsOutput", "Color Mode", "Fargemodus"},
    {"QPrintSettingsOutput", "Color", "Farge"},
    {"QPrintSettingsOutput", "Grayscale", "Gråtoner"},
    {"QPrintSettingsOutput", "Duplex Printing", "Tosidig utskrift"},
    {"QPrintSettingsOutput", "Double Sided Printing", "Tosidig utskrift"},
    {"QPrintSettingsOutput", "None", "Ingen"},
    {"QPrintSettingsOutput", "Off", "Av"},
    {"QPrintSettingsOutput", "Long side", "Langside"},
    {"QPrintSettingsOutput", "Short side", "Kortside"},
    {"QPrintSettingsOutput", "Long side binding", "Binding langs langsiden"},
    {"QPrintSettingsOutput", "Short side binding", "Binding langs kortsiden"},
    {"QPageSetupWidget", "Paper", "Papir"},
    {"QPageSetupWidget", "Page size:", "Sidestørrelse:"},
    {"QPageSetupWidget", "Width:", "Bredde:"},
    {"QPageSetupWidget", "Height:", "Høyde:"},
    {"QPageSetupWidget", "Paper source:", "Papirkilde:"},
    {"QPageSetupWidget", "Orientation", "Retning"},
    {"QPageSetupWidget", "Portrait", "Stående"},
    {"QPageSetupWidget", "Landscape", "Liggende"},
    {"QPageSetupWidget", "Reverse landscape", "Omvendt liggende"},
    {"QPageSetupWidget", "Reverse portrait", "Omvendt stående"},
    {"QPageSetupWidget", "Margins", "Marger"},
    {"QPageSetupWidget", "top margin", "toppmarg"},
    {"QPageSetupWidget", "left margin", "venstremarg"},
    {"QPageSetupWidget", "right margin", "høyremarg"},
    {"QPageSetupWidget", "bottom margin", "bunnmarg"},
    {"QPageSetupWidget", "Custom", "Egendefinert"},
};

// Paper names of the page set-up: most are names in any language (A4, Letter); these words are not.
struct PaperWord {
    // Prefix of a QPageSize name, with its trailing space where a size follows, matched with
    // startsWith rather than equality.
    const char* english;
    // Replaces only the matched prefix; the rest of the paper name is appended unchanged.
    const char* swedish;
};
// Tried in table order, and the first matching prefix wins; a name that starts with none of these
// gets no Swedish text here.
constexpr PaperWord kSwedishPaperWords[] = {
    {"Envelope ", "Kuvert "}, {"Double Postcard", "Dubbelt vykort"},
    {"Postcard", "Vykort"},   {"Fan-fold ", "Löpande "},
    {"Custom", "Anpassad"},
};

// Looks up a Bokmål text by exact context and source. An empty QString means no entry, since every
// text in the table is non-empty; the caller then asks the loaded catalogue.
QString BokmalSupplement(const char* context, const char* sourceText)
{
    // Linear scan over the whole table on each call, and the first entry with both strings equal
    // wins, so a repeated pair would leave the later one unused.
    for (const Supplement& s : kBokmalSupplement) {
        // qstrcmp treats a null pointer as different from any non-null string, so a null context
        // or source never matches, because no table entry holds a null.
        if (qstrcmp(context, s.context) == 0 && qstrcmp(sourceText, s.source) == 0)
            return QString::fromUtf8(s.text);
    }
    return {};
}

// Swedish fallback, asked only after the loaded Swedish catalogue gave nothing: exact entries
// first, then, for the QPageSize context, the paper-word prefixes.
QString SwedishSupplement(const char* context, const char* sourceText)
{
    for (const Supplement& s : kSwedishSupplement) {
        if (qstrcmp(context, s.context) == 0 && qstrcmp(sourceText, s.source) == 0)
            return QString::fromUtf8(s.text);
    }
    // Paper names combine a word with a size, so they are matched by prefix instead of being
    // listed one by one.
    if (qstrcmp(context, "QPageSize") == 0) {
        const QString source = QString::fromUtf8(sourceText);
        for (const PaperWord& word : kSwedishPaperWords) {
            const QString english = QString::fromUtf8(word.english);
            // Example: source "Envelope B5" starts with "Envelope " (9 characters), mid(9) is
            // "B5", and the result is "Kuvert B5".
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
    // Which table backs up the loaded catalogue: Swedish for the "sv" locale, Bokmal for every
    // Norwegian attempt, None otherwise (Danish).
    enum class Extra { None, Swedish, Bokmal };
    explicit QtCatalogue(Extra supplement) : m_supplement(supplement) {}

    // The Bokmål supplement is a catalogue of its own when no Nynorsk one is installed.
    bool isEmpty() const override { return m_supplement != Extra::Bokmal && QTranslator::isEmpty(); }

    // Qt calls this for each text of its dialogs. An empty return leaves the text to any other
    // installed translator or to the English source text.
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        // Bokmål comes before the Nynorsk catalogue it is loaded with.
        if (m_supplement == Extra::Bokmal) {
            // Checked before the catalogue, so a Bokmål entry replaces the Nynorsk text that a
            // loaded "nn" catalogue would give for the same source.
            QString text = BokmalSupplement(context, sourceText);
            if (!text.isEmpty()) return text;
        }
        // For the Bokmål translator installed with nothing loaded, this returns empty, and only
        // the supplement above can answer.
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        if (text.isEmpty() && qstrcmp(context, "QPlatformTheme") == 0) {
            // Same source, disambiguation and plural count n, asked only under the older context;
            // a text found under QPlatformTheme is never overridden by it.
            text = QTranslator::translate("QDialogButtonBox", sourceText, disambiguation, n);
        }
        // The Swedish entries only fill gaps: a text that the installed catalogue does translate
        // keeps that translation.
        if (text.isEmpty() && m_supplement == Extra::Swedish) text = SwedishSupplement(context, sourceText);
        return text;
    }

private:
    // Fixed at construction; it decides both isEmpty and which tables translate consults.
    Extra m_supplement;
};

// The one translator currently installed on the application, owned here so that the next
// ApplyQtLanguage can remove and destroy it. The function-local static is empty until a catalogue
// is first installed.
std::unique_ptr<QtCatalogue>& Installed()
{
    static std::unique_ptr<QtCatalogue> catalogue;
    return catalogue;
}

// Candidate catalogue locales for a program language code, tried in list order. Code 2 and any
// code not listed give an empty list, and so Qt's English texts.
QStringList CatalogueLocales(int languageCode)
{
    switch (languageCode) {
    case 1:
        return {"sv"};
    case 3:
        return {"da"};
    // Bokmål first, so a Bokmål catalogue, where one is installed, wins over "no" and then over
    // Nynorsk.
    case 4:
        return {"nb", "no", "nn"}; // Debian ships Norwegian as nynorsk only
    default:
        return {};
    }
}

} // namespace

// Returns false only for Swedish or Danish when no locale yields a loaded, non-empty catalogue. In
// that case no Qt translator stays installed, and Qt's dialogs show English.
bool ApplyQtLanguage(int languageCode)
{
    std::unique_ptr<QtCatalogue>& installed = Installed();
    if (installed) {
        // Removed from the application before reset, so QCoreApplication never holds a pointer to
        // a destroyed translator. This happens on every call, even when the new language has no
        // catalogue.
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    const QStringList locales = CatalogueLocales(languageCode);
    // English and unknown codes leave no translator installed and still count as success.
    if (locales.isEmpty()) return true;
    // Qt's own translations folder, where the qt_*.qm catalogues of the installed Qt lie.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Stops at the first locale whose catalogue is usable; later locales are not loaded.
    for (const QString& locale : locales) {
        // "qt_xx" is a catalogue of its own in some languages and a list of the module
        // catalogues ("qtbase_xx" ...) in others; loading it covers both.
        const auto supplement = locale == "sv"        ? QtCatalogue::Extra::Swedish
                                : languageCode == 4 ? QtCatalogue::Extra::Bokmal
                                                    : QtCatalogue::Extra::None;
        // A fresh translator for each attempt; one whose load fails or comes up empty is destroyed
        // at the end of that iteration.
        auto catalogue = std::make_unique<QtCatalogue>(supplement);
        // For Bokmal, isEmpty is always false, so the first Norwegian locale that loads is taken
        // even if its catalogue holds nothing. For Swedish and Danish, an empty catalogue is
        // passed over.
        if (catalogue->load("qt_" + locale, folder) && !catalogue->isEmpty()) {
            // Installed before the move; the pointer stays valid because only ownership passes to
            // the static, not the object itself.
            QCoreApplication::installTranslator(catalogue.get());
            installed = std::move(catalogue);
            return true;
        }
    }
    // No Norwegian catalogue could be loaded, yet a translator with nothing loaded still serves
    // the Bokmål table; for example, QPlatformTheme "&Cancel" becomes "&Avbryt", while texts
    // missing from the table stay English.
    if (languageCode == 4) {
        installed = std::make_unique<QtCatalogue>(QtCatalogue::Extra::Bokmal);
        QCoreApplication::installTranslator(installed.get());
        return true;
    }
    // Swedish or Danish with no usable catalogue: nothing is installed, because the previous
    // translator was already removed above.
    return false;
}

} // namespace velmora
