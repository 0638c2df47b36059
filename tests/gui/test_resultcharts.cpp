/*
 * Checks ResultCharts, the widget of bar and pie charts over the calculation's nutrients. Meals
 * are fed to it through AddFood and Recalculate, then its series, category labels, set values and
 * control states are read back. The Charts helper builds a fresh state from a two-food table,
 * selects every nutrient and creates the widget. Its lookups find controls by object name and find
 * the stacked bar series inside the bar chart. Tests change rows, meal shares or the current meal
 * and call Recalculate, then expect the charts updated with no call on the widget. The last tests
 * cover zoom, percent labels and paging once the widget is laid out.
 */
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QHorizontalStackedBarSeries>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QValueAxis>

#include "program/recalculate.h"
#include "program/workspace_ops.h"
#include "guisupport.h"
#include "mainwindow/resultcharts.h"

using namespace velmora;
using namespace velmora::guitest;

namespace {

// The start norm has 75 g protein, so 100 g of "Proteinbar" (7.5 g per 100 g) is 10 % of a day's
// protein and fills breakfast's quarter of the need to 40 %. Everything not stated is missing.
struct Charts {
    Charts()
    {
        // With kgpris 40, 100 g of Proteinbar costs 100 × 40 / 1000 = 4.00, the "Pris: 4.00 kr"
        // checked later.
        fixture.Table("nalvex100", "Kod\tLivsmedel\tPortionsstorlek\tEnhet\tEnergi _kJ_ _kJ_\tEnergi _kcal_ _kcal_\tProtein _g_\tFett _g_"
                                   "\tKolhydrater _g_\tAlkohol _g_\tkgpris\n"
                                   "1\tProteinbar\t100\tst\t1000\t239\t7.5\t10\t30\t0\t40\n"
                                   "2\tVin\t100\tdl\t300\t72\t0\t0\t3\t10\t100\n");
        state = fixture.Start();
        // Every nutrient rather than the default nine, so that the bars need more than one page.
        state->nutrientSelection = NutrientSelection();
        // Created last because it takes references to the state and the prompts.
        widget = std::make_unique<ResultCharts>(*state, prompts);
    }
    void Add(const std::string& name, const std::string& code)
    {
        // For example, Add("Proteinbar", "1") adds the entry "Proteinbar{1}100@st" to the current
        // meal.
        AddFood(*state, prompts, FoodListEntry{name, name + "{" + code + "}100@st"});
    }
    template <typename T>
    T* Find(const char* name) const
    {
        // A missing control logs its name and returns null, so a failing test shows which name was
        // absent.
        T* control = widget->findChild<T*>(name);
        if (!control) qWarning("no control %s", name);
        return control;
    }
    QChart* BarChart() const { return Find<QChartView>("ChartStapel")->chart(); }
    QHorizontalStackedBarSeries* Bars() const
    {
        // Returns the first horizontal stacked series, or null if the bar chart has none.
        for (QAbstractSeries* s : BarChart()->series()) {
            if (auto* bars = qobject_cast<QHorizontalStackedBarSeries*>(s)) return bars;
        }
        return nullptr;
    }
    QStringList Categories() const
    {
        // The categories come from the vertical axis attached to the bar series. first() needs
        // such an axis to exist.
        return qobject_cast<QBarCategoryAxis*>(BarChart()->axes(Qt::Vertical, Bars()).first())->categories();
    }
    // Returns the index of the first category starting with prefix, or −1. Callers end their
    // prefix with a space so that it cannot match a longer name.
    int Category(const QString& prefix) const
    {
        const QStringList categories = Categories();
        for (int i = 0; i < categories.size(); ++i) {
            if (categories[i].startsWith(prefix)) return i;
        }
        return -1;
    }
    QStringList SetNames() const
    {
        QStringList names;
        for (QBarSet* set : Bars()->barSets()) names << set->objectName();
        return names;
    }
    // Sets are told apart by object name, such as Series1, and not by label.
    QBarSet* Set(const QString& name) const
    {
        for (QBarSet* set : Bars()->barSets()) {
            if (set->objectName() == name) return set;
        }
        return nullptr;
    }
    QPieSeries* Pie(const char* view) const
    {
        // Each pie chart is read through its first series.
        return qobject_cast<QPieSeries*>(Find<QChartView>(view)->chart()->series().first());
    }
    static QStringList Labels(QPieSeries* pie)
    {
        QStringList labels;
        for (QPieSlice* slice : pie->slices()) labels << slice->label();
        return labels;
    }

    // Members are destroyed in reverse order, so the widget goes before the state it reads, and
    // the state before the fixture.
    GuiFixture fixture;
    ScriptedPrompts prompts;
    std::unique_ptr<ProgramState> state;
    std::unique_ptr<ResultCharts> widget;
};

}  // namespace

class TestResultCharts : public QObject {
    Q_OBJECT
private slots:
    void barsFollowTheMeal();
    void modeButtons();
    void viewsAndMissingValues();
    void alcoholBoxAndPies();
    void zoomPercentAndPaging();
    void hiddenZoomButtonKeepsItsPlace();
};

void TestResultCharts::barsFollowTheMeal()
{
    Charts c;
    // An empty meal has no bar sets.
    QVERIFY(c.Bars()->barSets().isEmpty());
    c.Add("Proteinbar", "1");
    QCOMPARE(c.SetNames(), QStringList{"Series1"});
    const int protein = c.Category("prot ");
    QVERIFY(protein >= 0);
    // The category label carries the meal's own amount: 7.5 g of protein.
    QCOMPARE(c.Categories()[protein], QString("prot    7.5g"));
    QCOMPARE(c.Set("Series1")->at(protein), 40.0);
    QCOMPARE(c.Set("Series1")->color(), QColor(0, 0, 255));
    QCOMPARE(c.BarChart()->title(), QString("% of recommended intake for Breakfast DAG1"));
    QCOMPARE(c.Find<QLineEdit>("EditPris")->text(), QString("Pris: 4.00 kr"));

    // Changing the grams keeps the sets and only moves the values.
    QPointer<QBarSet> first = c.Set("Series1");
    // Halving the grams to 50 halves the bar from 40 % to 20 %.
    c.state->calculation.Row(0, 0, 1).grams = 50;
    Recalculate(*c.state);
    QCOMPARE(c.Set("Series1"), first.data());
    QCOMPARE(first->at(protein), 20.0);

    // A second row gets its own set, Series2, in a different colour.
    c.Add("Proteinbar", "1");
    QCOMPARE(c.SetNames(), (QStringList{"Series1", "Series2"}));
    QCOMPARE(c.Set("Series2")->at(protein), 40.0);
    QCOMPARE(c.Set("Series2")->color(), QColor(255, 0, 0));

    // A meal without a share: the red hint and empty segments.
    QVERIFY(!c.Find<QLabel>("MemoStapel")->isVisibleTo(c.widget.get()));
    // With meal share 0, the hint label appears and the percentages drop to 0.
    c.state->settings.mealShareCells[0] = "0";
    Recalculate(*c.state);
    QVERIFY(c.Find<QLabel>("MemoStapel")->isVisibleTo(c.widget.get()));
    QCOMPARE(c.Set("Series2")->at(protein), 0.0);
    QVERIFY(c.prompts.unexpected.empty());
}

void TestResultCharts::modeButtons()
{
    Charts c;
    c.Add("Proteinbar", "1");
    // The second bar goes into meal 2 of the same day.
    c.state->CurrentMeal = 2;
    c.Add("Proteinbar", "1");
    QSignalSpy dayColours(c.widget.get(), &ResultCharts::dayColourWindowRequested);

    // Day mode: each bar is 10 % of the day's protein. Series1 and Series3 carry those values and
    // Series2, between them, stays 0.
    QTest::mouseClick(c.Find<QToolButton>("SpeedButton10"), Qt::LeftButton);
    QCOMPARE(c.state->ChartMode, 1);
    QVERIFY(c.Find<QToolButton>("SpeedButton10")->isChecked());
    QCOMPARE(c.Bars()->barSets().size(), 9);
    const int protein = c.Category("prot ");
    QCOMPARE(c.Set("Series1")->at(protein), 10.0);
    QCOMPARE(c.Set("Series2")->at(protein), 0.0);
    QCOMPARE(c.Set("Series3")->at(protein), 10.0);
    // 15.0 g is the two bars of 7.5 g.
    QCOMPARE(c.Categories()[protein], QString("prot   15.0g"));
    QCOMPARE(c.BarChart()->title(), QString("Näring i % av behovet för hela DAG1"));
    // The price is 8.00 kr for two bars at 4.00 each.
    QCOMPARE(c.Find<QLineEdit>("EditPris")->text(), QString("Pris: 8.00 kr"));

    QTest::mouseClick(c.Find<QToolButton>("SpeedButton11"), Qt::LeftButton);
    QCOMPARE(c.state->ChartMode, 2);
    // Series1 holds 20 %, the sum of both bars in the first day.
    QCOMPARE(c.Bars()->barSets().size(), 21);  // every day is included at start
    QCOMPARE(c.Set("Series1")->at(protein), 20.0);
    QCOMPARE(c.BarChart()->title(), QString("Näring i % av dagsbehovet för perioden"));

    QTest::mouseClick(c.Find<QToolButton>("SpeedButton9"), Qt::LeftButton);
    QCOMPARE(c.state->ChartMode, 0);
    QCOMPARE(c.SetNames(), QStringList{"Series1"});
    // Back in meal mode on meal 2: 10 % of the day divided by a 0.30 share gives about 33.3 %.
    QVERIFY(qAbs(c.Set("Series1")->at(protein) - 10.0 / 0.30) < 1e-3);  // dinner's share

    // Three clicks give three emissions, and the argument is true only for SpeedButton11, the
    // period mode.
    QCOMPARE(dayColours.size(), 3);
    QCOMPARE(dayColours[0][0].toBool(), false);
    QCOMPARE(dayColours[1][0].toBool(), true);
    QCOMPARE(dayColours[2][0].toBool(), false);
    QVERIFY(c.prompts.unexpected.empty());
}

void TestResultCharts::viewsAndMissingValues()
{
    Charts c;
    auto* missing = c.Find<QToolButton>("SpeedButton8");
    // The button's text colour changes once the meal holds a food with missing values; Proteinbar
    // states only a few nutrients.
    QCOMPARE(missing->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    c.Add("Proteinbar", "1");
    QCOMPARE(missing->palette().color(QPalette::ButtonText), QColor(255, 0, 0));

    QTest::mouseClick(missing, Qt::LeftButton);
    QCOMPARE(c.BarChart()->title(), QString("Antal livsmedel som saknar näringsuppgift "));
    QCOMPARE(c.SetNames(), QStringList{"Series1"});
    QCOMPARE(c.Set("Series1")->at(c.Category("prot ")), 0.0);
    // The label counts one food without vitamin C while the bar value is 10, so the value axis
    // labels are hidden in this view.
    QCOMPARE(c.Categories()[c.Category("C-vit ")], QString("C-vit   1 st"));
    QCOMPARE(c.Set("Series1")->at(c.Category("C-vit ")), 10.0);
    auto* valueAxis = qobject_cast<QValueAxis*>(c.BarChart()->axes(Qt::Horizontal, c.Bars()).first());
    QVERIFY(!valueAxis->labelsVisible());

    // The energy view hides the bar chart and the missing-values button and shows the energy pie
    // and the alcohol box.
    QTest::mouseClick(c.Find<QToolButton>("SpeedButton6"), Qt::LeftButton);
    QVERIFY(!c.Find<QChartView>("ChartStapel")->isVisibleTo(c.widget.get()));
    QVERIFY(c.Find<QChartView>("ChartEnergi")->isVisibleTo(c.widget.get()));
    QVERIFY(c.Find<QCheckBox>("CheckboxAlkohol")->isVisibleTo(c.widget.get()));
    QVERIFY(!missing->isVisibleTo(c.widget.get()));

    QTest::mouseClick(c.Find<QToolButton>("SpeedButton5"), Qt::LeftButton);
    QVERIFY(c.Find<QChartView>("ChartStapel")->isVisibleTo(c.widget.get()));
    QVERIFY(!c.Find<QChartView>("ChartEnergi")->isVisibleTo(c.widget.get()));
    QVERIFY(!c.Find<QCheckBox>("CheckboxAlkohol")->isVisibleTo(c.widget.get()));
    // Back in the bar view, the axis labels return and the category shows grams again.
    QVERIFY(valueAxis->labelsVisible());
    QCOMPARE(c.Categories()[c.Category("prot ")], QString("prot    7.5g"));

    // The analysis windows are not there yet: their buttons are shown but cannot be pressed.
    for (const char* name : {"ButtonVisaSiffror", "Button8", "ButtonFett", "ButtonNvPerKg", "ButtonEnergiCirkel",
                             "ButtonNv100g", "ButtonSalt", "ButtonGram"}) {
        QVERIFY2(!c.Find<QPushButton>(name)->isEnabled(), name);
    }
    QVERIFY(c.prompts.unexpected.empty());
}

void TestResultCharts::alcoholBoxAndPies()
{
    Charts c;
    c.Add("Vin", "2");
    QTest::mouseClick(c.Find<QToolButton>("SpeedButton6"), Qt::LeftButton);
    auto* alcohol = c.Find<QCheckBox>("CheckboxAlkohol");
    // The alcohol box starts ticked.
    QVERIFY(alcohol->isChecked());
    // 3 g carbohydrate and 10 g alcohol: 5100 against 29000 hundredths of a kJ.
    QCOMPARE(Charts::Labels(c.Pie("ChartEnergi")), (QStringList{"Prot 0%", "Fett 0%", "Kolh 15%", "Alko 85%"}));
    QCOMPARE(Charts::Labels(c.Pie("ChartEnergiRek")), (QStringList{"Prot 14%", "Fett 29%", "Kolh 52%", "Alko max 5%"}));
    QCOMPARE(c.Pie("ChartEnergi")->slices()[3]->color(), QColor(255, 255, 0));
    QCOMPARE(c.Find<QChartView>("ChartEnergi")->chart()->title(), QString("Energifördelning VERKLIG"));

    QTest::mouseClick(alcohol, Qt::LeftButton);
    // Unticking sets the alcohol energy factor to 0. Alcohol then drops out of both pies:
    // carbohydrate becomes 100 %, and the recommended pie becomes 15, 30 and 55 % without an
    // alcohol slice.
    QCOMPARE(c.state->energyFactors.alcohol, 0);
    QCOMPARE(Charts::Labels(c.Pie("ChartEnergi")), (QStringList{"Prot 0%", "Fett 0%", "Kolh 100%"}));
    QCOMPARE(Charts::Labels(c.Pie("ChartEnergiRek")), (QStringList{"Prot 15%", "Fett 30%", "Kolh 55%"}));
    QTest::mouseClick(alcohol, Qt::LeftButton);
    // Ticking again restores the factor of 2900, and the fourth slice comes back.
    QCOMPARE(c.state->energyFactors.alcohol, 2900);
    QCOMPARE(c.Pie("ChartEnergi")->count(), 4);

    // An empty meal leaves the actual pie empty.
    c.state->CurrentMeal = 1;
    // The current meal changes to meal 1, which holds no food, and the pies follow after
    // Recalculate.
    Recalculate(*c.state);
    QCOMPARE(c.Pie("ChartEnergi")->count(), 0);
    QCOMPARE(c.Pie("ChartEnergiRek")->count(), 3);
    QVERIFY(c.prompts.unexpected.empty());
}

void TestResultCharts::zoomPercentAndPaging()
{
    Charts c;
    c.Add("Proteinbar", "1");
    auto* axis = qobject_cast<QValueAxis*>(c.BarChart()->axes(Qt::Horizontal, c.Bars()).first());
    auto* zoomIn = c.Find<QPushButton>("Button2");
    // The axis starts at 200. Zoom + halves it to 100 and hides itself, and Button1 zooms back out
    // to 200 and shows it again.
    QCOMPARE(axis->max(), 200.0);
    QVERIFY(zoomIn->isVisibleTo(c.widget.get()));
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    QCOMPARE(axis->max(), 100.0);
    QVERIFY(!zoomIn->isVisibleTo(c.widget.get()));
    QTest::mouseClick(c.Find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(axis->max(), 200.0);
    QVERIFY(zoomIn->isVisibleTo(c.widget.get()));

    auto* percent = c.Find<QPushButton>("ButtonProcent");
    QCOMPARE(percent->text(), QString("%"));
    // The button toggles its caption between "%" and "Värde", and the categories then show
    // percentages: "prot 40%".
    QTest::mouseClick(percent, Qt::LeftButton);
    QCOMPARE(percent->text(), QString("Värde"));
    QCOMPARE(c.Categories()[c.Category("prot ")], QString("prot 40%"));
    // Both energies read "energi 48%"; the chart still gets one bar for each.
    QCOMPARE(c.Categories().size(), 72);
    // Two categories read "energi 48%"; the 72 counted above include both.
    QCOMPARE(c.Categories().filter("energi 48%").size(), 2);
    // The second click restores value labels before the layout checks.
    QTest::mouseClick(percent, Qt::LeftButton);

    // Laid out, the chart pages its 72 bars.
    c.widget->resize(1000, 420);
    c.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.widget.get()));
    auto* spin = c.Find<QWidget>("SpinButton1");
    QTRY_VERIFY(spin->isVisible());
    const int perPage = static_cast<int>(c.Categories().size());
    QCOMPARE(perPage, BarsPerPage(72, c.Find<QChartView>("ChartStapel")->height()));
    // A horizontal chart draws its last category at the top, so the first page ends with the
    // energies.
    QVERIFY(c.Categories().last().startsWith("energi"));  // the top bar
    // Down moves to page 1, and each set then keeps one value for each category shown.
    QTest::mouseClick(c.Find<QToolButton>("SpinButton1Down"), Qt::LeftButton);
    QCOMPARE(c.widget->Paging().page, 1);
    QVERIFY(c.Categories().size() <= perPage);
    QVERIFY(c.Set("Series1")->count() == c.Categories().size());
    // Up returns to the first page with the energies on top again.
    QTest::mouseClick(c.Find<QToolButton>("SpinButton1Up"), Qt::LeftButton);
    QVERIFY(c.Categories().last().startsWith("energi"));  // the top bar
    QVERIFY(c.prompts.unexpected.empty());
}

// "Zoom +" hides at the smallest scale; the buttons beside it must not slide into its place, or a
// second click meant for it lands on another button.
void TestResultCharts::hiddenZoomButtonKeepsItsPlace()
{
    Charts c;
    c.widget->resize(1000, 420);
    c.widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(c.widget.get()));
    auto* zoomIn = c.Find<QPushButton>("Button2");
    QList<QWidget*> neighbours{c.Find<QPushButton>("Button1"), c.Find<QPushButton>("ButtonProcent")};
    QList<QRect> before;
    // Geometries are recorded while Zoom + is still shown.
    for (QWidget* w : neighbours) before << w->geometry();
    QTest::mouseClick(zoomIn, Qt::LeftButton);
    QVERIFY(!zoomIn->isVisible());
    // Pending events are processed so that any relayout after the hide has run before the
    // geometries are compared.
    QApplication::processEvents();
    for (int i = 0; i < neighbours.size(); ++i) QCOMPARE(neighbours[i]->geometry(), before[i]);
}

QTEST_MAIN(TestResultCharts)
#include "test_resultcharts.moc"
