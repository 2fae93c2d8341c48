/*
 * Drives the report panel of the main form through FormFixture, with dialogs that answer from a
 * queue. Each test puts a diary into the form and triggers N2 to open the panel, whose list offers
 * the whole period and then the cycles. It then chooses an entry and clicks Button4. Button4 shows
 * the save dialog preset to "report <entry>.html", writes the page and a chart bitmap, and shows a
 * box. take() hands over the boxes shown since the last call, and written pages are compared line
 * by line with reference files.
 */
#include "platform/Cp1251.h"
#include "platform/Errors.h"
#include "platform/RadioGroup.h"
#include "platform/StringGrid.h"
#include "results/Chart.h"

#include "Diaries.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Psave.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace luneta;
using namespace luneta::test;

namespace {

// 18 days of a cycle of 18, then 6 days of the next; a note with markup characters.
const QList<QStringList> kDiary{
    {"01.10.2007", "07:30", "1", "36,6", ""},
    {"02.10.2007", "07:30", "2", "36,4", ""},
    {"03.10.2007", "07:30", "3", "36,3", "t < 37 & насморк"},
    {"04.10.2007", "07:30", "4", "36,4", ""},
    {"05.10.2007", "07:30", "5", "36,8", ""},
    {"06.10.2007", "07:30", "6", "36,9", ""},
    {"07.10.2007", "07:30", "7", "37,0", ""},
    {"08.10.2007", "07:30", "8", "36,9", ""},
    {"09.10.2007", "07:30", "9", "37,0", ""},
    {"10.10.2007", "07:30", "10", "37,1", ""},
    {"11.10.2007", "07:30", "11", "37,0", ""},
    {"12.10.2007", "07:30", "12", "36,9", ""},
    {"13.10.2007", "07:30", "13", "37,0", ""},
    {"14.10.2007", "07:30", "14", "37,1", ""},
    {"15.10.2007", "07:30", "15", "37,0", ""},
    {"16.10.2007", "07:30", "16", "36,9", ""},
    {"17.10.2007", "07:30", "17", "36,8", ""},
    {"18.10.2007", "07:30", "18", "36,7", ""},
    {"19.10.2007", "07:30", "1", "36,5", ""},
    {"20.10.2007", "07:30", "2", "36,4", "жар"},
    {"21.10.2007", "07:30", "3", "36,3", ""},
    {"22.10.2007", "07:30", "4", "36,4", ""},
    {"23.10.2007", "07:30", "5", "36,5", ""},
    {"24.10.2007", "07:30", "6", "36,4", ""},
};

class ReportPanelTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->FormActivate();
    }

    // Texts of the list's entries, top to bottom.
    QStringList periods() {
        QStringList entries;
        for (int i = 0; i < list()->count(); ++i)
            entries << list()->item(i)->text();
        return entries;
    }
    QListWidget* list() { return form->uiReport->ListBox1; }

    // Chooses a period and writes its report to `name` in the data folder.
    void write(int entry, const QString& name) {
        // The file name is queued before the click, because Button4 asks for it during the click.
        list()->setCurrentRow(entry);
        dialogs.answerFileName(dir.path() + QLatin1Char('/') + name);
        form->uiReport->Button4->click();
    }

    // Reads a reference page from the folder named by LUNETA_TEST_DATA.
    QByteArray reference(const char* name) {
        QFile file(QStringLiteral(LUNETA_TEST_DATA "/") + QString::fromLatin1(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    // Runs to the longer of the two. value() yields an empty line past the end, so a missing or
    // extra line shows up with its number.
    void expectSameLines(const QByteArray& actual, const QByteArray& expected) {
        const QList<QByteArray> a = actual.split('\n');
        const QList<QByteArray> e = expected.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i)
            EXPECT_EQ(a.value(i), e.value(i)) << "line " << i + 1;
    }

    void expectBitmap(const QString& name) {
        const QImage image(dir.path() + QLatin1Char('/') + name, "BMP");
        EXPECT_FALSE(image.isNull()) << name.toStdString();
        EXPECT_EQ(image.size(), QSize(624, 218)) << "the chart at its designed size";
    }
};

} // namespace

TEST_F(ReportPanelTest, ReportsMatchTheReferenceFiles) {
    putDiary(kDiary);
    // With Elong at 18, the days numbered 1 to 18 form cycle 1, and the six days after them make
    // no cycle entry.
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->ui->N2->trigger();
    EXPECT_FALSE(form2.isVisible()) << "the results window stays hidden";
    EXPECT_TRUE(form->Psave->isVisibleTo(form.get()));
    ASSERT_EQ(periods(), (QStringList{"за весь период 01.10.2007 - 24.10.2007",
                                      "Цикл 1  01.10.2007 - 18.10.2007"}));
    EXPECT_EQ(list()->currentRow(), -1);

    write(0, "whole.html");
    write(1, "cycle.html");
    // Each write shows the save dialog preset to "report " and the entry's text, then an
    // information box naming the report.
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{
                  {Box::SaveDialog, "report за весь период 01.10.2007 - 24.10.2007.html"},
                  {Box::Information, "Отчет за весь период 01.10.2007 - 24.10.2007"},
                  {Box::SaveDialog, "report Цикл 1  01.10.2007 - 18.10.2007.html"},
                  {Box::Information, "Отчет Цикл 1  01.10.2007 - 18.10.2007"},
              }));
    expectSameLines(dir.read("whole.html"), reference("whole-period.html"));
    expectSameLines(dir.read("cycle.html"), reference("cycle-1.html"));
    // Charts are named by the span of their period; a cycle's chart name ends in its number.
    expectBitmap(QStringLiteral("01.10.2007-24.10.2007.bmp"));
    expectBitmap(QStringLiteral("01.10.2007-18.10.2007_1.bmp"));
    EXPECT_FALSE(form2.isVisible());
    EXPECT_TRUE(form->Psave->isVisibleTo(form.get())) << "the panel stays open";
}

TEST_F(ReportPanelTest, TheDeviationTextKeepsItsCarriageReturns) {
    // A flat curve: the one deviation found is numbered after a carriage return, and the
    // closing advice follows another.
    QList<QStringList> flat;
    // Twenty days, numbered 1 to 18 and then 1 and 2, with 36,6 on odd days and 36,7 on even ones.
    for (int day = 1; day <= 20; ++day)
        flat << QStringList{QStringLiteral("%1.10.2007").arg(day, 2, 10, QLatin1Char('0')), "07:30",
                            QString::number(day < 19 ? day : day - 18), day % 2 ? "36,6" : "36,7",
                            ""};
    putDiary(flat);
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->ui->N2->trigger();
    // Entry 1 is the one cycle, the first 18 days.
    write(1, "flat.html");
    dialogs.take();
    const QByteArray bytes = dir.read("flat.html");
    EXPECT_TRUE(bytes.contains(
        "</TABLE><BR>\r\n<BR>\r1" +
        toCp1251(QStringLiteral("-я проблема. Если на протяжении всего цикла температура"))));
    EXPECT_TRUE(bytes.endsWith(toCp1251(
        QStringLiteral("наблюдается во всех циклах - нужно обратиться к врачу.\rобратитесь "
                       "к врачу за консультацией\r\n</CENTER></BODY></HTML>\r\n"))));
    // Every line ends with CR LF; the two separators inside the text stay single CRs.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r') - bytes.count("\r\n"), 2);
}

TEST_F(ReportPanelTest, PeriodListOffersTheFullCyclesWhenTheDiaryIsLongEnough) {
    const ShownBox tooLittle{Box::Confirm, "Слишком мало данных для просотра результатов"};
    const ShownBox noPeriod{Box::Warning,
                            "Не выбран период за который необходимо произвести отчет."};
    const struct {
        const char* name;
        QList<int> cycles;
        QStringList expected; // entry texts without the dates
        // True when opening shows the too-little-data box; that box is answered Ok and stops the
        // preparation.
        bool preparationStops;
    } cases[] = {
        {"20 rows: the preparation stops, the list is emptied", {20}, {}, true},
        {"22 rows: not rebuilt but emptied", {22}, {}, false},
        {"23 rows, no full cycle", {23}, {"за весь период"}, false},
        {"60 rows: two full cycles of three",
         {28, 28, 4},
         {"за весь период", "Цикл 1", "Цикл 2"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier opening on a longer diary (another profile, say), with a period chosen.
        putDiary(diaryOfCycles({18, 18, 18}), 18);
        form->ui->N2->trigger();
        // Row 3, cycle 3, exists only in this longer list.
        list()->setCurrentRow(3);
        form->uiReport->Button5->click();

        putDiary(diaryOfCycles(c.cycles), 28);
        if (c.preparationStops)
            dialogs.answer(Answer::Ok);
        form->ui->N2->trigger();
        QStringList heads;
        for (const QString& entry : periods())
            heads << entry.section(QStringLiteral("  "), 0, 0).section(QStringLiteral(" 0"), 0, 0);
        EXPECT_EQ(heads, c.expected);
        // Nothing is chosen, so nothing of either diary can be written.
        form->uiReport->Button4->click();
        const QList<ShownBox> boxes =
            c.preparationStops ? QList<ShownBox>{tooLittle, noPeriod} : QList<ShownBox>{noPeriod};
        EXPECT_EQ(dialogs.take(), boxes);
        EXPECT_TRUE(QDir(dir.path()).entryList({"*.html", "*.bmp"}).isEmpty());
        form->uiReport->Button5->click();
    }
    // From the last case: cycle 2 follows the 28 days of cycle 1 and spans 28 days itself.
    EXPECT_EQ(periods()[2], QStringLiteral("Цикл 2  29.01.2007 - 25.02.2007"));
}

TEST_F(ReportPanelTest, NothingChosenOrNoNameWritesNothing) {
    putDiary(kDiary);
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->ui->N2->trigger();
    form->uiReport->Button4->click();
    EXPECT_EQ(dialogs.take(),
              (QList<ShownBox>{
                  {Box::Warning, "Не выбран период за который необходимо произвести отчет."}}));
    // The warning leaves the focus on the list, where the choice is missing.
    EXPECT_EQ(form->focusWidget(), list());

    list()->setCurrentRow(0);
    // The empty name gets a warning after the save dialog, and nothing is written.
    dialogs.answerFileName(QString());
    form->uiReport->Button4->click();
    EXPECT_EQ(
        dialogs.take(),
        (QList<ShownBox>{{Box::SaveDialog, "report за весь период 01.10.2007 - 24.10.2007.html"},
                         {Box::Warning, "Не введено имя файла."}}));
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.html", "*.bmp"}).isEmpty());
}

TEST_F(ReportPanelTest, AnExistingFileIsReplacedOnlyOnYes) {
    putDiary(kDiary);
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->ui->N2->trigger();
    dir.write("old.html", "old report");
    const QString question = "Введенный выми файл уже существует. Хотите переписать его?";
    const QString preset = "report Цикл 1  01.10.2007 - 18.10.2007.html";

    // No asks for a name again, Cancel stops.
    list()->setCurrentRow(1);
    // Queued in the order asked: a name; then No to replacing it, which asks for a name again;
    // then that name; then Cancel, which ends the write.
    dialogs.answerFileName(dir.path() + "/old.html");
    dialogs.answer(Answer::No);
    dialogs.answerFileName(dir.path() + "/old.html");
    dialogs.answer(Answer::Cancel);
    form->uiReport->Button4->click();
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::SaveDialog, preset},
                                               {Box::Confirm, question},
                                               {Box::SaveDialog, preset},
                                               {Box::Confirm, question}}));
    // Neither No nor Cancel touched the old file.
    EXPECT_EQ(dir.read("old.html"), QByteArray("old report"));

    dialogs.answerFileName(dir.path() + "/old.html");
    dialogs.answer(Answer::Yes);
    form->uiReport->Button4->click();
    dialogs.take();
    // Yes replaces the old content with the full report of cycle 1.
    expectSameLines(dir.read("old.html"), reference("cycle-1.html"));
}

TEST_F(ReportPanelTest, ACycleTooShortToAnalyseGetsItsOwnChart) {
    // Cycle 1 holds three days (cycle days 16 to 18): listed, but too short to analyse.
    putDiary(diaryOfCycles({3, 18, 18}, QDate(2007, 6, 1), 16), 18);
    form->ui->N2->trigger();
    ASSERT_EQ(periods().size(), 3);
    // The second cycle is written first, so the chart then shown is an analysed cycle's. Writing
    // the first cycle must then draw the short cycle's own three days.
    write(2, "second.html"); // the chart of an analysed cycle is shown before
    write(1, "first.html");
    dialogs.take();
    expectBitmap(QStringLiteral("01.06.2007-03.06.2007_1.bmp"));
    EXPECT_EQ(form2.ui->Chart1->data().curve.size(), 3) << "the short cycle's own curve";
    const QList<QByteArray> lines = dir.read("first.html").split('\n');
    // After the final CR LF, split leaves an empty piece, and before it comes the closing line, so
    // the analysis line is third from the end.
    EXPECT_EQ(lines[lines.size() - 3],
              toCp1251(QStringLiteral("<BR>Невозможно. Наблюдаемых дней меньше длительности "
                                      "цикла.\r")));
    EXPECT_FALSE(dir.read("first.html").contains("Вероятная"));
}

TEST_F(ReportPanelTest, AStaleCycleListIsRefilledBeforeTheChoice) {
    putDiary(diaryOfCycles({18, 18, 18}), 18);
    form->ui->N2->trigger();
    write(3, "third.html");
    dialogs.take();
    // A shorter diary now: the results window's list still names three cycles.
    putDiary(kDiary);
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->uiReport->Button5->click();
    form->ui->N2->trigger();
    write(1, "cycle.html");
    dialogs.take();
    // Entry 1 is cycle 1 of the new diary rather than of the old list, as the match with the
    // reference shows.
    expectSameLines(dir.read("cycle.html"), reference("cycle-1.html"));
}

TEST_F(ReportPanelTest, AFailedWriteReportsNoSuccess) {
    putDiary(kDiary);
    form->uiOptions->Elong->setText(QStringLiteral("18"));
    form->ui->N2->trigger();
    list()->setCurrentRow(0);
    // A folder that does not exist makes the write fail.
    dialogs.answerFileName(dir.path() + "/no/such/folder/report.html");
    form->uiReport->Button4->click();
    const QList<ShownBox> boxes = dialogs.take();
    // The save dialog comes first, then the error box in place of the information box.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1].kind, Box::Error);
    EXPECT_TRUE(boxes[1].text.startsWith(QStringLiteral("Не удалось записать")));
}

TEST_F(ReportPanelTest, AnEmptyDiaryIsRefusedAndNothingIsWritten) {
    // A short cycle length once let the empty diary through, with a "whole period" from
    // 01.01.3000 to 01.01.0001.
    for (const char* length : {"5", "28"}) {
        SCOPED_TRACE(length);
        form->uiOptions->Elong->setText(QString::fromLatin1(length));
        form->ui->N2->trigger();
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{
                      {Box::Warning, "В дневнике нет измерений: отчет составить не из чего."}}));
        EXPECT_FALSE(form->Psave->isVisibleTo(form.get()));
        EXPECT_FALSE(form2.isVisible());
        EXPECT_TRUE(form->ui->N7->menuAction()->isEnabled()) << "no panel is left open";
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.html", "*.bmp"}).isEmpty());
}

TEST_F(ReportPanelTest, DaysMarkedDisturbedRaiseNoAlarm) {
    // Two fevers of the first phase, marked: without them the second phase is 0,41 higher.
    QList<DiaryEntry> diary = diaryOfCycles({28});
    diary[4].temperature = QStringLiteral("38,2");
    diary[5].temperature = QStringLiteral("38,0");
    // Days 15 to 28 have 36,9 on odd days and 36,8 on even ones, and the last two days are 36,9.
    for (int day = 15; day <= 28; ++day)
        diary[day - 1].temperature = day % 2 || day > 26 ? QStringLiteral("36,9") : "36,8";
    putDiary(diary, 28);
    // Rows 5 and 6 are the two fevers set above. Each row is copied, marked and written back with
    // edit.
    for (const int row : {5, 6}) {
        DiaryRow marked = form->shownDiary().row(row);
        marked.disturbed = true;
        form->shownDiary().edit(row, marked);
    }
    form->ui->N2->trigger();
    write(1, "cycle.html");
    dialogs.take();
    const QString none = QStringLiteral("Серьезных отклонений небыло выявлено");
    // Both the results window and the written page carry the no-deviation text, and the page lacks
    // the low-second-phase warning.
    EXPECT_EQ(form2.ui->Minfo->toPlainText(), none);
    const QByteArray html = dir.read("cycle.html");
    EXPECT_TRUE(html.contains(toCp1251(none)));
    EXPECT_FALSE(html.contains(toCp1251(QStringLiteral("Низкая температура во второй фазе"))));
}
