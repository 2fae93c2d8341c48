/*
 * Drives the main form's doctor-report action end to end and checks the PDF it writes by running
 * poppler-utils programs on it. The fixture activates the form and drains any boxes shown at
 * start. Each test can then queue answers (file name, yes/no, choice) in the order the action asks
 * for them, and read back every box shown through dialogs.take(). putThreeCycles builds the diary
 * that most tests share: a gap, a late rise, two notes and one marked row, which the tests find
 * again in pdftotext's layout text. The last test checks that the chart's report picture leaves
 * note marks out while the widget still paints them.
 */
#include "results/Chart.h"

#include "Diaries.h"
#include "FileSizeLimit.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Pedit.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

using namespace luneta;
using namespace luneta::test;

namespace {

// The output of a poppler-utils program.
QString run(const QString& program, const QStringList& arguments) {
    // Runs the program and waits for it. A failed start is recorded as a test failure, but run
    // still returns whatever output exists (empty), so the caller fails on its own expectation
    // instead of stopping.
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForStarted())
        << program.toStdString() << " from poppler-utils is needed: see tools/install-deps.sh";
    process.waitForFinished();
    // A nonzero exit puts the program's stderr into the failure message.
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

class DoctorReportWindowTest : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        // Activation may itself show boxes. Taking them here leaves the log empty, so each test's
        // take() sees only the boxes of its own actions.
        form->FormActivate();
        dialogs.take();
    }

    // Three cycles: 28 days with a cold on day 3, marked; 28 days without day 9 whose high
    // phase begins late, with a note on its first high day; 12 days of a cycle still running.
    void putThreeCycles() {
        // Index 28 + day - 1 is day `day` of cycle 2. Days 15 to 18 are set low so that cycle 2
        // rises later than cycle 1, which gives the 10-day high phase the report lists.
        QList<DiaryEntry> diary = diaryOfCycles({28, 28, 12});
        for (int day = 15; day <= 18; ++day)
            diary[28 + day - 1].temperature = QStringLiteral("36,4");
        // Index 36 is day 9 of cycle 2, the one day without a record. It is removed after the
        // temperature edits because removal shifts every later index by one.
        diary.removeAt(28 + 8);
        // The summary expects the settings' cycle length to read as 28 days.
        putDiary(diary, 28);
        putNote(3, QStringLiteral("простуда"));
        // Rows are 1-based and counted after the removal, so row 28 + 18 is day 19 of cycle 2, its
        // first high day once days 15 to 18 are low.
        putNote(28 + 18, QStringLiteral("тест на овуляцию"));
        form->uiOptions->LEname->setText(QStringLiteral("Анна"));
        // Row 3 is the day with the cold note, so the summary counts exactly one mark.
        mark(3);
    }
    // Marks a diary row "нарушено" on the edit panel.
    void mark(int row) {
        // Selecting the row and double-clicking opens the edit panel on it; Button7 applies the
        // ticked box.
        form->ui->SG1->setRow(row);
        form->SG1DblClick();
        form->uiEdit->EditDisturbedBox->setChecked(true);
        form->uiEdit->Button7->click();
        // Applying the edit must show no box. ASSERT only leaves this helper, so the caller goes
        // on after a failure here.
        ASSERT_EQ(dialogs.take(), QList<ShownBox>{});
    }

    QString path(const QString& name) const { return dir.file(name); }
    // The action runs synchronously and uses up the queued answers in the order it asks.
    void doctorReport() { form->ui->DoctorReport->trigger(); }

    // A page's text as laid out, each run of blanks one space.
    static QStringList lines(const QString& pdf, int page) {
        // pdftotext writes the single page to stdout ("-"). simplified() trims each line and
        // collapses its blanks, so table rows compare as single-space-joined cells and blank lines
        // become empty strings.
        QStringList out;
        const QString text =
            run(QStringLiteral("pdftotext"),
                {"-layout", "-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
        for (const QString& line : text.split(QLatin1Char('\n')))
            out << line.simplified();
        return out;
    }
    static int pages(const QString& pdf) {
        // Reads the page count from pdfinfo's "Pages:" line. If there is no match the result is 0,
        // and the callers' page loops then run no times.
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                              .match(run(QStringLiteral("pdfinfo"), {pdf}));
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    }
};

} // namespace

// With only three cycles no period choice is offered, so the boxes are just the save dialog and
// the question to open the file. Its Yes answer records an open command in shell.
TEST_F(DoctorReportWindowTest, WritesTheChosenCyclesAsAnA4PdfAndOffersToOpenIt) {
    putThreeCycles();
    const QString pdf = path("report.pdf");
    dialogs.answerFileName(pdf);
    dialogs.answer(Answer::Yes);
    doctorReport();
    // Three cycles: no period to choose.
    EXPECT_EQ(dialogs.take(), (QList<ShownBox>{{Box::SaveDialog, "Анна 01.01.2007-09.03.2007.pdf"},
                                               {Box::Confirm, "Отчёт для врача сохранён в файл «" +
                                                                  QDir::toNativeSeparators(pdf) +
                                                                  "». Открыть его?"}}));
    // shell records the commands it is asked to run instead of running them.
    EXPECT_EQ(shell.calls, QStringList{"open " + pdf});

    EXPECT_TRUE(dir.read("report.pdf").startsWith("%PDF-"));
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Дневник базальной температуры: отчёт для врача")));
    const int count = pages(pdf);
    // Two pages: the summary table and chart 1 fill page 1, and the other charts go on page 2.
    EXPECT_EQ(count, 2) << "the table and the first chart on page 1, the rest on page 2";

    // The summary, and the first line of each row of the table.
    const QStringList first = lines(pdf, 1);
    for (const char* line : {
             "Имя: Анна",
             "Период: 01.01.2007 – 09.03.2007, все циклы дневника",
             "Длительность цикла в настройках: 28 дней",
             "Циклов: 3; измерений: 67; дней без записи: 1; с отметкой «нарушено»: 1",
             "Отчёт составлен 28.11.2007",
             "1 28 28 0 14.01.2007 14.01.2007 36,5 14 36,45 36,95 0,50 нет",
             "2 28 27 1 11.02.2007 15.02.2007 36,5 10 36,45 36,79 0,34 1",
         })
        EXPECT_TRUE(first.contains(QString::fromUtf8(line))) << line;
    // Cycle 3 has no rise, so its row carries a dash where the rise date would be. The filter
    // requires exactly one such row.
    EXPECT_TRUE(first.filter(QRegularExpression(QStringLiteral("^3 12 12 0 — подъёма"))).size() ==
                1);
    EXPECT_TRUE(first.contains(QStringLiteral("Анна, отчёт от 28.11.2007 · стр. 1 из 2")));

    // The charts with their notes, then the facts.
    QStringList all;
    // All pages are joined so that the ordered search below can cross a page break.
    for (int page = 1; page <= count; ++page)
        all << lines(pdf, page);
    const QString text = all.join(QLatin1Char('\n'));
    QStringList order;
    for (const char* line :
         {"Графики по циклам", "Цикл 1: 01.01.2007 – 28.01.2007, 28 дней",
          "1 — 03.01.2007: простуда", "Цикл 2: 29.01.2007 – 25.02.2007, 28 дней",
          "1 — 16.02.2007: тест на овуляцию",
          "Цикл 3: 26.02.2007 – 09.03.2007, 12 дней, не завершён", "На что обратить внимание",
          "• Цикл 2 (29.01.2007 – 25.02.2007): высокая фаза длилась 10 дней",
          "Это дневник наблюдений, а не диагноз: выводы о здоровье делает врач."})
        order << QString::fromUtf8(line);
    // Each expected line is looked for from the position of the last one found, which enforces
    // their order. A missing line gives -1 and a failure; std::max keeps `at` where it was, so the
    // later lines are still checked.
    qsizetype at = 0;
    for (const QString& line : order) {
        const qsizetype found = text.indexOf(line, at);
        EXPECT_GE(found, 0) << line.toStdString();
        at = std::max(at, found);
    }
    // No other observation: no double check, strip or word of them.
    for (const char* absent : {"Двойная проверка", "Слизь", "Под графиком", "Пик слизи"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

// Adds bleeding, mucus, a test and intimacy to cycle 1, then checks the double-check table, the
// mucus strip and the sign rows under the charts.
TEST_F(DoctorReportWindowTest, HerOtherSignsInTheTableAndUnderTheCharts) {
    putThreeCycles();
    // Cycle 1 from 01.01.2007: bleeding on its first days, the mucus peak on day 13 confirmed on
    // day 16, a positive test on day 13 and intimacy on day 12.
    const QDate day1(2007, 1, 1);
    // Day 1 is the diary's first date, so `on(day, …)` sets the observations of day `day` of cycle
    // 1.
    const auto on = [&](int day, DayObservations o) {
        form->shownDiary().setObservations(day1.addDays(day - 1), o);
    };
    on(1, {.bleeding = Bleeding::Heavy});
    on(2, {.bleeding = Bleeding::Medium});
    on(3, {.bleeding = Bleeding::Spotting});
    const Mucus mucus[] = {Mucus::Nothing,  Mucus::Nothing,  Mucus::Wet,    Mucus::Creamy,
                           Mucus::Stretchy, Mucus::Stretchy, Mucus::Creamy, Mucus::Wet,
                           Mucus::Nothing,  Mucus::Nothing};
    // mucus[i] goes to day 8 + i, which covers days 8 to 17. The two lines after this overwrite
    // days 12 and 13. That leaves day 13 as the last stretchy day, the peak, counted 1 to 3 over
    // the next days.
    for (int i = 0; i < 10; ++i)
        on(8 + i, {.mucus = mucus[i]});
    on(12, {.mucus = Mucus::Creamy, .intimacy = true});
    on(13, {.mucus = Mucus::Stretchy, .ovulationTest = OvulationTest::Positive});
    const QString pdf = path("signs.pdf");
    dialogs.answerFileName(pdf);
    // No: the file is not opened, and the save dialog and the question make two boxes.
    dialogs.answer(Answer::No);
    doctorReport();
    ASSERT_EQ(dialogs.take().size(), 2);

    QStringList all;
    for (int page = 1; page <= pages(pdf); ++page)
        all << lines(pdf, page);
    for (const char* line : {
             // The first table as it was.
             "1 28 28 0 14.01.2007 14.01.2007 36,5 14 36,45 36,95 0,50 нет",
             "Двойная проверка: температура и слизь",
             "1 01.01.2007 13.01.2007 16.01.2007 17.01.2007 вечером, по температуре 12.01",
             // Without her mucus, cycle 2's fertile days are the calendar estimate's.
             "2 04.02.2007 — — не определён: слизь не отмечена —",
             // The strip under the chart of cycle 1, and its rows under the others.
             "Слизь ∅ ∅ f S S S+ S f ∅ ∅",
             "Пик P 1 2 3",
             "ЛГ-тест +",
             "Близость ♥",
         })
        EXPECT_TRUE(all.contains(QString::fromUtf8(line))) << line;
    // The mucus label on a line by itself appears under the two charts that have no mucus marks.
    EXPECT_EQ(all.count(QStringLiteral("Слизь")), 2);
}

// Seven cycles make the action ask for the period first. answerChoice takes a 0-based index into
// the listed options, so 1 is the last three cycles, 2 adds the running one and 4 cancels.
TEST_F(DoctorReportWindowTest, ThePeriodIsChosenFirst) {
    putDiary(diaryOfCycles({28, 28, 28, 28, 28, 28, 10}), 28);
    const QString pdf = path("last.pdf");
    // Answers are queued in the order the boxes come: choice, file name, then the open question.
    dialogs.answerChoice(1);
    dialogs.answerFileName(pdf);
    dialogs.answer(Answer::No);
    doctorReport();
    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0], (ShownBox{Box::Choice, "За какие циклы составить отчёт для врача?"}));
    EXPECT_EQ(dialogs.lastChoices,
              (QStringList{"Все циклы (7)", "Последние 3 цикла", "Последние 3 цикла и текущий",
                           "Последние 6 циклов", "Отмена"}));
    // The last three finished cycles: the running one is left out.
    EXPECT_EQ(boxes[1], (ShownBox{Box::SaveDialog, "default 26.03.2007-17.06.2007.pdf"}));
    EXPECT_TRUE(shell.calls.isEmpty()) << "not opened when the user says no";
    EXPECT_TRUE(lines(pdf, 1).contains(
        QStringLiteral("Период: 26.03.2007 – 17.06.2007, последние 3 цикла из 7")));

    // With the running one when she chooses it.
    dialogs.answerChoice(2);
    dialogs.answerFileName(pdf);
    dialogs.answer(Answer::Yes);
    dialogs.answer(Answer::No);
    doctorReport();
    ASSERT_EQ(dialogs.take().size(), 4) << "the choice, the file, replacing it, opening it";
    EXPECT_TRUE(lines(pdf, 1).contains(
        QStringLiteral("Период: 26.03.2007 – 27.06.2007, последние 3 цикла и текущий из 7")));

    // Cancelled at the choice: nothing else is asked.
    dialogs.answerChoice(4);
    doctorReport();
    EXPECT_EQ(dialogs.take().size(), 1);
}

// The report is written while a 4096-byte FileSizeLimit is in scope. active() has to confirm the
// limit took effect, or the write would not fail and the test would prove nothing.
TEST_F(DoctorReportWindowTest, AFailedWriteKeepsTheFileThatWasThere) {
    putThreeCycles();
    dir.write("report.pdf", "the report of last month");
    dialogs.answerFileName(path("report.pdf"));
    dialogs.answer(Answer::Yes);

    {
        const FileSizeLimit full(4096);
        ASSERT_TRUE(full.active());
        doctorReport();
    }

    const QList<ShownBox> boxes = dialogs.take();
    ASSERT_EQ(boxes.size(), 3);
    // The boxes are the file name, the replace question answered Yes, and the error.
    EXPECT_EQ(boxes[1].text, "Файл «" + QDir::toNativeSeparators(path("report.pdf")) +
                                 "» уже существует. Заменить его?");
    EXPECT_EQ(boxes[2].kind, Box::Error);
    EXPECT_TRUE(boxes[2].text.startsWith(QStringLiteral("Не удалось записать отчёт для врача")))
        << boxes[2].text.toStdString();
    EXPECT_EQ(dir.read("report.pdf"), "the report of last month");
    // Any leftover name that starts with the report's file name fails this check, not only an
    // exact temporary name.
    EXPECT_EQ(QDir(dir.path()).entryList({"report.pdf*"}, QDir::Files), QStringList{"report.pdf"})
        << "no temporary file is left";
    EXPECT_TRUE(shell.calls.isEmpty());

    // Not replaced when the user says no.
    dialogs.answerFileName(path("report.pdf"));
    // No at the replace question ends the action after two boxes and leaves the file untouched.
    dialogs.answer(Answer::No);
    doctorReport();
    EXPECT_EQ(dialogs.take().size(), 2);
    EXPECT_EQ(dir.read("report.pdf"), "the report of last month");
}

TEST_F(DoctorReportWindowTest, LongNotesWrapAndTheChartsHeadingStaysWithTheFirstChart) {
    putThreeCycles();
    // A note on every day of cycle 1 makes its chart and notes too tall for what is left of
    // page 1; one of them is a single word wider than the page.
    const QString word(100, QChar(u'Ш'));
    // The loop replaces every note of cycle 1, including the cold on row 3. Row 5 then gets the
    // 100-letter word, which is wider than a page line.
    for (int row = 1; row <= 28; ++row)
        putNote(row, QStringLiteral("заметка дня %1").arg(row));
    putNote(5, word);
    const QString pdf = path("notes.pdf");
    dialogs.answerFileName(pdf);
    dialogs.answer(Answer::No);
    doctorReport();
    ASSERT_EQ(dialogs.take().size(), 2) << "the file name, then the question to open it";

    const int count = pages(pdf);
    QString text;
    int headingPage = 0, chartPage = 0;
    for (int page = 1; page <= count; ++page) {
        const QStringList onPage = lines(pdf, page);
        if (onPage.contains(QStringLiteral("Графики по циклам")))
            headingPage = page;
        if (onPage.contains(QStringLiteral("Цикл 1: 01.01.2007 – 28.01.2007, 28 дней")))
            chartPage = page;
        for (const QString& line : onPage)
            EXPECT_FALSE(line.contains(word)) << "the long word runs on one line";
        // The lines are joined with nothing between them, so the pieces of the wrapped word join
        // up again for the prefix check and the letter count.
        text += onPage.join(QString());
    }
    EXPECT_GT(headingPage, 0);
    EXPECT_EQ(headingPage, chartPage);
    // Removing the blanks makes the check independent of how the layout spaces the mark, the dash,
    // the date and the note.
    text.remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(QStringLiteral("5—05.01.2007:") + word.left(10)));
    EXPECT_EQ(text.count(QChar(u'Ш')), 100) << "every letter of it is on the page";
}

// The colour emoji font has no outlines a PDF can carry: a note's emoji is drawn from a font that
// has them, instead of as blank space.
TEST_F(DoctorReportWindowTest, EmojiInNotesAreDrawnWithOutlines) {
    // Adds an emoji to a note, then requires that pdffonts lists the outline font named below and
    // no emoji font.
    putThreeCycles();
    putNote(3, QStringLiteral("простуда 🤒"));
    const QString pdf = path("report.pdf");
    dialogs.answerFileName(pdf);
    dialogs.answer(Answer::No);
    doctorReport();
    dialogs.take();
    const QString fonts = run(QStringLiteral("pdffonts"), {pdf});
    EXPECT_TRUE(fonts.contains(QStringLiteral("Symbola"))) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QStringLiteral("Emoji"))) << fonts.toStdString();
}

// With no measurements the action stops at a warning, before any save dialog.
TEST_F(DoctorReportWindowTest, AnEmptyDiaryHasNoReport) {
    doctorReport();
    EXPECT_EQ(
        dialogs.take(),
        (QList<ShownBox>{
            {Box::Warning, "В дневнике нет измерений: отчёт для врача составить не из чего."}}));
}

// Two charts of the same size and data differ only in one note point. The report's picture() must
// be the same for both, while the on-screen grab() must differ.
TEST(DoctorChart, NoteMarksStayOutOfTheReportsPicture) {
    ChartData data;
    for (int day = 1; day <= 10; ++day)
        data.curve << ChartPoint{double(day), day < 6 ? 36.4 : 37.0, QString::number(day), kBlue};
    Chart plain;
    plain.resize(400, 200);
    plain.setData(data);
    data.notes << ChartPoint{3, 36.4, QStringLiteral("1"), 0x404040};
    Chart noted;
    noted.resize(400, 200);
    noted.setData(data);

    EXPECT_EQ(noted.picture(), plain.picture());
    EXPECT_NE(noted.grab().toImage(), plain.grab().toImage()) << "on screen the mark is drawn";
}
