/*
 * Drives the fixture's main form and results window together to check what pressing BitBtn2 shows
 * after putDiary loads a diary with a cycle length. The checks cover when the results window is
 * built, the too-little-data notice, and moving between the whole-period and single-cycle views.
 * They also cover the results grid's layout and double click, a cycle list that ignores typing,
 * and clearing of earlier results. The remaining checks cover the tray, saving the chart as a
 * bitmap, the observation strip under the curve and the double check's colouring of chart points.
 */
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/StringGrid.h"
#include "platform/TrayIcon.h"
#include "results/Chart.h"

#include "Diaries.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QtEndian>
#include <functional>

using namespace luneta;
using namespace luneta::test;

namespace {

// The main window with a diary of whole cycles, and the results window it shows.
class ResultsWindowTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
    }

    Ui::TForm2& results() { return *form2.ui; }
    StringGrid& grid() { return *form2.ui->SGres; }
    // The expectations use date(1) for the first diary day and date(68) for the last of 68, so
    // date(n) reads as the n-th diary day.
    QString date(int row) { return cell(0, row); }
    QStringList cycleList() {
        QStringList entries;
        for (int i = 0; i < results().List_cikl->count(); ++i)
            entries << results().List_cikl->itemText(i);
        return entries;
    }
};

} // namespace

TEST_F(ResultsWindowTest, TheWindowIsBuiltOnFirstUseWhereItWasPlaced) {
    EXPECT_FALSE(form2.ui.isBuilt()) << "the start-up does not build it";
    // Before first use, the window already has its designed size, although its contents are not
    // built.
    EXPECT_EQ(form2.size(), QSize(624, 524));
    // As the saved placement puts it at start-up.
    form2.setGeometry(QRect(40, 30, 700, 600));
    putDiary(diaryOfCycles({5, 28, 26, 9}, QDate(2007, 1, 1), 24), 28);
    form->ui->BitBtn2->click();
    ASSERT_TRUE(form2.ui.isBuilt());
    EXPECT_EQ(form2.geometry(), QRect(40, 30, 700, 600));
    EXPECT_EQ(form2.minimumSize(), QSize(624, 524)) << "as designed";
    // The 700-pixel placement is 76 pixels wider than the designed 624, and all of that extra
    // width goes to the chart.
    EXPECT_EQ(results().Chart1->width(), 624 + 76) << "the chart takes the extra width";
}

TEST_F(ResultsWindowTest, TooLittleDataIsANoticeAndNothingElse) {
    putDiary(diaryOfCycles({20}), 28);
    // The notice is answered Ok in advance so the click does not wait on a box.
    dialogs.answer(Answer::Ok);
    form->ui->BitBtn2->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Confirm, "Слишком мало данных для просотра результатов"}}));
    EXPECT_EQ(dialogs.lastButtons, Buttons::Ok);
    EXPECT_FALSE(form2.isVisible());
    EXPECT_EQ(results().l1->text(), QString());
}

TEST_F(ResultsWindowTest, WholePeriodThenCyclesThenBack) {
    putDiary(diaryOfCycles({5, 28, 26, 9}, QDate(2007, 1, 1), 24), 28);
    form->ui->BitBtn2->click();
    EXPECT_TRUE(form2.isVisible());
    EXPECT_EQ(results().l1->text(), QStringLiteral("01.01.2007"));
    // 68 days is 5+28+26+9, and with cycle length 28 that gives 68/28 = 2 full cycles.
    EXPECT_EQ(results().l2->text(), date(68));
    EXPECT_EQ(results().l3->text(), QStringLiteral("68"));
    EXPECT_EQ(results().l4->text(), QStringLiteral("2"));
    EXPECT_TRUE(results().Presult2->isVisibleTo(&form2));
    EXPECT_FALSE(results().Presult1->isVisibleTo(&form2));
    EXPECT_EQ(grid().rows(), 4);
    EXPECT_EQ(grid().cell(0, 0), QStringLiteral("№ цикла"));
    // Cycle 1 has only 5 days and gets a blank row; cycle 2 spans diary days 6 to 33, and cycle 3
    // is 26 days long.
    EXPECT_EQ(grid().cell(0, 1), QString());
    EXPECT_EQ(grid().cell(0, 2), "2 (" + date(6) + " - " + date(33) + ")");
    EXPECT_EQ(grid().cell(3, 3), QStringLiteral("26 дней"));
    EXPECT_EQ(results().Chart1->data().curve.size(), 68);

    // The cycle list offers the full cycles of the statistics.
    results().RadioGroup1->setItemIndex(1);
    // Only two entries are offered, matching the 2 full cycles, although the grid has rows for
    // three cycles.
    EXPECT_TRUE(results().List_cikl->isVisibleTo(&form2));
    EXPECT_EQ(cycleList(), (QStringList{"Цикл 1: " + date(1) + " - " + date(5),
                                        "Цикл 2: " + date(6) + " - " + date(33)}));
    EXPECT_EQ(results().List_cikl->currentIndex(), -1);
    EXPECT_TRUE(results().Presult2->isVisibleTo(&form2)) << "nothing changes until a pick";

    results().List_cikl->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends on user interaction, so the
    // test emits it to act as the user's pick.
    emit results().List_cikl->activated(1);
    EXPECT_TRUE(results().Presult1->isVisibleTo(&form2));
    EXPECT_FALSE(results().Presult2->isVisibleTo(&form2));
    EXPECT_EQ(results().ldo1->text(),
              QStringLiteral("Просмотр результатов за период 2-го цикла. "));
    // Cycle 2 starts on diary day 6, so days 18 to 20 are its cycle days 13 to 15, and the fertile
    // days 12 to 26 are its days 7 to 21.
    EXPECT_EQ(results().Lovul->text(), date(18) + ", " + date(19) + ", " + date(20));
    EXPECT_EQ(results().Lfertil->text(), date(12) + " - " + date(26));
    EXPECT_EQ(results().Llong->text(), QStringLiteral("28 суток"));
    EXPECT_EQ(results().Minfo->toPlainText(),
              QStringLiteral("Серьезных отклонений небыло выявлено"));
    EXPECT_EQ(results().Chart1->data().curve.size(), 28);

    // A cycle too short on its own: only the captions change.
    results().List_cikl->setCurrentIndex(0);
    emit results().List_cikl->activated(0);
    EXPECT_EQ(results().ldo1->text(), QStringLiteral("Просмотр результатов за период 1-го цикла."));
    // The 5-day cycle is not analysed: the chart is emptied and only the caption is rewritten.
    EXPECT_EQ(results().Chart1->data().curve.size(), 0) << "the pick clears the chart";
    // Llong still shows the 28 days of the cycle picked before.
    EXPECT_EQ(results().Llong->text(), QStringLiteral("28 суток"));

    results().RadioGroup1->setItemIndex(0);
    EXPECT_FALSE(results().List_cikl->isVisibleTo(&form2));
    EXPECT_TRUE(results().Presult2->isVisibleTo(&form2));
    // Returning to the whole period brings back the full 68-point curve.
    EXPECT_EQ(results().Chart1->data().curve.size(), 68);
}

TEST_F(ResultsWindowTest, TheResultsGridShowsItsTextsWholeAndKeepsItsFirstColumn) {
    // The program's font, and a larger one.
    for (const QFont& font :
         {QFont(QStringLiteral("Sans Serif"), 8), QFont(QStringLiteral("Sans Serif"), 12)}) {
        SCOPED_TRACE(font.pointSize());
        form2.setFont(font);
        putDiary(diaryOfCycles({28, 28, 28}, QDate(2007, 8, 12)), 28);
        form->ui->BitBtn2->click();
        ASSERT_EQ(grid().rows(), 4);
        // Every cell in the five columns, header row included, must fit its column with 6 pixels
        // to spare, for both fonts.
        const QFontMetrics metrics(grid().font());
        // A cell's text has a margin of 3 pixels on either side.
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < grid().rows(); ++r)
                EXPECT_LE(metrics.horizontalAdvance(grid().cell(c, r)) + 6, grid().colWidth(c))
                    << "column " << c << ": " << grid().cell(c, r).toStdString();

        // Scrolled sideways, the first column stays where it was.
        QScrollBar* sideways = grid().horizontalScrollBar();
        // The fixed column's area is grabbed at both ends of the sideways scroll; equal images
        // mean it did not move.
        sideways->setValue(0);
        const QRect first(0, 0, grid().frameWidth() + grid().colWidth(0),
                          grid().viewport()->geometry().bottom());
        const QImage before = grid().grab(first).toImage();
        sideways->setValue(sideways->maximum());
        EXPECT_EQ(grid().grab(first).toImage(), before);
    }
    // This runs after the loop, so it applies to the 12-point font, which is set last.
    EXPECT_GT(grid().horizontalScrollBar()->maximum(), 0) << "the larger font needs scrolling";
}

TEST_F(ResultsWindowTest, GridDoubleClickShowsThatCycle) {
    putDiary(diaryOfCycles({28, 28, 28}), 28);
    form->ui->BitBtn2->click();
    // A double click on the fixed first column of row 2 (rows are 20 pixels high).
    const QPoint at(grid().frameWidth() + 10, grid().frameWidth() + 2 * 20 + 10);
    // y = frame + 2×20 + 10 is the middle of row 2. The events go to the child widget under that
    // point, with the point mapped into the child's own coordinates.
    QWidget* target = grid().childAt(at);
    ASSERT_NE(target, nullptr);
    const QPoint local = target->mapFrom(&grid(), at);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    // Grid row 2 is cycle 2: list index 1, diary days 29 to 56.
    EXPECT_EQ(results().RadioGroup1->itemIndex(), 1);
    EXPECT_EQ(results().List_cikl->currentIndex(), 1);
    EXPECT_EQ(results().ldo2->text(), date(29) + " - " + date(56));

    // A row beyond the list's entries leaves none chosen.
    results().List_cikl->removeItem(2);
    // With the third entry removed, grid row 3 matches no list entry, so the double click shows a
    // warning instead of choosing a cycle.
    grid().setRow(3);
    form2.SGresDblClick();
    EXPECT_EQ(
        dialogs.take(),
        (QList<ShownBox>{{Box::Warning, "Не выбран цикл. Выберите желаемый цикл для просмотра"}}));
}

TEST_F(ResultsWindowTest, TypingIntoTheCycleListChangesNothing) {
    putDiary(diaryOfCycles({28, 28}), 28);
    form->ui->BitBtn2->click();
    results().RadioGroup1->setItemIndex(1);
    QComboBox* list = results().List_cikl;
    const QStringList entries = cycleList();
    // The clipboard holds text so that the Ctrl+V case has something it could paste.
    QApplication::clipboard()->setText(QStringLiteral("7"));
    // Each key sequence runs once with no entry chosen and once with entry 1 chosen. Entries,
    // choice, text, caption and the 56-point whole-period curve (2 × 28 days) must all stay as
    // they were.
    const struct {
        const char* name;
        std::function<void()> keys;
    } cases[] = {
        {"a digit and Enter",
         [&] {
             QTest::keyClicks(list, "5");
             QTest::keyClick(list, Qt::Key_Return);
         }},
        {"letters",
         [&] {
             QTest::keyClicks(list, "ab");
             QTest::sendKeyEvent(QTest::Click, list, Qt::Key_unknown, QStringLiteral("ж"),
                                 Qt::NoModifier);
         }},
        {"Backspace and Delete",
         [&] {
             QTest::keyClick(list, Qt::Key_Backspace);
             QTest::keyClick(list, Qt::Key_Delete);
         }},
        // Keys that some platforms send without a text.
        {"Delete and a paste without text, then Enter",
         [&] {
             QTest::sendKeyEvent(QTest::Click, list, Qt::Key_Delete, QString(), Qt::NoModifier);
             QTest::sendKeyEvent(QTest::Click, list, Qt::Key_V, QString(), Qt::ControlModifier);
             QTest::keyClick(list, Qt::Key_Enter);
         }},
    };
    // With no entry chosen and with the second one chosen.
    for (int chosen : {-1, 1})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", entry " + std::to_string(chosen));
            list->setCurrentIndex(chosen);
            const QString text = list->currentText();
            const QString caption = results().ldo1->text();
            c.keys();
            EXPECT_EQ(cycleList(), entries);
            EXPECT_EQ(list->currentIndex(), chosen);
            EXPECT_EQ(list->currentText(), text);
            EXPECT_EQ(results().ldo1->text(), caption) << "nothing was analysed";
            EXPECT_EQ(results().Chart1->data().curve.size(), 56);
        }
}

TEST_F(ResultsWindowTest, ResultsOfAnEarlierRunNeverShowAsCurrent) {
    putDiary(diaryOfCycles({28, 28, 28}), 28);
    form->ui->BitBtn2->click();
    results().RadioGroup1->setItemIndex(1);
    ASSERT_EQ(results().List_cikl->count(), 3);
    results().List_cikl->setCurrentIndex(2);
    results().RadioGroup1->setItemIndex(0);
    // Index 2 was chosen before the view went back to the whole period, so a later run could find
    // it stale.
    EXPECT_EQ(grid().rows(), 4);

    // A shorter first cycle now: it is not analysed, and its old row is blanked.
    QList<DiaryEntry> diary = diaryOfCycles({10, 28, 28}, QDate(2007, 1, 1), 19);
    putDiary(diary, 28);
    form->ui->BitBtn2->click();
    // Row 1 held cycle 1 in the earlier run; the new 10-day first cycle is not analysed and its
    // cell is blank.
    EXPECT_EQ(grid().cell(0, 1), QString());
    EXPECT_TRUE(grid().cell(0, 2).startsWith(QStringLiteral("2 (")));

    // One cycle longer than the cycle length: the statistics count 2 full cycles, the tables
    // hold 1; the list offers only that one and keeps no stale choice, so the whole period is
    // shown.
    results().RadioGroup1->setItemIndex(1);
    results().List_cikl->setCurrentIndex(1);
    putDiary(diaryOfCycles({40}), 20);
    form->ui->BitBtn2->click();
    EXPECT_EQ(results().l4->text(), QStringLiteral("2"));
    EXPECT_EQ(cycleList(), (QStringList{"Цикл 1: " + date(1) + " - " + date(40)}));
    EXPECT_EQ(results().RadioGroup1->itemIndex(), 0);
}

TEST_F(ResultsWindowTest, AnotherDiaryShowsNothingOfTheChosenCycle) {
    // Every text the window shows, wherever it stands.
    auto shownTexts = [&] {
        // Joining every shown text with '|' lets a single contains() check find a 2007 date
        // anywhere in the window.
        QStringList texts;
        for (const QLabel* label : form2.findChildren<QLabel*>())
            texts << label->text();
        texts << results().Minfo->toPlainText() << cycleList();
        for (int r = 0; r < grid().rows(); ++r)
            for (int c = 0; c < 5; ++c)
                texts << grid().cell(c, r);
        return texts.join(QLatin1Char('|'));
    };
    const QString whole = QStringLiteral("Просмотр результатов за весь период измерений.");
    // In the first and third cases, 28+10 = 38 days are charted. The last case keeps view 1 with
    // cycle 3 chosen, but that 20-day cycle is not analysed, so no panel shows and the chart is
    // empty.
    const struct {
        const char* name;
        bool byReport; // else the user picks it
        QList<int> nextDiary;
        int view;
        QString ldo1;
        QFrame* panel; // the result panel shown, if any
        int days;      // on the chart
    } cases[] = {
        {"picked, then one full cycle", false, {28, 10}, 0, whole + " ", results().Presult2, 38},
        {"picked, then too short a diary", false, {22}, 0, whole, nullptr, 0},
        {"reported, then one full cycle", true, {28, 10}, 0, whole + " ", results().Presult2, 38},
        {"picked, then a cycle 3 too short",
         false,
         {28, 28, 20, 28},
         1,
         "Просмотр результатов за период 3-го цикла.",
         nullptr,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cycle 3 of a diary of 2007 is shown.
        putDiary(diaryOfCycles({28, 28, 28}), 28);
        form->ui->BitBtn2->click();
        if (c.byReport) {
            // In the report path, N2 opens the report window, row 3 is chosen and its two buttons
            // are clicked with a file name answered in advance. take() discards the boxes this
            // showed, so the later check sees only the new run's boxes.
            form->ui->N2->trigger();
            form->uiReport->ListBox1->setCurrentRow(3);
            dialogs.answerFileName(dir.path() + QStringLiteral("/report.html"));
            form->uiReport->Button4->click();
            form->uiReport->Button5->click();
            dialogs.take();
        } else {
            results().RadioGroup1->setItemIndex(1);
            // Index 2 is cycle 3, whose dates are in 2007.
            results().List_cikl->setCurrentIndex(2);
            emit results().List_cikl->activated(2);
        }
        // Both paths must have put the 28-day cycle 3 on show before the diary is replaced.
        ASSERT_EQ(results().Llong->text(), QStringLiteral("28 суток"));

        // Another diary, of 2008.
        putDiary(diaryOfCycles(c.nextDiary, QDate(2008, 3, 1)), 28);
        form->ui->BitBtn2->click();
        // No box may appear, because the user picked nothing in the new diary that the run could
        // warn about.
        EXPECT_EQ(dialogs.take(), QList<ShownBox>()) << "the user chose nothing";
        EXPECT_TRUE(form2.isVisible());
        EXPECT_EQ(results().RadioGroup1->itemIndex(), c.view);
        EXPECT_EQ(results().List_cikl->isVisibleTo(&form2), c.view == 1);
        EXPECT_EQ(results().ldo1->text(), c.ldo1);
        EXPECT_EQ(results().Presult1->isVisibleTo(&form2), c.panel == results().Presult1);
        EXPECT_EQ(results().Presult2->isVisibleTo(&form2), c.panel == results().Presult2);
        EXPECT_FALSE(shownTexts().contains(QStringLiteral(".2007"))) << shownTexts().toStdString();
        EXPECT_EQ(results().Chart1->data().curve.size(), c.days);

        // Back to the whole period for the next case.
        results().RadioGroup1->setItemIndex(0);
    }
}

TEST_F(ResultsWindowTest, CycleLengthZeroIsRefused) {
    // A cycle length of 0 is refused with a warning, and the results window stays hidden.
    putDiary(diaryOfCycles({28}), 0);
    form->ui->BitBtn2->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{{Box::Warning, "Длительность цикла в настройках программы должна "
                                              "быть не меньше 1 дня. Исправьте её и повторите."}}));
    EXPECT_FALSE(form2.isVisible());
}

TEST_F(ResultsWindowTest, TheResultsWindowGoesToTheTrayWithTheMainWindow) {
    // Both windows must carry the same icon, compared as 32-pixel images.
    const QImage programIcon = form->windowIcon().pixmap(32).toImage();
    ASSERT_FALSE(programIcon.isNull());
    EXPECT_EQ(form2.windowIcon().pixmap(32).toImage(), programIcon);

    putDiary(diaryOfCycles({28, 28}), 28);
    // The test runs once with the results window open and once after closing it, so restoring from
    // the tray must bring it back only if it was showing.
    for (bool resultsShown : {true, false}) {
        SCOPED_TRACE(resultsShown ? "results shown" : "results closed");
        form->show();
        form->ui->BitBtn2->click();
        if (!resultsShown)
            form2.close();
        // What minimising does on a desktop with a tray.
        form->CTI->toTray();
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form2.isVisible());

        // A tray click restores the main window.
        emit form->CTI->clicked();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form2.isVisible(), resultsShown);
    }
}

TEST_F(ResultsWindowTest, ChartSavesAsAWindowsBitmapOfItsSize) {
    putDiary(diaryOfCycles({28, 28}), 28);
    form->ui->BitBtn2->click();
    const QString path = dir.path() + QStringLiteral("/chart.bmp");
    results().Chart1->saveBitmap(path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // 54 bytes covers the 14-byte BMP file header and the 40-byte info header, so the fields read
    // below lie inside the file.
    ASSERT_GT(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    // Offset 2 holds the file size, 18 the width and 22 the height, all little-endian. A negative
    // height marks top-down row order, hence abs.
    EXPECT_EQ(qFromLittleEndian<quint32>(bytes.constData() + 2), quint32(bytes.size()));
    EXPECT_EQ(qFromLittleEndian<qint32>(bytes.constData() + 18), results().Chart1->width());
    EXPECT_EQ(std::abs(qFromLittleEndian<qint32>(bytes.constData() + 22)),
              results().Chart1->height());
    EXPECT_EQ(results().Chart1->size(), QSize(624, 218));

    // A path inside a missing directory must raise InOutError.
    EXPECT_THROW(results().Chart1->saveBitmap(dir.path() + QStringLiteral("/no/such/chart.bmp")),
                 InOutError);
}

namespace {

// Pixels of exactly one colour in an image.
int pixelsOf(const QImage& image, QColor colour) {
    int n = 0;
    // Colours must match exactly, so antialiased pixels of a nearby shade are not counted.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// The strip's marks by date: "10.02 S+ P".
QStringList marksOf(const ObservationStrip& strip) {
    QStringList marks;
    // An empty mucus and peak leave trailing spaces that trimmed() removes, so a bleeding-only day
    // reads "29.01".
    for (const StripDay& d : strip.days)
        marks << (QStringList{d.date.toString(QStringLiteral("dd.MM")), d.mucus, d.peak})
                     .join(QLatin1Char(' '))
                     .trimmed();
    return marks;
}

} // namespace

TEST_F(ResultsWindowTest, ACycleShowsHerObservationsUnderTheCurveButNotInTheReportPicture) {
    // Two cycles of 28 days from 01.01.2007, each with a rise the rule confirms on its day 17.
    putDiary(diaryOfCycles({28, 28}), 28);
    // The second cycle starts on 29 January, the 29th diary day.
    const QDate second(2007, 1, 29);
    const auto dayOf = [&](int cycleDay) { return second.addDays(cycleDay - 1); };
    for (const auto& [cycleDay, bleeding] :
         {std::pair{1, Bleeding::Heavy}, {2, Bleeding::Medium}, {3, Bleeding::Spotting}})
        form->shownDiary().setObservations(dayOf(cycleDay), DayObservations{.bleeding = bleeding});
    // Mucus is set on cycle days 10 to 16. The last Stretchy day is day 13 (10.02), where P is
    // expected, and the three Dry days after it count 1 to 3.
    const Mucus mucus[] = {Mucus::Wet, Mucus::Creamy, Mucus::Stretchy, Mucus::Stretchy,
                           Mucus::Dry, Mucus::Dry,    Mucus::Dry};
    for (int i = 0; i < 7; ++i)
        form->shownDiary().setObservations(dayOf(10 + i), DayObservations{.mucus = mucus[i]});
    form->ui->BitBtn2->click();

    // The whole period places the second cycle's days after the first's 28.
    const ObservationStrip whole = results().Chart1->data().strip;
    // 3 bleeding days plus 7 mucus days make 10 strip days. The 7th is the peak on cycle day 13,
    // placed at x = 28 + 13 = 41.
    ASSERT_EQ(whole.days.size(), 10);
    EXPECT_EQ(whole.days[6].peak, QStringLiteral("P"));
    EXPECT_EQ(whole.days[6].x, 28 + 13);

    results().RadioGroup1->setItemIndex(1);
    results().List_cikl->setCurrentIndex(1);
    emit results().List_cikl->activated(1);
    const ChartData shown = results().Chart1->data();
    EXPECT_EQ(marksOf(shown.strip),
              (QStringList{"29.01", "30.01", "31.01", "07.02 f", "08.02 S", "09.02 S+",
                           "10.02 S+ P", "11.02 t 1", "12.02 t 2", "13.02 t 3"}));
    EXPECT_EQ(shown.strip.rows,
              (QList<StripRow>{StripRow::Bleeding, StripRow::Mucus, StripRow::Peak}));
    // From the day after the start rule's cycle day 5 to the temperature's confirmation on 17.
    EXPECT_EQ(shown.strip.bands, (QList<FertileBand>{{5.5, 17.5}}));

    // The bleeding's bars on screen; the report's picture is that of the chart without them.
    const QColor bleeding(192, 0, 32);
    EXPECT_GT(pixelsOf(results().Chart1->grab().toImage(), bleeding), 0);
    Chart plainChart;
    plainChart.resize(results().Chart1->size());
    ChartData plain = shown;
    plain.strip = {};
    plainChart.setData(plain);
    EXPECT_EQ(pixelsOf(plainChart.grab().toImage(), bleeding), 0);
    // The shown chart's picture() equals that of the chart without a strip, so the report's
    // picture carries no observation marks.
    EXPECT_EQ(results().Chart1->picture(), plainChart.picture());
}

TEST_F(ResultsWindowTest, ADiaryWithoutObservationsDrawsNoStrip) {
    putDiary(diaryOfCycles({28, 28}), 28);
    form->ui->BitBtn2->click();
    // Both the whole period and a single cycle give an empty strip.
    EXPECT_TRUE(results().Chart1->data().strip.isEmpty());

    results().RadioGroup1->setItemIndex(1);
    results().List_cikl->setCurrentIndex(1);
    emit results().List_cikl->activated(1);
    EXPECT_TRUE(results().Chart1->data().strip.isEmpty());
}

TEST_F(ResultsWindowTest, DaysHerDoubleCheckCallsFertileAreNeverDrawnAsSafe) {
    // Two cycles of 28 days from 01.01.2007: the calendar estimate calls days 1–6 safe.
    putDiary(diaryOfCycles({28, 28}), 28);
    form->ui->BitBtn2->click();
    const QList<ChartPoint> plain = results().Chart1->data().curve;
    // Index 2 is day 3 of the first cycle.
    ASSERT_EQ(plain[2].colour, kBlue) << "day 3 is safe by the calendar";
    EXPECT_FALSE(results().DoubleCheckNote->isVisible());

    // «тягучая» mucus on day 3 makes it fertile whatever the calendar says.
    form->shownDiary().setObservations(QDate(2007, 1, 3), {.mucus = Mucus::Stretchy});
    form->ui->BitBtn2->click();
    const QList<ChartPoint> shown = results().Chart1->data().curve;
    ASSERT_EQ(shown.size(), plain.size());
    EXPECT_EQ(shown[2].colour, kRed);
    EXPECT_TRUE(results().DoubleCheckNote->isVisible());
    EXPECT_EQ(results().DoubleCheckNote->text(),
              QStringLiteral("Дни, фертильные по двойной проверке, показаны как фертильные."));
    // Every point whose colour changed must now be red; no point may change to any other colour.
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].colour != plain[i].colour) {
            EXPECT_EQ(shown[i].colour, kRed) << "only safe points turn fertile, point " << i;
        }
    }
}
