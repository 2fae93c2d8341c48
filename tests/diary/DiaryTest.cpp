/*
 * Tests Diary, the editable list of dated measurement rows, together with the period start dates
 * and the observations of days without a row. Rows are set with replace or load, changed with add,
 * edit, remove, clear, recountCycleDays and setObservations, and read back with row, snapshot,
 * extras, store and the date queries. Each change is announced through Qt signals, which Announced
 * records so the tests can check which row ranges and start-date changes were reported. add sorts
 * through a TRowTable the caller provides, and load and store move the diary from and to a
 * TProfile plus per-date extras.
 */
#include "diary/Diary.h"

#include "platform/Conversions.h"
#include "platform/Errors.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <utility>

using namespace luneta;

namespace {

// What the diary announced, in order.
struct Announced {
    // The lambdas capture this, so the recorder has to stay in place for as long as the diary can
    // emit.
    explicit Announced(const Diary& diary) {
        QObject::connect(&diary, &Diary::rowsChanged,
                         [this](int first, int last) { rows << std::pair(first, last); });
        QObject::connect(&diary, &Diary::startDateAdded,
                         [this](int index) { startDates << QStringLiteral("+%1").arg(index); });
        QObject::connect(&diary, &Diary::startDateRemoved,
                         [this](int index) { startDates << QStringLiteral("-%1").arg(index); });
        QObject::connect(&diary, &Diary::startDatesReset,
                         [this] { startDates << QStringLiteral("reset"); });
    }

    // Each rowsChanged is kept as its first and last row, in emission order.
    QList<std::pair<int, int>> rows;
    // Start-date signals are kept as "+index", "-index" or "reset", so one list shows their order.
    QStringList startDates;
};

// A row per date; the temperature tells the rows apart, and each row has extras of its own.
QList<DiaryRow> rowsOf(const QStringList& dates) {
    // Row i gets cycle day i + 1, temperature 36,i, its own note and disturbed set on odd i, which
    // makes every row identifiable after sorting.
    QList<DiaryRow> rows;
    for (int i = 0; i < dates.size(); ++i)
        rows << DiaryRow{dates[i],
                         QStringLiteral("09:00"),
                         QString::number(i + 1),
                         QStringLiteral("36,%1").arg(i),
                         QStringLiteral("заметка %1").arg(i),
                         i % 2 == 1};
    return rows;
}

// Reads one text field of every row, 1 to count, through a pointer to member.
QStringList column(const Diary& diary, QString DiaryRow::*text) {
    QStringList texts;
    for (int r = 1; r <= diary.count(); ++r)
        texts << diary.row(r).*text;
    return texts;
}

} // namespace

TEST(Diary, AddKeepsTheDateOrderAndMovesWholeRows) {
    // The added row is the one with 37,0 and lands after the rows of its own date; in the last
    // case, "5.11.2007" comes back as "05.11.2007", so add also rewrites dates into dd.MM.yyyy.
    const struct {
        const char* name;
        QStringList dates;
        QString added;
        QStringList sortedDates;
        QStringList sortedTemperatures; // "37,0" is the added row
        int number;
    } cases[] = {
        {"into an empty diary", {}, "05.11.2007", {"05.11.2007"}, {"37,0"}, 1},
        {"after the last row",
         {"01.11.2007", "03.11.2007"},
         "05.11.2007",
         {"01.11.2007", "03.11.2007", "05.11.2007"},
         {"36,0", "36,1", "37,0"},
         3},
        {"before the first row",
         {"03.11.2007", "05.11.2007"},
         "01.11.2007",
         {"01.11.2007", "03.11.2007", "05.11.2007"},
         {"37,0", "36,0", "36,1"},
         1},
        {"between rows, which an edit left out of order",
         {"05.11.2007", "01.11.2007"},
         "03.11.2007",
         {"01.11.2007", "03.11.2007", "05.11.2007"},
         {"36,1", "37,0", "36,0"},
         2},
        {"after the rows of its day, every date written in the program's form",
         {"5.11.2007", "03.11.2007", "05.11.2007"},
         "05.11.2007",
         {"03.11.2007", "05.11.2007", "05.11.2007", "05.11.2007"},
         {"36,1", "36,0", "36,2", "37,0"},
         4},
    };
    // One scratch table serves every case in turn, so add must not depend on what an earlier case
    // left in it.
    auto table = std::make_unique<TRowTable>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary diary;
        diary.replace({rowsOf(c.dates), {}});
        // The recorder connects after replace, so only the signals from add are recorded.
        const Announced announced(diary);
        const DiaryRow added{c.added,
                             QStringLiteral("07:30"),
                             QStringLiteral("5"),
                             QStringLiteral("37,0"),
                             QStringLiteral("новая"),
                             true};
        // add returns the 1-based row where the new row ended up.
        EXPECT_EQ(diary.add(added, *table), c.number);
        EXPECT_EQ(column(diary, &DiaryRow::date), c.sortedDates);
        EXPECT_EQ(column(diary, &DiaryRow::temperature), c.sortedTemperatures);
        EXPECT_EQ(diary.row(c.number), added);
        // Every row keeps its own texts and extras wherever it went.
        for (const DiaryRow& before : rowsOf(c.dates)) {
            // Finds each original row by its unique temperature, then checks its other fields
            // moved with it.
            const int r = static_cast<int>(
                column(diary, &DiaryRow::temperature).indexOf(before.temperature) + 1);
            const DiaryRow after = diary.row(r);
            EXPECT_EQ(std::tie(after.time, after.cycleDay, after.note, after.disturbed),
                      std::tie(before.time, before.cycleDay, before.note, before.disturbed));
        }
        // One rowsChanged over rows 1 to count is expected, since sorting may move any row.
        EXPECT_EQ(announced.rows, (QList<std::pair<int, int>>{{1, diary.count()}}));
    }
}

TEST(Diary, AddOverARowWhoseDateIsNoDateChangesNothing) {
    Diary diary;
    diary.replace({rowsOf({"01.11.2007", "20.13.2007"}), {"01.11.2007"}});
    const WorkingDiary before = diary.snapshot();
    const Announced announced(diary);
    auto table = std::make_unique<TRowTable>();
    // "20.13.2007" has month 13, so add throws ConversionError; the unchanged snapshot and the
    // empty announcement show the diary was left exactly as before.
    EXPECT_THROW(diary.add(rowsOf({"03.11.2007"})[0], *table), ConversionError);
    EXPECT_EQ(diary.snapshot(), before);
    EXPECT_TRUE(announced.rows.isEmpty());
}

TEST(Diary, ADayIsRewrittenOnlyWhereItsDateIsWrittenTheSame) {
    Diary diary;
    diary.replace({rowsOf({"01.11.2007", "5.11.2007", "05.11.2007", "05.11.2007"}), {}});
    const struct {
        const char* date;
        int row;
    } cases[] = {{"05.11.2007", 3}, {"5.11.2007", 2}, {"01.11.2007", 1}, {"02.11.2007", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(diary.rowDated(QString::fromLatin1(c.date)), c.row);
    }
    // holdsDate compares dates, so differently written texts of one day both count.
    EXPECT_TRUE(diary.holdsDate(QDate(2007, 11, 5)));
    EXPECT_FALSE(diary.holdsDate(QDate(2007, 11, 2)));
}

TEST(Diary, HoldsAtMost366Rows) {
    QStringList dates;
    for (int i = 0; i < 365; ++i)
        dates << QDate(2006, 11, 1).addDays(i).toString(QStringLiteral("dd.MM.yyyy"));
    Diary diary;
    diary.replace({rowsOf(dates), {}});
    EXPECT_EQ(diary.roomFault(), QString());
    auto table = std::make_unique<TRowTable>();
    // The 366th row reaches the limit: roomFault is empty below it and returns the message once
    // the diary is full.
    diary.add(rowsOf({"01.01.2006"})[0], *table);
    EXPECT_EQ(diary.roomFault(), QStringLiteral("В дневнике уже 366 измерений, больше сохранить "
                                                "нельзя. Удалите старые строки, чтобы добавить "
                                                "новую."));
    // 01.01.2006 is earlier than every row, so it sorts to row 1.
    EXPECT_EQ(diary.row(1).date, QStringLiteral("01.01.2006"));
}

TEST(Diary, EditAndRemoveChangeOneRowWhereItStands) {
    const QStringList dates{"01.11.2007", "03.11.2007", "05.11.2007"};
    const DiaryRow edited{"02.10.2007", "07:30", "00", "37,2", "исправлено", true};
    // edit replaces a row in place without sorting, and remove shifts later rows up; an index past
    // count changes and announces nothing. remove announces from the removed row to the old count,
    // so removing row 1 gives 1 to 3 and removing row 3 gives 3 to 3.
    const struct {
        const char* name;
        std::function<void(Diary&)> change;
        QStringList dates;
        QList<std::pair<int, int>> announced;
    } cases[] = {
        {"edit, not sorted again",
         [&](Diary& d) { d.edit(2, edited); },
         {"01.11.2007", "02.10.2007", "05.11.2007"},
         {{2, 2}}},
        {"edit past the last row", [&](Diary& d) { d.edit(4, edited); }, dates, {}},
        {"remove the first row",
         [](Diary& d) { d.remove(1); },
         {"03.11.2007", "05.11.2007"},
         {{1, 3}}},
        {"remove the last row",
         [](Diary& d) { d.remove(3); },
         {"01.11.2007", "03.11.2007"},
         {{3, 3}}},
        {"remove past the last row", [](Diary& d) { d.remove(4); }, dates, {}},
        {"clear", [](Diary& d) { d.clear(); }, {}, {{1, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary diary;
        diary.replace({rowsOf(dates), {"01.11.2007"}});
        const Announced announced(diary);
        c.change(diary);
        EXPECT_EQ(column(diary, &DiaryRow::date), c.dates);
        EXPECT_EQ(announced.rows, c.announced);
        EXPECT_EQ(diary.startDates(), QStringList{"01.11.2007"}) << "the start dates stay";
    }
    Diary diary;
    diary.replace({rowsOf(dates), {}});
    diary.edit(2, edited);
    EXPECT_EQ(diary.row(2), edited);
    diary.remove(1);
    EXPECT_EQ(diary.row(1), edited) << "later rows move up whole";
}

TEST(Diary, RecountWritesOnlyTheCycleDaysTheRuleCountsOtherwise) {
    Diary diary;
    QList<DiaryRow> rows = rowsOf({"01.11.2007", "02.11.2007", "0x.11.2007", "04.11.2007"});
    rows[1].cycleDay = QStringLiteral("7"); // counted from a start date since removed
    diary.replace({rows, {"01.11.2007"}});
    const Announced announced(diary);
    // Pairs of row and text are returned only for rows the rule with length 28 counts differently;
    // row 2 holds 7 but counts as 2.
    const QList<CycleDayChange> changes = diary.cycleDayChanges(28, diary.startDays());
    EXPECT_EQ(changes, (QList<CycleDayChange>{{2, "2"}}))
        << "a row whose date is no date is left alone";
    // Only the listed rows are written, so the announcement covers row 2 alone and the other
    // fields stay.
    diary.recountCycleDays(changes);
    EXPECT_EQ(column(diary, &DiaryRow::cycleDay), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(diary.row(2).temperature, rows[1].temperature);
    EXPECT_EQ(announced.rows, (QList<std::pair<int, int>>{{2, 2}}));
    // 30.11.2007 is day 30 from 01.11, past the length 28, so the count rolls over to 2.
    EXPECT_EQ(diary.cycleDayOf(QDate(2007, 11, 30), 28), QStringLiteral("2"));
}

TEST(Diary, LoadsAndStoresARecordWithItsExtrasByDate) {
    auto profile = std::make_unique<TProfile>();
    const QStringList dates{"01.11.2007", "0x.11.2007", "03.11.2007", "03.11.2007"};
    // Profile slots are 1-based up to DataCount, while MesDates below are 0-based.
    profile->DataCount = static_cast<int>(dates.size());
    for (int j = 1; j <= profile->DataCount; ++j) {
        profile->slot(j).Date.assign(dates[j - 1]);
        profile->slot(j).Time.assign(QStringLiteral("09:00"));
        profile->slot(j).CycleDay.assign(QString::number(j));
        profile->slot(j).Temp.assign(QStringLiteral("36,%1").arg(j));
    }
    profile->MesCount = 2;
    profile->MesDates[0].assign(QStringLiteral("01.11.2007"));
    profile->MesDates[1].assign(QStringLiteral("01.10.2007"));
    // Extras are keyed by date: 01.11 gives its note to row 1, 03.11 gives its disturbed mark to
    // both 03.11 rows, and 09.11 has no row to go on.
    const DayExtras extras{{QDate(2007, 11, 1), {QStringLiteral("жар"), false}},
                           {QDate(2007, 11, 3), {QString(), true}},
                           {QDate(2007, 11, 9), {QStringLiteral("не в дневнике"), false}}};

    Diary diary;
    const Announced announced(diary);
    diary.load(*profile, extras);
    EXPECT_EQ(diary.snapshot(), (WorkingDiary{{{"01.11.2007", "09:00", "1", "36,1", "жар", false},
                                               {"0x.11.2007", "09:00", "2", "36,2", "", false},
                                               {"03.11.2007", "09:00", "3", "36,3", "", true},
                                               {"03.11.2007", "09:00", "4", "36,4", "", true}},
                                              {"01.11.2007", "01.10.2007"}}));
    EXPECT_EQ(announced.rows, (QList<std::pair<int, int>>{{1, 4}}));
    // load announces one range over all rows and a single start-date reset.
    EXPECT_EQ(announced.startDates, QStringList{"reset"});

    // A note given to the row whose date is no date has no date to be kept under; of two rows
    // of one date, the later one's extras are kept.
    diary.edit(2, {"0x.11.2007", "09:00", "2", "36,2", "потеряется", false});
    diary.edit(4, {"03.11.2007", "09:00", "4", "36,4", "вторая", false});
    // extras is rebuilt from the rows by date, so the 09.11 note, which had no row, is not
    // returned.
    EXPECT_EQ(diary.extras(), (DayExtras{{QDate(2007, 11, 1), {QStringLiteral("жар"), false}},
                                         {QDate(2007, 11, 3), {QStringLiteral("вторая"), false}}}));

    auto stored = std::make_unique<TProfile>();
    // store writes every row back in order, including the row whose date cannot be read, and
    // writes the start dates with their count.
    diary.store(*stored);
    EXPECT_EQ(stored->DataCount, 4);
    for (int j = 1; j <= 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(stored->slot(j).Date.text(), dates[j - 1]);
        EXPECT_EQ(stored->slot(j).Temp.text(), QStringLiteral("36,%1").arg(j));
    }
    EXPECT_EQ(stored->MesCount, 2);
    EXPECT_EQ(stored->MesDates[1].text(), QStringLiteral("01.10.2007"));

    // The program has always taken a first row without a date for an empty diary.
    diary.edit(1, {});
    diary.store(*stored);
    // All four rows drop out of the stored count, not only the emptied first one.
    EXPECT_EQ(stored->DataCount, 0);
}

TEST(Diary, StartDates) {
    Diary diary;
    const Announced announced(diary);
    diary.addStartDate(QStringLiteral("01.11.2007"));
    diary.addStartDate(QStringLiteral("01.10.2007"));
    // Start days keep the order they were added in, not date order.
    EXPECT_EQ(diary.startDays(), (QList<QDate>{QDate(2007, 11, 1), QDate(2007, 10, 1)}));
    // A date already in the list returns the fault text, and a new date returns an empty string.
    EXPECT_EQ(diary.startDateFault(QStringLiteral("01.10.2007")),
              QStringLiteral("Данная дата уже добавленна"));
    EXPECT_EQ(diary.startDateFault(QStringLiteral("01.09.2007")), QString());
    // removeStartDate takes a 0-based index; additions append, so the signals read +0, +1, then
    // -0.
    diary.removeStartDate(0);
    EXPECT_EQ(diary.startDates(), QStringList{"01.10.2007"});
    EXPECT_EQ(announced.startDates, (QStringList{"+0", "+1", "-0"}));

    // The one remaining date plus kMaxMesDates − 1 more fills the list, and the fault then reports
    // 50 dates.
    for (int i = 1; i < kMaxMesDates; ++i)
        diary.addStartDate(QDate(2000, 1, 1).addMonths(i).toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(diary.startDateFault(QStringLiteral("01.09.2007")),
              QStringLiteral("В списке уже 50 дат начала месячных, больше сохранить нельзя. "
                             "Удалите старую дату, чтобы добавить новую."));

    // addStartDate accepts an impossible date; only startDays, which parses every date, throws.
    diary.addStartDate(QStringLiteral("31.02.2007"));
    EXPECT_THROW(diary.startDays(), ConversionError);
}

TEST(Diary, KeepsTheObservationsOfDaysWithoutAMeasurement) {
    const DayObservations wet{.mucus = Mucus::Wet};
    const DayObservations medium{.bleeding = Bleeding::Medium};
    const DayObservations positive{.ovulationTest = OvulationTest::Positive};
    const DayObservations dry{.mucus = Mucus::Dry};
    const DayObservations intimacy{.intimacy = true};
    const QDate d1(2007, 11, 1), d2(2007, 11, 2), d3(2007, 11, 3), d4(2007, 11, 4), d5(2007, 11, 5);
    // Every row has the same measurement and differs only in its date and observations.
    const auto row = [](const char* date, DayObservations seen = {}) {
        return DiaryRow{date, "09:00", "1", "36,6", "", false, seen};
    };
    using Days = QMap<QDate, DayObservations>;
    // Start: rows 01.11 (wet) and 03.11 (none), and days without a row 02.11 (medium) and 05.11
    // (positive). A row arriving on such a day takes that day's observations unless it brings
    // non-empty ones of its own, and either way the day leaves otherDays. A removed row hands
    // non-empty observations back to otherDays. setObservations goes to the row of that date if
    // there is one, otherwise to otherDays, where empty observations delete the entry.
    const struct {
        const char* name;
        std::function<void(Diary&)> change;
        QList<DayObservations> rows; // by row, after the change
        Days otherDays;
    } cases[] = {
        {"as loaded", [](Diary&) {}, {wet, {}}, {{d2, medium}, {d5, positive}}},
        {"a measurement added on such a day takes its observations",
         [&](Diary& d) { d.add(row("02.11.2007"), *std::make_unique<TRowTable>()); },
         {wet, medium, {}},
         {{d5, positive}}},
        {"a measurement with observations of its own keeps them",
         [&](Diary& d) { d.add(row("02.11.2007", dry), *std::make_unique<TRowTable>()); },
         {wet, dry, {}},
         {{d5, positive}}},
        {"a row edited onto such a day takes them",
         [&](Diary& d) { d.edit(2, row("05.11.2007")); },
         {wet, positive},
         {{d2, medium}}},
        {"a row corrected without observations keeps its own",
         [&](Diary& d) { d.edit(1, row("01.11.2007")); },
         {wet, {}},
         {{d2, medium}, {d5, positive}}},
        {"a row corrected with observations takes them",
         [&](Diary& d) { d.edit(1, row("01.11.2007", dry)); },
         {dry, {}},
         {{d2, medium}, {d5, positive}}},
        {"a removed row leaves its observations as a day without a row",
         [](Diary& d) { d.remove(1); },
         {{}},
         {{d1, wet}, {d2, medium}, {d5, positive}}},
        {"a removed row without any leaves nothing",
         [](Diary& d) { d.remove(2); },
         {wet},
         {{d2, medium}, {d5, positive}}},
        {"a cleared diary keeps them all",
         [](Diary& d) { d.clear(); },
         {},
         {{d1, wet}, {d2, medium}, {d5, positive}}},
        {"observations of a day without a row",
         [&](Diary& d) { d.setObservations(d4, intimacy); },
         {wet, {}},
         {{d2, medium}, {d4, intimacy}, {d5, positive}}},
        {"a day whose observations are taken back goes",
         [&](Diary& d) { d.setObservations(d2, {}); },
         {wet, {}},
         {{d5, positive}}},
        {"observations of a day with a row go on the row",
         [&](Diary& d) { d.setObservations(d3, intimacy); },
         {wet, intimacy},
         {{d2, medium}, {d5, positive}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Diary diary;
        const WorkingDiary before{
            {row("01.11.2007", wet), row("03.11.2007")}, {}, {{d2, medium}, {d5, positive}}};
        diary.replace(before);
        c.change(diary);
        QList<DayObservations> rows;
        for (int r = 1; r <= diary.count(); ++r)
            rows << diary.row(r).observations;
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(diary.otherDays(), c.otherDays);
        for (auto it = c.otherDays.cbegin(); it != c.otherDays.cend(); ++it)
            EXPECT_EQ(diary.observations(it.key()), *it);
        // Every day's observations at once, rows and days without one alike.
        Days byDate = c.otherDays;
        // observationsByDate merges the rows with non-empty observations and the days without a
        // row into one map keyed by date.
        for (int r = 1; r <= diary.count(); ++r)
            if (!c.rows[r - 1].isEmpty())
                byDate.insert(parseDate(diary.row(r).date), c.rows[r - 1]);
        EXPECT_EQ(diary.observationsByDate(), byDate);
        // A day without a row is no measurement.
        EXPECT_EQ(diary.entries().size(), diary.count());
        // An undo puts them back with the rows.
        diary.replace(before);
        EXPECT_EQ(diary.snapshot(), before);
    }
}

TEST(Diary, LoadsObservationsOfDaysWithoutARowAndGivesThemBack) {
    auto profile = std::make_unique<TProfile>();
    profile->DataCount = 1;
    profile->slot(1).Date.assign(QStringLiteral("03.11.2007"));
    profile->slot(1).Temp.assign(QStringLiteral("36,6"));
    const DayExtras extras{
        {QDate(2007, 11, 1), {{}, false, {.bleeding = Bleeding::Heavy}}},
        {QDate(2007, 11, 2), {QStringLiteral("без строки"), true, {.mucus = Mucus::Nothing}}},
        {QDate(2007, 11, 3), {QStringLiteral("жар"), false, {.intimacy = true}}},
        {QDate(2007, 11, 4), {QStringLiteral("только заметка"), false, {}}},
    };
    Diary diary;
    int announced = 0;
    QObject::connect(&diary, &Diary::otherDaysChanged, [&] { ++announced; });
    diary.load(*profile, extras);
    // One otherDaysChanged is emitted for the whole load.
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(diary.count(), 1);
    EXPECT_EQ(diary.row(1).observations, DayObservations{.intimacy = true});
    // Extras for dates without a row become otherDays only when they carry observations, so 04.11,
    // with only a note, is dropped.
    EXPECT_EQ(diary.otherDays(),
              (QMap<QDate, DayObservations>{{QDate(2007, 11, 1), {.bleeding = Bleeding::Heavy}},
                                            {QDate(2007, 11, 2), {.mucus = Mucus::Nothing}}}));
    EXPECT_EQ(diary.entries().size(), 1) << "only the measurement enters the results";
    // A note or mark of a day without a row has no place to be shown, as before.
    EXPECT_EQ(diary.extras(),
              (DayExtras{{QDate(2007, 11, 1), {{}, false, {.bleeding = Bleeding::Heavy}}},
                         {QDate(2007, 11, 2), {{}, false, {.mucus = Mucus::Nothing}}},
                         {QDate(2007, 11, 3), extras.value(QDate(2007, 11, 3))}}));
    Diary again;
    // Loading the returned extras again reproduces the same diary, so extras carries everything
    // load kept.
    again.load(*profile, diary.extras());
    EXPECT_EQ(again.snapshot(), diary.snapshot());
}
