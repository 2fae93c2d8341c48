/*
 * Holds the working diary and applies every read and change to it. Rows live in a list indexed
 * from 0, while callers number them from 1. Observations of days without a row sit in a separate
 * map by date. Each kind of change (rows, start dates, other days) emits its own signal. Where
 * several change at once (load, replace, add), the other days and start dates are announced before
 * rowsChanged, so row listeners see them already updated. Observations move between a row and its
 * date's map entry: add and edit take the entry into the row, while remove and clear put a row's
 * observations back into the map.
 */
#include "diary/Diary.h"

#include "diary/CycleDayRule.h"
#include "diary/DateSort.h"
#include "platform/Conversions.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace luneta {

// parseDate throws at the first text that is not a date, so no partial list comes back.
QList<QDate> Diary::startDays() const {
    QList<QDate> days;
    days.reserve(m_diary.startDates.size());
    for (const QString& date : m_diary.startDates)
        days << parseDate(date);
    return days;
}

QList<DiaryEntry> Diary::entries() const {
    QList<DiaryEntry> entries;
    entries.reserve(m_diary.rows.size());
    for (const DiaryRow& row : m_diary.rows)
        entries << DiaryEntry{row.date, row.cycleDay, row.temperature, row.disturbed};
    return entries;
}

QStringList Diary::notes() const {
    QStringList notes;
    notes.reserve(m_diary.rows.size());
    for (const DiaryRow& row : m_diary.rows)
        notes << row.note;
    return notes;
}

// Other days go in first, then rows overwrite them by date in row order, so of two rows of one
// date the later one's extras win. A row with nothing to keep is skipped and never clears an
// entry.
DayExtras Diary::extras() const {
    DayExtras extras;
    for (auto it = m_diary.otherDays.cbegin(); it != m_diary.otherDays.cend(); ++it)
        extras.insert(it.key(), DayExtra{QString(), false, *it});
    for (const DiaryRow& row : m_diary.rows) {
        const DayExtra extra{row.note, row.disturbed, row.observations};
        if (extra.isEmpty())
            continue;
        if (const QDate date = dateOrInvalid(row.date); date.isValid())
            extras.insert(date, extra);
    }
    return extras;
}

// Scans from the last row, so the latest row of the date wins. With no row, it falls back to the
// map, whose value() gives empty observations for an absent date.
DayObservations Diary::observations(QDate date) const {
    for (auto row = m_diary.rows.crbegin(); row != m_diary.rows.crend(); ++row)
        if (dateOrInvalid(row->date) == date)
            return row->observations;
    return m_diary.otherDays.value(date);
}

// Built like extras(), but a row with empty observations removes its date, so the map agrees with
// observations(). For example, 02.11 with mucus followed by a later 02.11 row with nothing leaves
// 02.11 out.
ObservationsByDate Diary::observationsByDate() const {
    ObservationsByDate days;
    for (auto it = m_diary.otherDays.cbegin(); it != m_diary.otherDays.cend(); ++it)
        days.insert(it.key(), *it);
    for (const DiaryRow& row : m_diary.rows)
        if (const QDate date = dateOrInvalid(row.date); date.isValid()) {
            if (row.observations.isEmpty())
                days.remove(date);
            else
                days.insert(date, row.observations);
        }
    return days;
}

bool Diary::holdsDate(QDate date) const {
    // The date is compared as text, so only the dateText form is found.
    return rowDated(dateText(date)) > 0;
}

int Diary::rowDated(const QString& date) const {
    const auto found = std::find_if(m_diary.rows.cbegin(), m_diary.rows.cend(),
                                    [&](const DiaryRow& row) { return row.date == date; });
    // 1-based: a match at index 2 gives 3.
    return found == m_diary.rows.cend() ? 0 : static_cast<int>(found - m_diary.rows.cbegin()) + 1;
}

QString Diary::roomFault() const {
    if (count() < kMaxRows)
        return {};
    return QStringLiteral("В дневнике уже %1 измерений, больше сохранить нельзя. Удалите старые "
                          "строки, чтобы добавить новую.")
        .arg(kMaxRows);
}

// The start dates and the date become day numbers, and the shared cycle-day rule does the
// counting.
QString Diary::cycleDayOf(QDate date, int cycleLength) const {
    QList<int> starts;
    for (const QDate& start : startDays())
        starts << dayNumber(start);
    return QString::number(cycleDay(dayNumber(date), cycleLength, starts));
}

QList<CycleDayChange> Diary::cycleDayChanges(int cycleLength, const QList<QDate>& startDays) const {
    QList<int> starts;
    for (const QDate& start : startDays)
        starts << dayNumber(start);
    QStringList dates, days;
    // The rule gets the rows as two parallel text lists, dates and cycle days, in row order.
    for (const DiaryRow& row : m_diary.rows) {
        dates << row.date;
        days << row.cycleDay;
    }
    return luneta::cycleDayChanges(dates, days, cycleLength, starts);
}

QString Diary::temperaturesOnCycleDay(const QString& cycleDay) const {
    QString found;
    for (const DiaryRow& row : m_diary.rows)
        if (row.cycleDay == cycleDay)
            found += row.temperature + QStringLiteral("; ");
    return found;
}

QString Diary::startDateFault(const QString& date) const {
    // The duplicate, found by exact text, is reported before the capacity.
    if (m_diary.startDates.contains(date))
        return QStringLiteral("Данная дата уже добавленна");
    // The profile keeps at most this many start dates; more would be lost on saving.
    if (m_diary.startDates.size() >= kMaxMesDates)
        return QStringLiteral("В списке уже %1 дат начала месячных, больше сохранить нельзя. "
                              "Удалите старую дату, чтобы добавить новую.")
            .arg(kMaxMesDates);
    return {};
}

void Diary::load(const TProfile& profile, const DayExtras& extras) {
    QList<DiaryRow> rows;
    rows.reserve(profile.DataCount);
    QSet<QDate> rowDays;
    // Profile slots run from 1 to DataCount. rowDays collects the valid dates that have a row, so
    // only days no row holds reach the other-days map.
    for (int j = 1; j <= profile.DataCount; ++j) {
        const TMeasurement& m = profile.slot(j);
        DiaryRow row{m.Date.text(), m.Time.text(), m.CycleDay.text(), m.Temp.text(), {}, false};
        // Most diaries have few notes: without any, no date is read.
        if (!extras.isEmpty()) {
            // An unparsable date gives an invalid QDate, which is looked up like any other but
            // never enters rowDays.
            const QDate date = dateOrInvalid(row.date);
            const DayExtra extra = extras.value(date);
            row.note = extra.note;
            row.disturbed = extra.disturbed;
            row.observations = extra.observations;
            if (date.isValid())
                rowDays.insert(date);
        }
        rows << row;
    }
    // Her observations of days without a measurement; a note or mark of such a day has no row
    // to be shown on, as before.
    m_diary.otherDays.clear();
    for (auto it = extras.cbegin(); it != extras.cend(); ++it)
        if (!it->observations.isEmpty() && !rowDays.contains(it.key()))
            m_diary.otherDays.insert(it.key(), it->observations);
    emit otherDaysChanged();
    m_diary.startDates.clear();
    for (int i = 0; i < profile.MesCount; ++i)
        m_diary.startDates << profile.MesDates[i].text();
    emit startDatesReset();
    setRows(std::move(rows));
}

void Diary::store(TProfile& profile) const {
    // Start dates beyond kMaxMesDates and rows beyond kMaxRows are not written, and slots past the
    // new counts are not touched here.
    profile.MesCount = std::min(static_cast<int>(m_diary.startDates.size()), kMaxMesDates);
    for (int i = 0; i < profile.MesCount; ++i)
        profile.MesDates[i].assign(m_diary.startDates[i]);
    profile.DataCount =
        isEmpty() || m_diary.rows.front().date.isEmpty() ? 0 : std::min(count(), kMaxRows);
    for (int j = 1; j <= profile.DataCount; ++j) {
        // Rows are 0-based and slots 1-based.
        const DiaryRow& row = m_diary.rows[j - 1];
        TMeasurement& m = profile.slot(j);
        m.Date.assign(row.date);
        m.Time.assign(row.time);
        m.CycleDay.assign(row.cycleDay);
        m.Temp.assign(row.temperature);
    }
}

void Diary::replace(const WorkingDiary& diary) {
    // Applies a snapshot whole, announcing in the same order as load(); undo and redo come through
    // here.
    m_diary.otherDays = diary.otherDays;
    emit otherDaysChanged();
    m_diary.startDates = diary.startDates;
    emit startDatesReset();
    setRows(diary.rows);
}

int Diary::add(const DiaryRow& row, TRowTable& sortTable) {
    // Nothing in m_diary changes until setRows, so a ConversionError from parseDate while filling
    // leaves the diary as it was. sortTable must index up to row count() + 1.
    Q_ASSERT(count() < kMaxRows);
    // The new row's number if it stayed last. Its place in cell 0 is added - 1, which equals the
    // old count().
    const int added = count() + 1;
    // The rows go through the sort's table as they always have; its cell 0, which the sort does
    // not use, carries each row's place, so that the rest of its extras move with it.
    const auto fill = [&](int r, const DiaryRow& from) {
        sortTable[r] = {QString::number(r - 1),
                        QString::number(dayNumber(parseDate(from.date))),
                        from.time,
                        from.cycleDay,
                        from.temperature,
                        from.note};
    };
    for (int r = 1; r < added; ++r)
        fill(r, m_diary.rows[r - 1]);
    fill(added, row);
    // The new row is filled last and the sort is stable, so it lands after every row of its day.
    // For example, with rows 01.11 and 03.11 and 02.11 added, places 0, 1, 2 come back as 0, 2, 1,
    // so the new row is number 2.
    sortByDay(sortTable, added);

    QList<DiaryRow> rows;
    rows.reserve(added);
    int number = added;
    for (int r = 1; r <= added; ++r) {
        const auto& cells = sortTable[r];
        const int place = parseInt(cells[0]);
        // Copying the old row by its place keeps its mark and observations, which the table has no
        // cell for; the cells below then overwrite the rest.
        DiaryRow sorted = place < added - 1 ? m_diary.rows[place] : row;
        if (place == added - 1)
            number = r;
        // Rebuilding from the day number writes every date in the program's form.
        sorted.date = dateText(dateOfDay(parseInt(cells[1])));
        sorted.time = cells[2];
        sorted.cycleDay = cells[3];
        sorted.temperature = cells[4];
        sorted.note = cells[5];
        rows << sorted;
    }
    // Done on the new list before setRows, so otherDaysChanged comes before rowsChanged.
    takeOtherDay(rows[number - 1]);
    setRows(std::move(rows));
    return number;
}

void Diary::edit(int number, const DiaryRow& row) {
    if (number < 1 || number > count())
        return;
    DiaryRow& edited = m_diary.rows[number - 1];
    // A row given without observations is a measurement corrected: the day's stay with it.
    const DayObservations kept = edited.observations;
    edited = row;
    if (edited.observations.isEmpty())
        edited.observations = kept;
    // If the edited row's date has an entry among the other days, the row takes it and the entry
    // goes.
    takeOtherDay(edited);
    emit rowsChanged(number, number);
}

void Diary::remove(int number) {
    if (number < 1 || number > count())
        return;
    // The old count lets rowsChanged reach the former last row.
    const int before = count();
    const DiaryRow removed = m_diary.rows.takeAt(number - 1);
    // Called after takeAt, so the removed row itself is not counted as a row of its date.
    keepAsOtherDay(removed);
    emit rowsChanged(number, before);
}

void Diary::clear() {
    bool kept = false;
    for (const DiaryRow& row : std::as_const(m_diary.rows))
        if (const QDate date = dateOrInvalid(row.date);
            date.isValid() && !row.observations.isEmpty()) {
            // insert replaces, so of two rows of one date the later one's observations stay.
            m_diary.otherDays.insert(date, row.observations);
            kept = true;
        }
    if (kept)
        emit otherDaysChanged();
    setRows({});
}

void Diary::setObservations(QDate date, const DayObservations& observations) {
    if (!date.isValid())
        return;
    // Every row of the date, so that none of them keeps other ones to be saved.
    int first = count() + 1;
    int last = 0;
    for (int r = 1; r <= count(); ++r)
        if (dateOrInvalid(m_diary.rows[r - 1].date) == date) {
            m_diary.rows[r - 1].observations = observations;
            first = std::min(first, r);
            last = r;
        }
    // first starts past the end and last at 0, so this holds only when a row matched; the map is
    // then left alone.
    if (first <= last) {
        emit rowsChanged(first, last);
        return;
    }
    if (observations.isEmpty()) {
        // Removing an absent day changes nothing and emits nothing.
        if (m_diary.otherDays.remove(date) == 0)
            return;
    } else {
        m_diary.otherDays.insert(date, observations);
    }
    emit otherDaysChanged();
}

// Changes outside 1..count() are skipped. One signal spans from the lowest to the highest row
// changed, including unchanged rows between them.
void Diary::recountCycleDays(const QList<CycleDayChange>& changes) {
    int first = count() + 1;
    int last = 0;
    for (const CycleDayChange& change : changes) {
        if (change.row < 1 || change.row > count())
            continue;
        m_diary.rows[change.row - 1].cycleDay = change.cycleDay;
        first = std::min(first, change.row);
        last = std::max(last, change.row);
    }
    if (first <= last)
        emit rowsChanged(first, last);
}

void Diary::addStartDate(const QString& date) {
    m_diary.startDates << date;
    emit startDateAdded(static_cast<int>(m_diary.startDates.size()) - 1);
}

void Diary::removeStartDate(int index) {
    if (index < 0 || index >= m_diary.startDates.size())
        return;
    m_diary.startDates.removeAt(index);
    emit startDateRemoved(index);
}

void Diary::takeOtherDay(DiaryRow& row) {
    // An entry found is erased even when the row keeps its own observations.
    const auto found = m_diary.otherDays.constFind(dateOrInvalid(row.date));
    if (found == m_diary.otherDays.cend())
        return;
    // What she has just entered for the day wins over what was recorded before.
    if (row.observations.isEmpty())
        row.observations = *found;
    m_diary.otherDays.erase(found);
    emit otherDaysChanged();
}

void Diary::keepAsOtherDay(const DiaryRow& row) {
    const QDate date = dateOrInvalid(row.date);
    // Nothing is kept for empty observations, an invalid date, or a date still held by a remaining
    // row.
    if (row.observations.isEmpty() || !date.isValid() ||
        std::any_of(m_diary.rows.cbegin(), m_diary.rows.cend(),
                    [&](const DiaryRow& other) { return dateOrInvalid(other.date) == date; }))
        return;
    m_diary.otherDays.insert(date, row.observations);
    emit otherDaysChanged();
}

void Diary::setRows(QList<DiaryRow> rows) {
    const int before = count();
    m_diary.rows = std::move(rows);
    // Reaches the larger of the old and new counts: 5 rows replaced by 3 give rowsChanged(1, 5),
    // covering the dropped rows.
    emit rowsChanged(1, std::max(before, count()));
}

} // namespace luneta
