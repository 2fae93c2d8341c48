#pragma once

#include "diary/CycleForecast.h"
#include "diary/DayExtras.h"
#include "diary/WorkingDiary.h"
#include "results/ResultsPreparation.h"
#include "store/Store.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

namespace luneta {

// The shown profile's diary as the program works on it between a load and a save: its rows, each
// with its day extras, the menstruation start dates, and her observations of days without a row
// (a period day, a mucus day), which are no measurement and never enter the results. Everything
// that shows or reads the diary reads it here, and every change goes through the operations below,
// which announce it.
//
// Rows are numbered from 1, as the grid and the cycle tables number them; the start dates from 0,
// as their list does.
class Diary : public QObject {
    Q_OBJECT
public:
    explicit Diary(QObject* parent = nullptr) : QObject(parent) {}

    int count() const { return static_cast<int>(m_diary.rows.size()); }
    bool isEmpty() const { return m_diary.rows.isEmpty(); }
    // Row `number`; an empty row past the last one.
    DiaryRow row(int number) const { return m_diary.rows.value(number - 1); }
    const QStringList& startDates() const { return m_diary.startDates; }
    // The start dates as dates. Throws ConversionError at a text that is not one.
    QList<QDate> startDays() const;
    WorkingDiary snapshot() const { return m_diary; }

    // The rows as the results, the shift rule and the reports read them.
    QList<DiaryEntry> entries() const;
    QStringList notes() const;
    // The notes, marks and observations by date, for the database, with the days without a
    // row: rows without any, or whose date is not one, have none; of two rows of one date, the
    // later one's count.
    DayExtras extras() const;
    // The observations of days that have no row, by date.
    const QMap<QDate, DayObservations>& otherDays() const { return m_diary.otherDays; }
    // What she observed on `date`, on its row (the last one of the date) or without one.
    DayObservations observations(QDate date) const;
    // Every day's observations, as observations() gives them; days without any are left out.
    ObservationsByDate observationsByDate() const;

    // Whether a row has the date `date`, written as the program writes it.
    bool holdsDate(QDate date) const;
    // The row a measurement of `date` would rewrite: the first whose date text is `date` (a date
    // written otherwise, as an edit may leave it, is another one); 0 when there is none.
    int rowDated(const QString& date) const;
    // The warning when no row can be added any more; empty while there is room.
    QString roomFault() const;
    // The cycle day of `date` counted from the start dates. Throws ConversionError at a start
    // date that is not a date.
    QString cycleDayOf(QDate date, int cycleLength) const;
    // The rows whose cycle day the rule counts otherwise with `cycleLength` and `startDays` (the
    // start dates as startDays() reads them).
    QList<CycleDayChange> cycleDayChanges(int cycleLength, const QList<QDate>& startDays) const;
    // The temperatures of the rows whose cycle day text is `cycleDay`, each followed by "; ".
    QString temperaturesOnCycleDay(const QString& cycleDay) const;
    // The warning when `date` cannot join the start dates; empty when it can.
    QString startDateFault(const QString& date) const;

    // The diary of `profile` with its extras: the rows take the notes, marks and observations
    // of their dates; observations of dates without a row are kept as days of their own.
    void load(const TProfile& profile, const DayExtras& extras);
    // The rows and start dates into `profile`, as many as it has room for. A diary whose first
    // row has no date is stored empty.
    void store(TProfile& profile) const;
    void replace(const WorkingDiary& diary);

    // Adds `row` in date order after the rows of its day and returns its number; every row's
    // date comes back in the program's own form. `sortTable` is the sort's scratch table. Needs
    // room (roomFault()). Throws ConversionError, with nothing changed, when a row's date is not
    // a date.
    int add(const DiaryRow& row, TRowTable& sortTable);
    // Puts `row` in the place of row `number`, as it is: the rows are not sorted again. A row
    // given without observations keeps those of the row it replaces; one that comes to a date
    // with observations and no row takes them (add() too), unless it has observations, which
    // then replace them. Observations are taken back by setObservations().
    void edit(int number, const DiaryRow& row);
    // Removes row `number`, the later rows moving up; nothing past the last row. The
    // measurement goes with its note and mark, but her observations stay as a day without a
    // row when no other row has its date: a period day is still one.
    void remove(int number);
    // Removes every row; the start dates stay, and so do the rows' observations, as days
    // without a row.
    void clear();
    // Records the observations of `date`: on its rows, or on the day without a row, which
    // goes when they are empty.
    void setObservations(QDate date, const DayObservations& observations);
    void recountCycleDays(const QList<CycleDayChange>& changes);
    void addStartDate(const QString& date);
    void removeStartDate(int index);

signals:
    // Rows `first` to `last` may hold other texts or marks now, and rows may have been added or
    // dropped at the end; `last` counts the rows before the change too.
    void rowsChanged(int first, int last);
    void startDateAdded(int index);
    void startDateRemoved(int index);
    // The start dates were replaced as a whole.
    void startDatesReset();
    // The observations of days without a row changed.
    void otherDaysChanged();

private:
    // `row` takes the observations of its date's day without a row, which goes.
    void takeOtherDay(DiaryRow& row);
    // The observations of a removed row stay as a day without a row, unless a row of its date
    // is left.
    void keepAsOtherDay(const DiaryRow& row);
    // Replaces every row and announces it.
    void setRows(QList<DiaryRow> rows);

    WorkingDiary m_diary;
};

} // namespace luneta
