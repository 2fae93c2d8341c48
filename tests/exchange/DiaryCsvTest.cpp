/*
 * Checks the diary's CSV exchange. exportDiary writes one line per date in the tracker's column
 * coding. readImport turns bytes into either an ImportPlan or an ImportRefusal; a plan holds the
 * rows with a temperature, the days with only observations, start dates derived from bleeding, and
 * counts for the summary. importEffect and importedDiary apply a plan to an existing diary in Add
 * or Replace mode, and importSummary, importDetails, replaceQuestion and importDoneText word the
 * outcome. Round trips require that export, import and export again give the same bytes.
 */
#include "exchange/DiaryCsv.h"
#include "exchange/CsvRecords.h"
#include "exchange/DiaryImport.h"

#include "diary/CycleDayRule.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"

#include "RefusedFiles.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace luneta;
using namespace luneta::test;

namespace {

// A fixed "today" makes the plans repeatable.
const QDate kToday(2024, 3, 20);
// The columns of the program's files before her observations: still read.
const QByteArray kHeader = "date,temperature.value,temperature.exclude,temperature.time,"
                           "temperature.note,bleeding.value,bleeding.exclude,note.value\n";
// The columns exportDiary writes, in the order it writes them.
const QByteArray kExportHeader =
    "date,temperature.value,temperature.exclude,temperature.time,temperature.note,bleeding.value,"
    "bleeding.exclude,mucus.feeling,mucus.texture,mucus.value,mucus.exclude,note.value,"
    "sex.partner\n";

ImportPlan planOf(const QByteArray& bytes) {
    // "08:00" is the time given to rows whose file has no time; the any-order test shows both of
    // its rows receiving it.
    const auto read = readImport(bytes, kToday, QStringLiteral("08:00"));
    if (const auto* refusal = std::get_if<ImportRefusal>(&read)) {
        ADD_FAILURE() << refusal->message.toStdString();
        return {};
    }
    return std::get<ImportPlan>(read);
}

QByteArray fixture(const char* name) {
    // LUNETA_EXCHANGE_DATA names the fixtures directory. A missing file fails the test and gives
    // empty bytes.
    QFile file(QStringLiteral(LUNETA_EXCHANGE_DATA "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A diary as the window would have it after a year of adds: a row a day with cycle days by the
// rule, start dates 28 days apart listed newest first, notes that need quoting, marks here and
// there.
WorkingDiary yearOfDiary(int days) {
    WorkingDiary diary;
    const QDate first = kToday.addDays(-days);
    QList<int> starts;
    // Start dates fall every 28 days from the first date up to today. They are prepended, so the
    // list is newest first; the round-trip test reverses it because an import returns start dates
    // in date order.
    for (QDate start = first; start < kToday; start = start.addDays(28)) {
        diary.startDates.prepend(dateText(start));
        starts << dayNumber(start);
    }
    const QStringList notes{
        QString(),
        QStringLiteral("Насморк, t < 37"),
        QStringLiteral("сказала \"нет\"\r\nи ушла"),
        QStringLiteral("  ПОЗДНО легла  "),
        QStringLiteral("a,b,\"c\"\r\n\r\n"),
        QStringLiteral("🤒 Simple Case"),
    };
    for (int i = 0; i < days; ++i) {
        const QDate date = first.addDays(i);
        // Row i has hour 6 + i % 4 and minute i % 60, and its temperature is 36 or 37 with tenths
        // i % 10 (i = 13 gives "37,3"). The notes cycle through six kinds, and every row with i %
        // 7 == 3 is marked.
        diary.rows << DiaryRow{dateText(date),
                               QStringLiteral("%1:%2")
                                   .arg(6 + i % 4, 2, 10, QLatin1Char('0'))
                                   .arg(i % 60, 2, 10, QLatin1Char('0')),
                               QString::number(cycleDay(dayNumber(date), 28, starts)),
                               QStringLiteral("%1,%2").arg(36 + i % 2).arg(i % 10),
                               notes[i % notes.size()],
                               i % 7 == 3};
    }
    return diary;
}

} // namespace

TEST(DiaryCsvExport, OneLinePerDateInDateOrder) {
    const WorkingDiary diary{
        {
            {"03.03.2024", "09:40", "3", "36,7", "Насморк, t < 37", true},
            {"01.03.2024", "07:00", "1", "36,4", "", false},
            {"04.03.2024", "07:00", "4", "36,5", "Две\r\nстроки", false},
        },
        {"01.03.2024", "27.02.2024"},
    };
    // The rows are passed out of date order; the output is sorted by date. The start date that has
    // no row gets a line with only bleeding 2 and a note line.
    const CsvExport file = exportDiary(QStringLiteral("Мария"), diary);
    // A start date is a bleeding day to the tracker; the note says none was recorded.
    EXPECT_EQ(file.bytes,
              kExportHeader +
                  "2024-02-27,,,,,2,false,,,,,Кровотечение: не отмечено,\n"
                  "2024-03-01,36.4,false,07:00,,2,false,,,,,Кровотечение: не отмечено,\n"
                  "2024-03-03,36.7,true,09:40,,,,,,,,\"Насморк, t < 37\",\n"
                  "2024-03-04,36.5,false,07:00,,,,,,,,\"Две\nстроки\",\n");
    // The file is named after the first and last dates written, and characters such as / and : in
    // the name become underscores.
    EXPECT_EQ(file.fileName, QStringLiteral("Мария 27.02.2024-04.03.2024.csv"))
        << "the first and last date of the file";
    EXPECT_EQ(exportDiary(QStringLiteral("a/b:c"), diary).fileName,
              QStringLiteral("a_b_c 27.02.2024-04.03.2024.csv"));
}

TEST(DiaryCsvExport, ObservationsAreWrittenInTheTrackersCoding) {
    // Every row has the same time, cycle day and temperature, so only the note, the mark and the
    // observations differ.
    const auto row = [](const char* date, const char* note, bool disturbed,
                        const DayObservations& seen) {
        return DiaryRow{date, "07:00", "1", "36,5", note, disturbed, seen};
    };
    const WorkingDiary diary{
        {
            row("01.03.2024", "", false,
                {Bleeding::Heavy, Mucus::Dry, OvulationTest::NotDone, true}),
            row("02.03.2024", "", false,
                {Bleeding::Medium, Mucus::Nothing, OvulationTest::Negative}),
            row("03.03.2024", "Устала", false,
                {Bleeding::Light, Mucus::Wet, OvulationTest::Positive}),
            row("04.03.2024", "", false, {Bleeding::Spotting, Mucus::Creamy}),
            row("05.03.2024", "", true, {Bleeding::None, Mucus::Stretchy}),
        },
        {"01.03.2024", "15.03.2024"},
        {
            {QDate(2024, 3, 7),
             {Bleeding::NotObserved, Mucus::NotObserved, OvulationTest::NotDone, true}},
            {QDate(2024, 3, 9), {Bleeding::Spotting}},
            {QDate(2024, 3, 14), {Bleeding::Light}},
            {QDate(2024, 3, 15), {Bleeding::None}},
        },
    };
    // Bleeding is written as heavy 3, medium 2, light 1, spotting 0. Mucus is written as feeling,
    // texture and value: dry 0,0,0; nothing 1,0,1; wet 2,0,2; creamy 1,1,3; stretchy 3,2,4. The
    // ovulation test and "no bleeding" become note lines, and intimacy is sex.partner true. A
    // start date with no bleeding is still written as 2.
    EXPECT_EQ(exportDiary("p", diary).bytes,
              kExportHeader + "2024-03-01,36.5,false,07:00,,3,false,0,0,0,false,,true\n"
                              "2024-03-02,36.5,false,07:00,,2,false,1,0,1,false,"
                              "Тест на овуляцию: отрицательный,\n"
                              "2024-03-03,36.5,false,07:00,,1,false,2,0,2,false,"
                              "\"Устала\nТест на овуляцию: положительный\",\n"
                              "2024-03-04,36.5,false,07:00,,0,false,1,1,3,false,,\n"
                              "2024-03-05,36.5,true,07:00,,,,3,2,4,false,Кровотечение: нет,\n"
                              "2024-03-07,,,,,,,,,,,,true\n"
                              // Bleeding that is no start date, or would hide the next one, does
                              // not count in the tracker's cycles.
                              "2024-03-09,,,,,0,true,,,,,,\n"
                              "2024-03-14,,,,,1,true,,,,,,\n"
                              "2024-03-15,,,,,2,false,,,,,Кровотечение: нет,\n");

    // The tracker takes the file: it knows every column.
    const QList<QByteArray> trackers =
        std::get<QList<CsvRecord>>(readCsvRecords(fixture("tracker-49-columns.csv")))[0].fields;
    for (const QString& column : kCsvColumns)
        EXPECT_TRUE(trackers.contains(column.toUtf8())) << column.toStdString();
}

TEST(DiaryCsvExport, RefusesWhatItCannotWrite) {
    const DiaryRow row{"01.03.2024", "07:00", "1", "36,4", "", false};
    DiaryRow again = row;
    again.temperature = QStringLiteral("36,9");
    // Two rows of one date, or nothing to write, throw Refused. Dates, times, temperatures or
    // start dates that cannot be converted throw ConversionError.
    EXPECT_THROW(exportDiary("p", WorkingDiary{{row, again}, {}}), Refused)
        << "a file has one line per date";
    EXPECT_THROW(exportDiary("p", WorkingDiary{}), Refused) << "nothing to write";
    for (const DiaryRow& damaged : {DiaryRow{"1.3.24", "07:00", "1", "36,4", "", false},
                                    DiaryRow{"01.03.2024", "7 ч", "1", "36,4", "", false},
                                    DiaryRow{"01.03.2024", "07:00", "1", "  , ", "", false}})
        EXPECT_THROW(exportDiary("p", WorkingDiary{{damaged}, {}}), ConversionError);
    EXPECT_THROW(exportDiary("p", WorkingDiary{{row}, {"31.02.2024"}}), ConversionError);
}

TEST(DiaryCsvImport, ARoundTripOf366RowsGivesTheSameDiary) {
    // A full year passes through export and a Replace import into an empty diary. Nothing is
    // rounded or dropped, and exporting the result again gives the same bytes.
    const WorkingDiary diary = yearOfDiary(366);
    const QByteArray bytes = exportDiary("p", diary).bytes;
    const ImportPlan plan = planOf(bytes);
    EXPECT_EQ(plan.rows.size(), 366);
    EXPECT_EQ(plan.rounded, 0);
    EXPECT_EQ(plan.daysWithoutTemperature, 0);
    EXPECT_EQ(plan.ignoredColumns, QStringList{}) << "the program's own columns are no loss";
    EXPECT_EQ(plan.ignoredColumnsWithData, QStringList{});

    const auto imported = importedDiary(plan, WorkingDiary{}, ImportMode::Replace, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(imported));
    WorkingDiary expected = diary;
    std::reverse(expected.startDates.begin(), expected.startDates.end());
    EXPECT_EQ(std::get<WorkingDiary>(imported), expected)
        << "the same rows, notes and marks, start dates in date order";
    EXPECT_EQ(exportDiary("p", std::get<WorkingDiary>(imported)).bytes, bytes);
}

TEST(DiaryCsvImport, TheTrackersFullColumnSetImports) {
    // Of the fixture's 49 columns, 37 are ignored and listed in file order. Rows are only the days
    // with a temperature; days with only observations go to otherDays.
    const ImportPlan plan = planOf(fixture("tracker-49-columns.csv"));
    const QList<ImportedRow> rows{
        {QDate(2024, 2, 28), "06:50", "36,5", "", false, {Bleeding::Medium}},
        {QDate(2024, 2, 29), "06:55", "36,4", "", false, {Bleeding::Heavy}},
        {QDate(2024, 3, 2), "07:05", "36,3", "", false, {Bleeding::Spotting}},
        {QDate(2024, 3, 4), "07:00", "36,6", "", false, {Bleeding::Light}},
        // Excluded from the tracker's cycles, but she saw it.
        {QDate(2024, 3, 5), "07:00", "36,5", "Сказала \"нет\"", false, {Bleeding::Spotting}},
        // A wet feeling with no texture recorded.
        {QDate(2024, 3, 6), "09:40", "36,6", "", true, {Bleeding::NotObserved, Mucus::Wet}},
        {QDate(2024, 3, 19), "08:00", "36,2", "", false, {Bleeding::Medium}},
    };
    EXPECT_EQ(plan.rows, rows);
    EXPECT_EQ(plan.otherDays,
              (QMap<QDate, DayObservations>{
                  {QDate(2024, 3, 1), {Bleeding::Light}},
                  {QDate(2024, 3, 7),
                   {Bleeding::NotObserved, Mucus::NotObserved, OvulationTest::NotDone, true}}}));
    // Bleeding on 28.02 to 04.03 with one dry day is one period; the excluded spotting of
    // 05.03 counts for nothing.
    EXPECT_EQ(plan.startDates, (QList<QDate>{QDate(2024, 2, 28), QDate(2024, 3, 19)}));
    // Two temperatures had digits past the tenths, one row had no time and took "08:00", and two
    // days had no temperature, one of them with a note.
    EXPECT_EQ(plan.rounded, 2);
    EXPECT_EQ(plan.timesFromSettings, 1);
    EXPECT_EQ(plan.daysWithoutTemperature, 2);
    EXPECT_EQ(plan.notesWithoutTemperature, 1);
    EXPECT_EQ(plan.excludedMucus, 0);
    EXPECT_EQ(plan.ignoredColumns.size(), 37);
    EXPECT_EQ(plan.ignoredColumns.first(), "temperature.note");
    EXPECT_EQ(plan.ignoredColumns.last(), "mood.note");
    EXPECT_EQ(plan.ignoredColumnsWithData,
              (QStringList{"temperature.note", "pain.cramps", "mood.happy"}));
}

TEST(DiaryCsvImport, ColumnsCanComeInAnyOrderAndWithoutNames) {
    // Columns are found by name, whatever their order. Columns without a name are listed as "(без
    // названия)" in the order they appear. ignoredColumnsWithData keeps only those with a value in
    // some row: the first unnamed column has "x" and mood.sad has "true", while the last column is
    // empty.
    const ImportPlan plan = planOf("note.value,,mood.sad,temperature.value,date,\n"
                                   "\"Мало, сна\",,true,36.6,2024-03-01,\n"
                                   "\"\",x,,36.7,2024-03-02,\n");
    EXPECT_EQ(plan.rows,
              (QList<ImportedRow>{{QDate(2024, 3, 1), "08:00", "36,6", "Мало, сна", false},
                                  {QDate(2024, 3, 2), "08:00", "36,7", "", false}}));
    EXPECT_EQ(plan.ignoredColumns, (QStringList{"(без названия)", "mood.sad", "(без названия)"}));
    EXPECT_EQ(plan.ignoredColumnsWithData, (QStringList{"(без названия)", "mood.sad"}));
}

TEST(DiaryCsvImport, ByteOrderMarkAndCrLfReadTheSame) {
    const QByteArray plain = fixture("tracker-49-columns.csv");
    QByteArray windows = plain;
    windows.replace("\n", "\r\n");
    const ImportPlan expected = planOf(plain);
    // A UTF-8 byte order mark and CR LF line ends, alone or together, give the same plan.
    EXPECT_EQ(planOf("\xEF\xBB\xBF" + plain), expected);
    EXPECT_EQ(planOf(windows), expected);
    EXPECT_EQ(planOf("\xEF\xBB\xBF" + windows), expected);
}

// Rounding works half up on the digits as written, so "36.65" becomes 36,7. `rounded` counts a
// value only when it had non-zero digits past the tenths, which is why "36.600" does not count.
// Values from 29.95 to 42.94 are accepted, with their leading zeros and surrounding blanks.
TEST(DiaryCsvImport, TemperaturesRoundHalfUpOnTheirDecimalText) {
    const struct {
        const char* value;
        const char* shown;
        bool rounded;
    } cases[] = {
        {"36.65", "36,7", true},  {"36.25", "36,3", true},   {"36.649", "36,6", true},
        {"36.35", "36,4", true},  {"29.95", "30,0", true},   {"42.94", "42,9", true},
        {"36.60", "36,6", false}, {"36.600", "36,6", false}, {"36", "36,0", false},
        {"036.6", "36,6", false}, {" 36.6 ", "36,6", false}, {"42.9", "42,9", false},
        {"30.0", "30,0", false},  {"36.05", "36,1", true},   {"36.99", "37,0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const ImportPlan plan = planOf(kHeader + "2024-03-01," + c.value + ",false,07:00,,,,\n");
        ASSERT_EQ(plan.rows.size(), 1);
        EXPECT_EQ(plan.rows[0].temperature, QString::fromLatin1(c.shown));
        EXPECT_EQ(plan.rounded, c.rounded ? 1 : 0);
    }
}

// The diary holds notes of any length (Enter adds a row whatever its note's length), so none is
// cut.
TEST(DiaryCsvImport, NotesAreCleanedAndKeptWhole) {
    const QString hundred(100, QLatin1Char('x'));
    const struct {
        QString note;
        QString kept;
    } cases[] = {
        {hundred + "y", hundred + "y"},
        {QString(50, QChar(0x0416)) + QString(60, QChar(0x0436)),
         QString(50, QChar(0x0416)) + QString(60, QChar(0x0436))},
        {QString(99, QLatin1Char('x')) + "\nab", QString(99, QLatin1Char('x')) + "\r\nab"},
        {QString(99, QLatin1Char('x')) + "🤒", QString(99, QLatin1Char('x')) + "🤒"},
        {QString(5000, QChar(0x0416)), QString(5000, QChar(0x0416))},
        {"a\rb\r\nc\nd", "a\r\nb\r\nc\r\nd"},
        {QStringLiteral("bell\x07 tab\tend"), "bell tabend"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note.left(20).toStdString());
        const ImportPlan plan =
            planOf(kHeader + "2024-03-01,36.6,false,07:00,,,," + csvLine({c.note.toUtf8()}));
        ASSERT_EQ(plan.rows.size(), 1);
        EXPECT_EQ(plan.rows[0].note, c.kept);
    }
}

// A note a spreadsheet would run as a formula is written after an apostrophe, which the import
// takes off again; a note that itself begins with apostrophes comes back as it was too.
TEST(DiaryCsvImport, NotesThatLookLikeFormulasComeBackTheSame) {
    const struct {
        QString note;
        // The note's field in the file, unquoted.
        QByteArray written;
        // The note after the import where the diary's form differs: it keeps no tabs, and its
        // line breaks are CR LF.
        QString kept;
    } cases[] = {
        {"=1+2", "'=1+2", {}},
        {"=HYPERLINK(\"http://x\")", "'=HYPERLINK(\"http://x\")", {}},
        {"+7", "'+7", {}},
        {"-3", "'-3", {}},
        {"@a", "'@a", {}},
        {"\tx", "'\tx", "x"},
        {"\rx", "'\nx", "\r\nx"},
        {"\r\nx", "'\nx", {}},
        {"'=x", "''=x", {}},
        {"''-x", "'''-x", {}},
        {"'x", "'x", {}},
        {"a=b", "a=b", {}},
        {" =x", " =x", {}},
        {"обычная", "обычная", {}},
        {QString(300, QChar(0x0436)), QString(300, QChar(0x0436)).toUtf8(), {}},
        {"два\r\nабзаца", "два\nабзаца", {}},
    };
    const qsizetype count = std::size(cases);
    WorkingDiary diary;
    // There is one dated row per case, so the exported file has the header plus one line per case.
    for (qsizetype i = 0; i < count; ++i)
        diary.rows << DiaryRow{
            dateText(QDate(2024, 3, 1).addDays(i)), "07:00", "1", "36,6", cases[i].note, false};
    const QByteArray bytes = exportDiary("p", diary).bytes;
    const auto records = readCsvRecords(bytes);
    ASSERT_TRUE(std::holds_alternative<QList<CsvRecord>>(records));
    const QList<CsvRecord>& lines = std::get<QList<CsvRecord>>(records);
    const ImportPlan plan = planOf(bytes);
    ASSERT_EQ(lines.size(), count + 1);
    ASSERT_EQ(plan.rows.size(), count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.note.left(20).toStdString());
        // The note's field is found by its column's index in kCsvColumns, and lines[i + 1] skips
        // the header.
        EXPECT_EQ(lines[i + 1].fields.value(kCsvColumns.indexOf("note.value")), c.written);
        EXPECT_EQ(plan.rows[i].note, c.kept.isNull() ? c.note : c.kept);
    }
}

TEST(DiaryCsvImport, StartDatesAreBleedingDaysAfterTwoDaysWithout) {
    // Bleeding on 1, 2, 4 (one dry day), 8 (three dry days), 11 (two dry days) and 13 after
    // an excluded 12.
    const QByteArray bytes = kHeader + "2024-03-01,,,,,2,false,\n"
                                       "2024-03-02,,,,,3,,\n"
                                       "2024-03-04,,,,,0,false,\n"
                                       "2024-03-08,36.5,,,,1,false,\n"
                                       "2024-03-11,,,,,1,FALSE,\n"
                                       "2024-03-12,,,,,1,true,\n"
                                       "2024-03-14,,,,,1,false,\n";
    const ImportPlan plan = planOf(bytes);
    // Trace: day 1 starts; day 2 continues; day 4 follows one dry day and continues; day 8 follows
    // three dry days and starts; day 11 follows two and starts; day 14 follows the excluded day 12
    // and day 13, so it starts.
    EXPECT_EQ(plan.startDates, (QList<QDate>{QDate(2024, 3, 1), QDate(2024, 3, 8),
                                             QDate(2024, 3, 11), QDate(2024, 3, 14)}));
    // Only day 8 has a temperature, so there is one row, and the other six days have no
    // temperature.
    EXPECT_EQ(plan.rows.size(), 1);
    EXPECT_EQ(plan.daysWithoutTemperature, 6);
}

// Every value of every sign, on rows and on days without a row, beside notes that end in lines
// of the form the file carries the ovulation test and the bleeding in, and start dates the
// bleeding around them would move: on days of no bleeding, of spotting, three days apart, and
// inside bleeding that runs on.
TEST(DiaryCsvImport, EveryObservationComesBackThroughTheFile) {
    const Bleeding bleedings[] = {Bleeding::NotObserved, Bleeding::None,   Bleeding::Spotting,
                                  Bleeding::Light,       Bleeding::Medium, Bleeding::Heavy};
    const Mucus mucuses[] = {Mucus::NotObserved, Mucus::Dry,    Mucus::Nothing,
                             Mucus::Wet,         Mucus::Creamy, Mucus::Stretchy};
    const OvulationTest tests[] = {OvulationTest::NotDone, OvulationTest::Negative,
                                   OvulationTest::Positive};
    // Several notes end in lines shaped like the note lines export adds for bleeding and the test.
    // Import must keep them as note text and not read them as observations.
    const QStringList notes{
        QString(),
        QStringLiteral("Кровотечение: нет"),
        QStringLiteral("Тест на овуляцию: положительный"),
        QStringLiteral("сон\r\nКровотечение: обильное"),
        QStringLiteral("=1"),
        QStringLiteral("Кровотечение: не отмечено\r\nТест на овуляцию: не делала"),
        QStringLiteral("две\r\n"),
        QStringLiteral("Тест на овуляцию: ложный"),
    };
    const QDate first(2024, 1, 1);
    // The start days fall three days apart (8 and 11), and on days whose bleeding is none or
    // spotting, so the bleeding around them alone would not give back the same dates.
    const int startDays[] = {0, 8, 11, 40, 55};
    WorkingDiary diary;
    QList<int> starts;
    for (const int i : startDays) {
        diary.startDates << dateText(first.addDays(i));
        starts << dayNumber(first.addDays(i));
    }
    for (int i = 0; i < 60; ++i) {
        const QDate date = first.addDays(i);
        // Bleeding cycles with i % 6, mucus with i / 2 % 6 and the test with i % 3, and intimacy
        // falls on every fifth day, so every value of each sign occurs. Days with i % 4 == 3 carry
        // no row and go to otherDays instead.
        const DayObservations seen{bleedings[i % 6], mucuses[i / 2 % 6], tests[i % 3], i % 5 == 0};
        if (i % 4 == 3) {
            diary.otherDays.insert(date, seen);
            continue;
        }
        diary.rows << DiaryRow{dateText(date),
                               QStringLiteral("07:%1").arg(i, 2, 10, QLatin1Char('0')),
                               QString::number(cycleDay(dayNumber(date), 28, starts)),
                               QStringLiteral("36,%1").arg(i % 10),
                               notes[i % notes.size()],
                               i % 7 == 3,
                               seen};
    }
    const QByteArray bytes = exportDiary("p", diary).bytes;
    const ImportPlan plan = planOf(bytes);
    EXPECT_EQ(plan.ignoredColumns, QStringList{});
    const auto imported = importedDiary(plan, WorkingDiary{}, ImportMode::Replace, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(imported));
    const WorkingDiary& back = std::get<WorkingDiary>(imported);
    EXPECT_EQ(back.startDates, diary.startDates);
    ASSERT_EQ(back.rows.size(), diary.rows.size());
    for (qsizetype r = 0; r < diary.rows.size(); ++r)
        EXPECT_EQ(back.rows[r], diary.rows[r]) << diary.rows[r].date.toStdString();
    EXPECT_EQ(back.otherDays, diary.otherDays);
    EXPECT_EQ(exportDiary("p", back).bytes, bytes);
}

// The tracker's own files may leave the value out; then the better of what she felt and saw
// decides.
TEST(DiaryCsvImport, MucusIsReadByItsValueOrByFeelingAndTexture) {
    const struct {
        const char* fields; // feeling, texture, value, exclude
        Mucus mucus;
    } cases[] = {
        {"0,0,,false", Mucus::Dry},
        {"1,0,,false", Mucus::Nothing},
        {"2,0,,false", Mucus::Wet},
        {"1,1,,false", Mucus::Creamy},
        {"3,2,,false", Mucus::Stretchy},
        {"2,,,", Mucus::Wet},
        {"3,,,", Mucus::Stretchy},
        {"0,1,,", Mucus::Creamy},
        {"2,1,,", Mucus::Creamy},
        {"0,2,,", Mucus::Stretchy},
        {"3,0,,", Mucus::Stretchy},
        {"1,0,3,false", Mucus::Creamy},
        {",,0,", Mucus::Dry},
        {",,4,", Mucus::Stretchy},
        {"0,0,4,false", Mucus::Stretchy},
        {",,,", Mucus::NotObserved},
        {",,,true", Mucus::NotObserved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        const ImportPlan plan =
            planOf("date,temperature.value,mucus.feeling,mucus.texture,mucus.value,mucus.exclude\n"
                   "2024-03-01,36.6," +
                   QByteArray(c.fields) + "\n");
        ASSERT_EQ(plan.rows.size(), 1);
        EXPECT_EQ(plan.rows[0].observations.mucus, c.mucus);
        EXPECT_EQ(plan.excludedMucus, 0);
    }

    // What the file leaves out of its evaluation stays out of the double check.
    const ImportPlan excluded =
        planOf("date,temperature.value,mucus.feeling,mucus.value,mucus.exclude\n"
               "2024-03-01,36.6,3,4,true\n2024-03-02,36.6,2,,TRUE\n2024-03-03,36.6,2,,false\n");
    ASSERT_EQ(excluded.rows.size(), 3);
    EXPECT_EQ(excluded.rows[0].observations, DayObservations{});
    EXPECT_EQ(excluded.rows[1].observations, DayObservations{});
    EXPECT_EQ(excluded.rows[2].observations.mucus, Mucus::Wet);
    EXPECT_EQ(excluded.excludedMucus, 2);
    EXPECT_TRUE(
        importSummary(excluded, importEffect(excluded, {}))
            .contains("\nОтметок слизи, исключённых в файле из расчёта (не перенесены): 2\n"));
}

TEST(DiaryCsvImport, EveryFaultIsRefusedWithItsLine) {
    // Each refused file comes with the message readImport must give for it, line included.
    for (const RefusedFile& file : refusedFiles()) {
        SCOPED_TRACE(file.name);
        const auto read = readImport(file.bytes, refusedFilesToday(), QStringLiteral("08:00"));
        ASSERT_TRUE(std::holds_alternative<ImportRefusal>(read));
        EXPECT_EQ(std::get<ImportRefusal>(read).message, file.message)
            << std::get<ImportRefusal>(read).message.toStdString();
    }
}

TEST(DiaryCsvImport, AsMuchAsAProfileHolds) {
    // 366 daily rows, newest first, carry bleeding every 28th day: 14 start dates. 36
    // bleeding-only days three days apart, more than 400 days back, each start after two dry days.
    // That makes 14 + 36 = 50 start dates, and the rows must come out in ascending date order.
    QByteArray bytes = kHeader;
    for (int i = 0; i < 366; ++i)
        bytes += kToday.addDays(-i).toString(Qt::ISODate).toUtf8() +
                 (i % 28 == 0 ? ",36.6,,,,2,,\n" : ",36.6,,,,,,\n");
    for (int i = 0; i < 36; ++i)
        bytes += kToday.addDays(-400 - 3 * i).toString(Qt::ISODate).toUtf8() + ",,,,,2,,\n";
    const ImportPlan plan = planOf(bytes);
    EXPECT_EQ(plan.rows.size(), 366);
    EXPECT_EQ(plan.startDates.size(), 50);
    EXPECT_TRUE(
        std::is_sorted(plan.rows.cbegin(), plan.rows.cend(),
                       [](const ImportedRow& a, const ImportedRow& b) { return a.date < b.date; }));
}

namespace {

// Three rows of the diary, the middle one marked, and one start date.
const WorkingDiary kDiary{
    {
        {"01.03.2024", "07:00", "1", "36,4", "старая", false},
        {"02.03.2024", "07:00", "2", "36,5", "", true},
        {"05.03.2024", "07:00", "15", "36,6", "правлено", false},
    },
    {"01.03.2024"},
};

// A day the diary has with another value, a new day, and two start dates, one known.
const QByteArray kFile = kHeader + "2024-02-10,36.3,false,06:30,,2,false,\n"
                                   "2024-03-01,,,,,2,false,\n"
                                   "2024-03-02,36.55,false,06:45,,,,новая\n"
                                   "2024-03-04,36.7,true,06:40,,,,\n";

} // namespace

TEST(DiaryImport, AddingReplacesRowsOfTheSameDatesAndListsStartDatesInDateOrder) {
    // The file has three days with a temperature. One date is already in the diary and is
    // replaced; the other two are new, so 3 + 2 = 5 rows. Of its two start dates, one is already
    // known.
    const ImportPlan plan = planOf(kFile);
    const ImportEffect effect = importEffect(plan, kDiary);
    EXPECT_EQ(effect.newRows, 2);
    EXPECT_EQ(effect.replacedRows, 1);
    EXPECT_EQ(effect.startDatesAdded, 1);
    EXPECT_EQ(effect.rowsAfterAdd(), 5);

    // New and replaced rows get cycle days from the start dates and length 28; "36.55" rounds to
    // 36,6.
    const auto imported = importedDiary(plan, kDiary, ImportMode::Add, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(imported));
    const WorkingDiary expected{
        {
            {"10.02.2024", "06:30", "1", "36,3", "", false, {Bleeding::Medium}},
            // The file's bleeding of a day without a temperature goes onto the diary's row.
            {"01.03.2024", "07:00", "1", "36,4", "старая", false, {Bleeding::Medium}},
            {"02.03.2024", "06:45", "2", "36,6", "новая", false},
            {"04.03.2024", "06:40", "4", "36,7", "", true},
            // An edited cycle day of a row the file does not touch stays.
            {"05.03.2024", "07:00", "15", "36,6", "правлено", false},
        },
        {"10.02.2024", "01.03.2024"},
    };
    EXPECT_EQ(std::get<WorkingDiary>(imported), expected);
    EXPECT_EQ(importDoneText(ImportMode::Add, plan, effect),
              "Добавлено строк: 2, заменено строк: 1, добавлено дат начала месячных: 1. "
              "Сохраните данные, чтобы записать изменения в файлы.");
}

TEST(DiaryImport, ReplacingTakesTheFilesRowsAndStartDatesOnly) {
    // Replace drops the two diary rows whose dates have no temperature in the file. The known
    // start date is in the file, so no start date is lost.
    const ImportPlan plan = planOf(kFile);
    const ImportEffect effect = importEffect(plan, kDiary);
    EXPECT_EQ(replaceQuestion(effect),
              "При замене пропадут строки дневника, дат которых нет в файле: 2 из 3, и даты "
              "начала месячных, которых нет в файле: 0 из 1. Остальные строки заменятся "
              "строками из файла.\n\nЗаменить дневник?");
    // The file's bleeding-only day has no row after replacing, so it lands in otherDays.
    const auto imported = importedDiary(plan, kDiary, ImportMode::Replace, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(imported));
    const WorkingDiary expected{
        {
            {"10.02.2024", "06:30", "1", "36,3", "", false, {Bleeding::Medium}},
            {"02.03.2024", "06:45", "2", "36,6", "новая", false},
            {"04.03.2024", "06:40", "4", "36,7", "", true},
        },
        {"10.02.2024", "01.03.2024"},
        {{QDate(2024, 3, 1), {Bleeding::Medium}}},
    };
    EXPECT_EQ(std::get<WorkingDiary>(imported), expected);
}

// The file's days take the place of the diary's own, with or without a temperature: a day
// without one brings its observations onto the diary's row of its date.
TEST(DiaryImport, ObservationsOfTheFilesDaysReplaceTheDiarysOwn) {
    const WorkingDiary diary{
        {{"01.03.2024", "07:00", "1", "36,4", "", false, {Bleeding::NotObserved, Mucus::Wet}}},
        {"01.03.2024"},
        {{QDate(2024, 3, 3), {Bleeding::Light}},
         {QDate(2024, 3, 6),
          {Bleeding::NotObserved, Mucus::NotObserved, OvulationTest::NotDone, true}}},
    };
    const DayObservations intimacy{Bleeding::NotObserved, Mucus::NotObserved,
                                   OvulationTest::NotDone, true};
    // The file has a day with only intimacy on the diary's row date, a day with a temperature on a
    // date the diary holds only as an other day, and a new mucus-only day.
    const ImportPlan plan = planOf(kExportHeader + "2024-03-01,,,,,,,,,,,,true\n"
                                                   "2024-03-03,36.6,false,07:00,,,,,,,,,\n"
                                                   "2024-03-05,,,,,,,3,2,4,false,,\n");

    // In Add the row keeps its temperature but takes the file's observations, losing its mucus.
    // The other day with a temperature becomes a row without observations, and the untouched other
    // day stays.
    const auto added = importedDiary(plan, diary, ImportMode::Add, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(added));
    EXPECT_EQ(std::get<WorkingDiary>(added),
              (WorkingDiary{{{"01.03.2024", "07:00", "1", "36,4", "", false, intimacy},
                             {"03.03.2024", "07:00", "3", "36,6", "", false}},
                            {"01.03.2024"},
                            {{QDate(2024, 3, 5), {Bleeding::NotObserved, Mucus::Stretchy}},
                             {QDate(2024, 3, 6), intimacy}}}));

    const ImportEffect effect = importEffect(plan, diary);
    // Losses are counted separately for rows, start dates and other days. The file has no
    // bleeding, so it has no start dates.
    EXPECT_EQ(replaceQuestion(effect),
              "При замене пропадут строки дневника, дат которых нет в файле: 1 из 1, даты начала "
              "месячных, которых нет в файле: 1 из 1, и наблюдения дней без измерения, которых "
              "нет в файле: 1 из 2. Остальные строки заменятся строками из файла.\n\nЗаменить "
              "дневник?");
    EXPECT_EQ(replaceQuestion(importEffect(plan, WorkingDiary{{}, {}, diary.otherDays})),
              "При замене пропадут наблюдения дней без измерения, которых нет в файле: 1 из "
              "2.\n\nЗаменить дневник?");
    const auto replaced = importedDiary(plan, diary, ImportMode::Replace, 28);
    ASSERT_TRUE(std::holds_alternative<WorkingDiary>(replaced));
    EXPECT_EQ(std::get<WorkingDiary>(replaced),
              (WorkingDiary{{{"03.03.2024", "07:00", "1", "36,6", "", false}},
                            {},
                            {{QDate(2024, 3, 1), intimacy},
                             {QDate(2024, 3, 5), {Bleeding::NotObserved, Mucus::Stretchy}}}}));
}

TEST(DiaryImport, AddingBeyondWhatAProfileHoldsIsRefused) {
    WorkingDiary full;
    for (int i = 0; i < 366; ++i)
        full.rows << DiaryRow{
            dateText(QDate(2022, 1, 1).addDays(i)), "07:00", "1", "36,6", "", false};
    const ImportPlan plan = planOf(kFile);
    // 366 rows plus the file's three new dates make 369, which is over the 366 a profile holds, so
    // Add is refused while Replace is not.
    const auto added = importedDiary(plan, full, ImportMode::Add, 28);
    ASSERT_TRUE(std::holds_alternative<ImportRefusal>(added));
    EXPECT_EQ(std::get<ImportRefusal>(added).message,
              "После добавления в дневнике было бы 369 строк, а он вмещает не больше 366. "
              "Удалите старые строки или даты, или выберите «Заменить дневник». Дневник не "
              "изменён.");
    EXPECT_TRUE(importSummary(plan, importEffect(plan, full))
                    .contains("Добавить к дневнику нельзя: После добавления в дневнике было бы "
                              "369 строк"));
    EXPECT_TRUE(
        std::holds_alternative<WorkingDiary>(importedDiary(plan, full, ImportMode::Replace, 28)));

    WorkingDiary manyStarts;
    for (int i = 0; i < 50; ++i)
        manyStarts.startDates << dateText(QDate(2020, 1, 1).addDays(28 * i));
    // 50 start dates plus the file's two make 52, which is over 50.
    const auto startsAdded = importedDiary(plan, manyStarts, ImportMode::Add, 28);
    ASSERT_TRUE(std::holds_alternative<ImportRefusal>(startsAdded));
    EXPECT_TRUE(std::get<ImportRefusal>(startsAdded)
                    .message.startsWith("После добавления в списке было бы 52 дат начала "
                                        "месячных, а профиль хранит не больше 50."));
}

TEST(DiaryImport, TheSummaryTellsWhatTheChoiceDoes) {
    const ImportPlan plan = planOf(fixture("tracker-49-columns.csv"));
    const WorkingDiary diary{{{"04.03.2024", "07:00", "5", "36,5", "", false}}, {"28.02.2024"}};
    // The diary holds one of the fixture's seven temperature dates and one of its two start dates,
    // giving 6 new rows, 1 replaced row and 1 new start date. The summary is 10 fact lines, a
    // blank line and 3 lines explaining the choice.
    const QString summary = importSummary(plan, importEffect(plan, diary));
    const QStringList lines = summary.split('\n');
    ASSERT_EQ(lines.size(), 14) << summary.toStdString();
    EXPECT_EQ(lines.mid(0, 10),
              (QStringList{
                  "Файл прочитан и проверен: дней с температурой 7, дат начала месячных 2.",
                  "",
                  "Новых строк: 6",
                  "Строк, которые заменят записанные даты: 1",
                  "Новых дат начала месячных: 1",
                  "Температур, округлённых до десятых: 2",
                  "Строк без времени измерения (им дано время из настроек): 1",
                  "Дней без температуры (строк дневника не дают): 2, заметок в них: 1",
                  "Дней с наблюдениями (кровотечение, слизь, тест на овуляцию, близость): 9, из "
                  "них без температуры: 2",
                  "Пропущено 37 столбцов, которые программа не хранит",
              }));
    EXPECT_EQ(lines.mid(10),
              (QStringList{
                  "",
                  "«Добавить к дневнику»: новые даты добавятся, а записанные заменятся строками "
                  "из файла.",
                  "«Заменить дневник»: строки дневника и даты начала месячных станут такими, "
                  "как в файле.",
                  "Изменения попадут в файлы данных при сохранении.",
              }));
}

TEST(DiaryImport, SkippedColumnsAreCountedAndNamedInTheDetails) {
    const ImportPlan plan = planOf(fixture("tracker-49-columns.csv"));
    // The details name all ignored columns in file order, then the ones that held data.
    EXPECT_EQ(importDetails(plan),
              "Пропущены столбцы, которым нет места в дневнике (37): temperature.note, "
              "cervix.opening, cervix.firmness, cervix.position, cervix.exclude, desire.value, "
              "sex.solo, sex.condom, sex.pill, sex.iud, sex.patch, sex.ring, sex.implant, "
              "sex.diaphragm, sex.none, sex.other, sex.note, pain.cramps, pain.ovulationPain, "
              "pain.headache, pain.backache, pain.nausea, pain.tenderBreasts, pain.migraine, "
              "pain.other, pain.note, mood.happy, mood.sad, mood.stressed, mood.balanced, "
              "mood.fine, mood.anxious, mood.energetic, mood.fatigue, mood.angry, mood.other, "
              "mood.note\n\nДанные были в столбцах: temperature.note, pain.cramps, mood.happy");

    // The summary's one line agrees with the count in Russian.
    const struct {
        int columns;
        const char* line;
    } counts[] = {
        {0, "Пропущенных столбцов нет."},
        {1, "Пропущен 1 столбец, который программа не хранит"},
        {3, "Пропущено 3 столбца, которые программа не хранит"},
        {11, "Пропущено 11 столбцов, которые программа не хранит"},
        {21, "Пропущен 21 столбец, который программа не хранит"},
        {25, "Пропущено 25 столбцов, которые программа не хранит"},
    };
    // Each case adds `columns` extra columns with empty values. Russian plurals follow the count:
    // 1 and 21 take one form, 3 another, 11 and 25 a third. Details are empty only when no column
    // is ignored.
    for (const auto& c : counts) {
        QByteArray header = "date,temperature.value";
        QByteArray row = "2024-03-01,36.6";
        for (int i = 0; i < c.columns; ++i) {
            header += ",extra" + QByteArray::number(i);
            row += ",";
        }
        const ImportPlan counted = planOf(header + "\n" + row + "\n");
        const QStringList lines = importSummary(counted, importEffect(counted, {})).split('\n');
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.line))) << c.columns;
        EXPECT_EQ(importDetails(counted).isEmpty(), c.columns == 0) << c.columns;
    }
    // An ignored column that held no data ends the details with the sentence saying there was no
    // data in them.
    EXPECT_TRUE(importDetails(planOf("date,mood.sad,temperature.value\n2024-03-01,,36.6\n"))
                    .endsWith("\n\nДанных в них не было."));
}

TEST(DiaryImport, TheReplaceQuestionNamesOnlyWhatWouldBeLost) {
    const ImportPlan plan = planOf(kFile);
    const WorkingDiary noStarts{kDiary.rows, {}};
    const WorkingDiary startsOnly{{}, {"01.03.2024", "15.01.2024"}};
    const struct {
        const char* name;
        WorkingDiary diary;
        QString question;
    } cases[] = {
        {"an empty diary", {}, QString()},
        {"rows without start dates", noStarts,
         "При замене пропадут строки дневника, дат которых нет в файле: 2 из 3. Остальные строки "
         "заменятся строками из файла.\n\nЗаменить дневник?"},
        {"start dates without rows", startsOnly,
         "При замене пропадут даты начала месячных, которых нет в файле: 1 из 2.\n\nЗаменить "
         "дневник?"},
    };
    // The question names only the kinds that would be lost, and it is empty when nothing would be.
    // For the start-dates-only diary, one of its two dates is in the file, so 1 of 2 would be
    // lost.
    for (const auto& c : cases)
        EXPECT_EQ(replaceQuestion(importEffect(plan, c.diary)), c.question) << c.name;
}
