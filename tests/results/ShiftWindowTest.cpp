/*
 * Checks the results window (form2) after the main form's BitBtn2 runs an analysis. Its chart
 * draws the shift series on screen, but the saved report picture leaves them out. ShiftView lists
 * each cycle with its hints, double-check columns and explanations, and refreshes when another
 * analysis runs. CycleOverlayView overlays cycles and highlights the one under the mouse.
 * besideWindow places such windows on screen, and form2 hands extra room to its chart and grid
 * when resized. FormFixture supplies form, form2, putDiary and the captured dialogs.
 */
#include "platform/StringGrid.h"
#include "results/Chart.h"
#include "results/CycleOverlayView.h"
#include "results/ShiftView.h"

#include "Diaries.h"
#include "FormFixture.h"

#include "ui_Pedit.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QComboBox>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

using namespace luneta;
using namespace luneta::test;

namespace {

class ShiftWindowTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Activates the main form before each test, which the analysis tests rely on.
        form->FormActivate();
    }
    Ui::TForm2& results() { return *form2.ui; }

    // Three whole cycles of 28 days, each with a rise 14 days before its end, then a running one.
    void showThreeCycles() {
        // Four cycles give four entries in form2.shifts(), the running one included.
        putDiary(diaryOfCycles({28, 28, 28, 10}), 28);
        form->ui->BitBtn2->click();
        ASSERT_TRUE(form2.isVisible());
    }
};

} // namespace

TEST_F(ShiftWindowTest, TheChartShowsTheRuleOnScreenButTheReportPictureStaysAsItWas) {
    showThreeCycles();
    const ChartData shown = results().Chart1->data();
    EXPECT_FALSE(shown.coverline.isEmpty());
    EXPECT_FALSE(shown.firstHigh.isEmpty());
    EXPECT_EQ(form2.shifts().size(), 4);

    // The picture the report saves is that of the analysis's own series alone.
    Chart plainChart;
    // A fresh chart at Chart1's size, fed the shown data without the three shift series, must
    // paint exactly the report's picture.
    plainChart.resize(results().Chart1->size());
    ChartData plain = shown;
    plain.coverline.clear();
    plain.firstHigh.clear();
    plain.hollow.clear();
    plainChart.setData(plain);
    EXPECT_EQ(results().Chart1->picture(), plainChart.picture());
}

TEST_F(ShiftWindowTest, MarkedDaysAreLeftOutAndDrawnHollow) {
    QList<DiaryEntry> diary = diaryOfCycles({28, 28, 10});
    putDiary(diary, 28);
    // A fever on day 3 of the second cycle, marked.
    DiaryRow fever = form->shownDiary().row(31);
    fever.temperature = QStringLiteral("38,5");
    form->shownDiary().edit(31, fever);
    form->ui->SG1->setRow(31);
    form->SG1DblClick();
    form->uiEdit->EditDisturbedBox->setChecked(true);
    form->uiEdit->MaskEdit1->setText(QStringLiteral("38,5"));
    // Drops the dialogs shown so far, so the next check sees only those raised by saving the edit.
    dialogs.take();
    form->uiEdit->Button7->click();
    ASSERT_EQ(dialogs.take(), QList<ShownBox>{});
    form->ui->BitBtn2->click();
    ASSERT_EQ(form2.shifts().size(), 3);
    EXPECT_EQ(form2.shifts()[1].disturbedRows, QList<int>{30});
    // The marked 38,5 is left out, so the second cycle's rise is still confirmed, and the day is
    // drawn hollow.
    EXPECT_EQ(form2.shifts()[1].state, ShiftState::Confirmed);
    EXPECT_EQ(results().Chart1->data().hollow.size(), 1);
}

TEST_F(ShiftWindowTest, TheRuleWindowListsEveryCycleAndItsHints) {
    showThreeCycles();
    results().ShiftButton->click();
    auto* view = form2.findChild<ShiftView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    StringGrid* table = view->table();
    EXPECT_EQ(table->rows(), 5) << "the header and four cycles";
    EXPECT_EQ(table->cell(0, 0), shiftTableHeader().value(0));
    // cell takes the column first: row 2 is cycle 2, shifts()[1].
    EXPECT_EQ(table->cell(0, 2), shiftTableRow(form2.shifts()[1], form->diary()).value(0));
    EXPECT_TRUE(view->hints()->toPlainText().contains(QStringLiteral("не диагноз")));

    // A later analysis of another diary refreshes the open window.
    putDiary(diaryOfCycles({28, 10}), 28);
    form->ui->BitBtn2->click();
    // The same table object now holds the header and two cycles.
    EXPECT_EQ(table->rows(), 3);
}

TEST_F(ShiftWindowTest, TheRuleWindowShowsTheDoubleCheckOfEachCycle) {
    showThreeCycles();
    // Cycle 2 from 29.01.2007: its rise is confirmed on day 17; the mucus peaks on day 13 and is
    // confirmed on day 16; the days before day 6 are infertile after the rise of cycle 1.
    const QDate day1(2007, 1, 29);
    const Mucus mucus[] = {Mucus::Nothing,  Mucus::Nothing,  Mucus::Wet,    Mucus::Creamy,
                           Mucus::Stretchy, Mucus::Stretchy, Mucus::Creamy, Mucus::Wet,
                           Mucus::Nothing,  Mucus::Nothing};
    for (int i = 0; i < 10; ++i)
        form->shownDiary().setObservations(day1.addDays(7 + i), {.mucus = mucus[i]});
    // Intimacy on day 9 falls in cycle 2's fertile days; day 20 does not.
    for (const int day : {9, 20})
        form->shownDiary().setObservations(day1.addDays(day - 1), {.intimacy = true});
    form->ui->BitBtn2->click();
    results().ShiftButton->click();
    auto* view = form2.findChild<ShiftView*>();
    ASSERT_NE(view, nullptr);
    const StringGrid* table = view->table();
    // The double-check columns follow the header's own, five of them.
    const qsizetype from = shiftTableHeader().size();
    ASSERT_EQ(table->columnCount(), from + 5);
    const auto cells = [&](int row) {
        QStringList out;
        for (int c = int(from); c < table->columnCount(); ++c)
            out << table->cell(c, row);
        return out;
    };
    EXPECT_EQ(cells(0), (QStringList{"начало фертильной фазы", "пик слизи (P)", "P+3",
                                     "конец фертильной фазы", "близость в фертильные дни"}));
    EXPECT_EQ(cells(2), (QStringList{"03.02.2007", "10.02.2007", "13.02.2007",
                                     "14.02.2007 вечером, по температуре", "06.02"}));
    // Without her mucus, cycle 1's fertile days are the calendar estimate's, as elsewhere.
    EXPECT_EQ(cells(1), (QStringList{"07.01.2007", "", "", "не определён: слизь не отмечена", ""}));

    // The open window follows her next analysis.
    form->shownDiary().setObservations(day1.addDays(8), {});
    form->ui->BitBtn2->click();
    EXPECT_EQ(table->cell(int(from) + 4, 2), QStringLiteral("не было"));
}

TEST_F(ShiftWindowTest, TheRuleWindowSaysWhatEachEstimateCountsFrom) {
    // Cycle 2's rise comes four days late: its second phase was ten days.
    QList<DiaryEntry> diary = diaryOfCycles({28, 28, 10});
    // Diary index 28 + day - 1 is cycle 2's day; lowering days 15 to 18 moves its first high day
    // to day 19, four days after the calendar estimate on day 14.
    for (int day = 15; day <= 18; ++day)
        diary[28 + day - 1].temperature = QStringLiteral("36,4");
    putDiary(diary, 28);
    form->ui->BitBtn2->click();
    results().ShiftButton->click();
    auto* view = form2.findChild<ShiftView*>();
    ASSERT_NE(view, nullptr);
    const QStringList lines = view->explanations()->toPlainText().split(QLatin1Char('\n'));
    // One explanation line per cycle, the running one included.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QStringLiteral("Цикл 1: по календарю овуляция 14.01.2007 (за 14 дней до "
                                       "конца цикла), по температуре 14.01.2007 (день перед "
                                       "первым высоким днём 15.01.2007) — в тот же день: оценки "
                                       "согласны."));
    EXPECT_EQ(lines[1], QStringLiteral("Цикл 2: по календарю овуляция 11.02.2007 (за 14 дней до "
                                       "конца цикла), по температуре 15.02.2007 (день перед "
                                       "первым высоким днём 16.02.2007) — на 4 дня позже: вторая "
                                       "фаза этого цикла была короче 14 дней, из которых исходит "
                                       "календарь, поэтому точнее здесь температура."));
    EXPECT_EQ(lines[2], QStringLiteral("Цикл 3: для календарной оценки цикл слишком короткий, а "
                                       "подъёма температуры пока нет."));
    EXPECT_EQ(view->table()->cell(4, 0), QStringLiteral("линия покрытия"));
}

TEST(ShiftWindowPlacement, BesideTheResultsWindowAndAlwaysOnScreen) {
    // All cases use a 1920 by 1040 screen and a 900-wide window.
    const QRect screen(0, 0, 1920, 1040);
    const struct {
        const char* name;
        QRect anchor;
        QSize wanted;
        QRect placed;
    } cases[] = {
        {"room on the right", {100, 50, 800, 600}, {900, 500}, {900, 50, 900, 500}},
        {"room on the left only", {1000, 50, 800, 600}, {900, 500}, {100, 50, 900, 500}},
        {"no room either side: at the right edge",
         {500, 50, 800, 600},
         {900, 500},
         {1020, 50, 900, 500}},
        {"low on the screen: moved up", {100, 800, 800, 600}, {900, 500}, {900, 540, 900, 500}},
        {"wider than the screen: as wide as it",
         {100, 50, 800, 600},
         {2500, 500},
         {0, 50, 1920, 500}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QRect placed = besideWindow(c.anchor, c.wanted, screen);
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(screen.contains(placed));
    }
}

TEST_F(ShiftWindowTest, TheRuleWindowOpensOnScreenWithItsColumnsInView) {
    showThreeCycles();
    results().ShiftButton->click();
    auto* view = form2.findChild<ShiftView*>();
    ASSERT_NE(view, nullptr);
    QCoreApplication::processEvents();
    const QRect screen = view->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(view->frameGeometry()));
    StringGrid* table = view->table();
    int columns = 0;
    for (int c = 0; c < table->columnCount(); ++c)
        columns += table->columnWidth(c);
    // When the columns and a 60-pixel allowance fit the screen, the viewport must show them all;
    // otherwise the window takes the whole screen width.
    if (columns + 60 < screen.width())
        EXPECT_GE(table->viewport()->width(), columns) << "every column in view";
    else
        EXPECT_EQ(view->frameGeometry().width(), screen.width());
}

TEST_F(ShiftWindowTest, CyclesTogetherAlignedEitherWayWithTheOneUnderTheMouseOnTop) {
    // Cycles of different lengths, so that their lines part.
    putDiary(diaryOfCycles({26, 30, 28, 10}), 28);
    form->ui->BitBtn2->click();
    results().OverlayButton->click();
    auto* view = form2.findChild<CycleOverlayView*>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->legend()->count(), 4);
    EXPECT_TRUE(view->legend()->item(3)->text().endsWith(QStringLiteral(", идёт")));

    // The mouse on a point of the second cycle's line picks it, in the chart and the legend.
    view->resize(900, 500);
    QCoreApplication::processEvents();
    OverlayChart* chart = view->chart();
    // Day 16 of the 30-day cycle is still low, where the others are high.
    const QPointF onLine = chart->position(chart->overlay().cycles[1].points[15]);
    QMouseEvent move(QEvent::MouseMove, onLine, chart->mapToGlobal(onLine), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(chart, &move);
    // Hovering highlights cycle 1 (0-based) and selects the same row in the legend.
    EXPECT_EQ(chart->highlighted(), 1);
    EXPECT_EQ(view->legend()->currentRow(), 1);

    // Alignment index 1 drops the running cycle, which has no rise, and clears the highlight.
    view->alignment()->setCurrentIndex(1);
    EXPECT_EQ(view->legend()->count(), 3) << "the running cycle has no rise yet";
    EXPECT_EQ(chart->highlighted(), -1);
}

TEST_F(ShiftWindowTest, TheResultsWindowGivesItsRoomToTheChartAndTheGrid) {
    showThreeCycles();
    const QSize designed = form2.size();
    const QRect chart = results().Chart1->geometry();
    const QRect grid = results().SGres->geometry();
    form2.resize(designed + QSize(300, 240));
    // The extra 240 pixels of height split 160 to the chart and 80 to the grid, and both take the
    // full 300 of extra width.
    EXPECT_EQ(results().Chart1->geometry(), chart.adjusted(0, 0, 300, 160));
    EXPECT_EQ(results().Chart1->picture().size(), QSize(624, 218))
        << "the report's picture keeps the chart's designed size";
    EXPECT_EQ(results().SGres->geometry(), grid.adjusted(0, 0, 300, 80));
    EXPECT_EQ(results().GroupBox2->geometry().bottom(), form2.height() - 1);
    // Shrinking below the designed size is refused: the form and the chart return to their
    // designed geometry.
    form2.resize(designed - QSize(50, 50));
    EXPECT_EQ(form2.size(), designed);
    EXPECT_EQ(results().Chart1->geometry(), chart);
}
