/*
 * Maps window object names to a page and heading of the built-in user guide, and turns one into a
 * resource address. GuideTargetFor starts at a widget's own top-level window and climbs through
 * the windows of its parents until a name matches; if none matches, it gives the guide's contents.
 * GuideLanguage picks the guide folder from the interface language code, and GuideAddress joins
 * folder, page and the anchor for that language into a qrc address.
 */
#include "help/guidetargets.h"

#include <QWidget>

namespace velmora {
namespace {

// The fallback used when no window matches: the top of index.md with no fragment. Its empty window
// name is never compared, because the lookup scans only kTargets.
constexpr GuideTarget kContents{"", "index.md", "", ""};

// Each anchor must equal GuideAnchor of its heading, e.g. "Personlig norm och BMI" gives
// "personlig-norm-och-bmi", or the page opens at the top. Several windows may share one place, and
// empty anchors mean the top of the page.
constexpr GuideTarget kTargets[] = {
    {"Form1", "composing.md", "", ""},
    {"PanelTidigareFiler", "composing.md", "spara-och-hämta", "saving-and-opening"},
    {"FormInst", "composing.md", "inställningar", "settings"},
    {"FormInfo", "composing.md", "anteckningar-och-dagsnamn", "notes-and-day-names"},
    {"FormDagsnamn", "composing.md", "anteckningar-och-dagsnamn", "notes-and-day-names"},
    {"FormNorm", "norms.md", "standardnormer", "standard-norms"},
    {"FormEgenNorm", "norms.md", "eget-energiintag", "own-energy-intake"},
    {"FormPerson", "norms.md", "personlig-norm-och-bmi", "personal-norm-and-bmi"},
    {"FormHarris", "norms.md", "harris-benedict", "harris-benedict"},
    {"FormAktiv", "norms.md", "aktiviteter", "activities"},
    {"FormAktskapa", "norms.md", "aktiviteter", "activities"},
    {"FormKgKroppsvikt", "norms.md", "normer-per-kg-kroppsvikt", "norms-per-kg-body-weight"},
    {"FormDagFarger", "results.md", "vad-diagrammet-visar", "what-the-chart-shows"},
    {"FormVisaNv", "results.md", "de-små-fönstren", "the-small-views"},
    {"Formsiffror", "results.md", "de-små-fönstren", "the-small-views"},
    {"FormRecept", "recipes.md", "spara-en-måltid-som-recept", "saving-a-meal-as-a-recipe"},
    {"FormReceptTab", "recipes.md", "bläddra-i-registren", "browsing-the-registers"},
    {"FormReceptTab2", "recipes.md", "bläddra-i-registren", "browsing-the-registers"},
    {"FormReceptTabStor", "recipes.md", "bläddra-i-registren", "browsing-the-registers"},
    {"FormKokbok", "recipes.md", "kokboken", "the-cookbook"},
    {"FormToppen", "analyses.md", "topplistan", "top-list"},
    {"FormGramTotal", "analyses.md", "varifrån-näringen-kommer", "where-the-nutrients-come-from"},
    {"FormLivsmedelsgrupper", "analyses.md", "livsmedelsgrupper", "food-groups"},
    {"FormNvPer100g", "analyses.md", "näring-per-100-g-och-per-kg", "nutrition-per-100-g-and-per-kg"},
    {"FormNvPerKg", "analyses.md", "näring-per-100-g-och-per-kg", "nutrition-per-100-g-and-per-kg"},
    {"FormSalt", "analyses.md", "salt", "salt"},
    {"FormFettStapel", "analyses.md", "fettsammansättning", "fat-composition"},
    {"FormEnergiCirkel", "analyses.md", "livsmedelscirkeln", "energy-circle"},
    {"FormKolhydratrakning", "diabetes.md", "kolhydraträkning", "carbohydrate-counting"},
    {"FormKolhkvot", "diabetes.md", "kolhydraträkning", "carbohydrate-counting"},
    {"FormGlukos", "diabetes.md", "kolhydraträkning", "carbohydrate-counting"},
    {"FormInsulin", "diabetes.md", "kolhydraträkning", "carbohydrate-counting"},
    {"FormDygn", "diabetes.md", "dygnsbilden", "the-day-view"},
    {"FormKetogen", "ketogenic.md", "ketogenkalkylatorn", "the-ketogenic-calculator"},
    {"FormBalansera", "ketogenic.md", "balansera-en-måltid", "balancing-a-meal"},
    {"FormJamfor", "compare.md", "", ""},
    {"FormStatistik", "statistics.md", "statistikfilen", "the-statistics-file"},
    {"formnvval", "statistics.md", "statistikfilen", "the-statistics-file"},
    {"FormForskning", "statistics.md", "kostregistreringen", "the-diet-registration"},
    {"FormForsk2", "statistics.md", "kostregistreringen", "the-diet-registration"},
    {"FormTab", "food-tables.md", "tabellfönstren", "the-table-windows"},
    {"FormEgna", "food-tables.md", "tabellfönstren", "the-table-windows"},
    {"FormFabrikant", "food-tables.md", "tabellfönstren", "the-table-windows"},
    {"FormDabas", "food-tables.md", "tabellfönstren", "the-table-windows"},
    {"FormAndraNv", "food-tables.md", "ändra-ett-livsmedel", "editing-one-food"},
    {"Form2", "food-tables.md", "ändra-ett-livsmedel", "editing-one-food"},
    {"FormUtskriftsval2", "printing.md", "skriva-ut-en-beräkning", "printing-a-calculation"},
    {"FormCopyright", "index.md", "", ""},
    {"FormHjalp", "index.md", "", ""},
};

}  // namespace

std::span<const GuideTarget> GuideTargets() { return kTargets; }

GuideTarget GuideTargetFor(const QWidget* widget)
{
    // Climbs from the widget's window to the window of its parent widget, and so on. A dialog with
    // no entry of its own that is parented to Form1 therefore gets composing.md. A null widget
    // skips the loop and returns the contents.
    for (const QWidget* window = widget ? widget->window() : nullptr; window;
         window = window->parentWidget() ? window->parentWidget()->window() : nullptr) {
        for (const GuideTarget& target : kTargets) {
            // The comparison is exact and case-sensitive, so "formnvval" matches only that
            // lower-case name. The first matching entry wins.
            if (window->objectName() == QLatin1String(target.window)) return target;
        }
    }
    return kContents;
}

// Only code 2 gives "en"; every other code, zero included, gives "sv".
QString GuideLanguage(int languageCode) { return languageCode == 2 ? QStringLiteral("en") : QStringLiteral("sv"); }

QString GuideAddress(const GuideTarget& target, const QString& language)
{
    // For FormPerson in English this builds "qrc:/guide/en/norms.md" and then adds
    // "#personal-norm-and-bmi".
    QString address = QStringLiteral("qrc:/guide/") + language + '/' + QString::fromUtf8(target.page);
    // Any language string other than exactly "en" takes the Swedish anchor.
    const char* anchor = language == QLatin1String("en") ? target.anchorEn : target.anchorSv;
    // An empty anchor adds no fragment, so FormJamfor in Swedish gives just
    // "qrc:/guide/sv/compare.md".
    if (*anchor) address += '#' + QString::fromUtf8(anchor);
    return address;
}

}  // namespace velmora
