/*
 * Turns a checked ImportPlan into the counts, texts and resulting diary of an import. importEffect
 * compares, by date, the file's rows, start dates and days without temperature with those of the
 * current diary. importSummary, replaceQuestion and importDoneText turn those counts into the
 * messages shown to the user, and addRefusal decides whether adding would exceed kMaxRows or
 * kMaxMesDates. importedDiary builds the new WorkingDiary for Add or Replace mode, with each file
 * row's cycle day taken from the final start dates, and its rows in date order. Diary dates are
 * text, read with parseDate and written with dateText.
 */
#include "exchange/DiaryImport.h"

#include "diary/CycleDayRule.h"
#include "platform/Conversions.h"
#include "store/Records.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <utility>

namespace luneta {

// The choices offered for an import, in the order add, replace, cancel.
const QStringList kImportChoices{QStringLiteral("Добавить к дневнику"),
                                 QStringLiteral("Заменить дневник"), QStringLiteral("Отмена")};

namespace {

// Rows that share a date give one entry, so counts taken from this set are per date, not per row.
QSet<QDate> datesOf(const QList<ImportedRow>& rows) {
    QSet<QDate> dates;
    for (const ImportedRow& row : rows)
        dates.insert(row.date);
    return dates;
}

// The count with the word's three forms, one of which countText picks for n.
QString columnCount(int n) {
    return countText(n, QStringLiteral("столбец"), QStringLiteral("столбца"),
                     QStringLiteral("столбцов"));
}

// An empty string means adding is allowed. The row limit is tested first, so when both limits
// would be exceeded only the row message is given.
QString addRefusal(const ImportEffect& effect) {
    if (effect.rowsAfterAdd() > kMaxRows)
        return QStringLiteral("После добавления в дневнике было бы %1 строк, а он вмещает не "
                              "больше %2.")
            .arg(effect.rowsAfterAdd())
            .arg(kMaxRows);
    if (effect.startDatesAfterAdd() > kMaxMesDates)
        return QStringLiteral("После добавления в списке было бы %1 дат начала месячных, а "
                              "профиль хранит не больше %2.")
            .arg(effect.startDatesAfterAdd())
            .arg(kMaxMesDates);
    return {};
}

} // namespace

// rowsNotInFile counts diary rows, so a date the diary holds twice counts twice, while newRows and
// replacedRows count distinct file dates. Example: diary rows dated the 1st and 2nd against file
// rows dated the 2nd and 3rd give rowsNotInFile 1, replacedRows 1 and newRows 1.
ImportEffect importEffect(const ImportPlan& plan, const WorkingDiary& diary) {
    ImportEffect effect;
    const QSet<QDate> fileRows = datesOf(plan.rows);
    const QSet<QDate> fileStarts(plan.startDates.cbegin(), plan.startDates.cend());
    QSet<QDate> diaryRows;
    for (const DiaryRow& row : diary.rows) {
        const QDate date = parseDate(row.date);
        diaryRows.insert(date);
        effect.rowsNotInFile += fileRows.contains(date) ? 0 : 1;
    }
    QSet<QDate> diaryStarts;
    for (const QString& start : diary.startDates) {
        const QDate date = parseDate(start);
        diaryStarts.insert(date);
        effect.startDatesNotInFile += fileStarts.contains(date) ? 0 : 1;
    }
    // The diary's totals before the import, used as the "of" figures in replaceQuestion.
    effect.rows = static_cast<int>(diary.rows.size());
    effect.startDates = static_cast<int>(diary.startDates.size());
    for (const QDate date : fileRows)
        ++(diaryRows.contains(date) ? effect.replacedRows : effect.newRows);
    for (const QDate date : fileStarts)
        effect.startDatesAdded += diaryStarts.contains(date) ? 0 : 1;
    effect.otherDays = static_cast<int>(diary.otherDays.size());
    // A diary day without a row survives a replace only if the file has a row or a day without
    // temperature of that date.
    for (auto it = diary.otherDays.keyBegin(); it != diary.otherDays.keyEnd(); ++it)
        effect.otherDaysNotInFile += fileRows.contains(*it) || plan.otherDays.contains(*it) ? 0 : 1;
    return effect;
}

QString importSummary(const ImportPlan& plan, const ImportEffect& effect) {
    QStringList lines{
        QStringLiteral("Файл прочитан и проверен: дней с температурой %1, дат начала месячных %2.")
            .arg(plan.rows.size())
            .arg(plan.startDates.size()),
        QString(),
        QStringLiteral("Новых строк: %1").arg(effect.newRows),
        QStringLiteral("Строк, которые заменят записанные даты: %1").arg(effect.replacedRows),
        QStringLiteral("Новых дат начала месячных: %1").arg(effect.startDatesAdded),
        QStringLiteral("Температур, округлённых до десятых: %1").arg(plan.rounded),
    };
    if (plan.timesFromSettings > 0)
        lines << QStringLiteral("Строк без времени измерения (им дано время из настроек): %1")
                     .arg(plan.timesFromSettings);
    if (plan.daysWithoutTemperature > 0)
        lines << QStringLiteral("Дней без температуры (строк дневника не дают): %1, заметок в "
                                "них: %2")
                     .arg(plan.daysWithoutTemperature)
                     .arg(plan.notesWithoutTemperature);
    // Rows with observations plus the file's days without temperature.
    const auto observed =
        std::count_if(plan.rows.cbegin(), plan.rows.cend(),
                      [](const ImportedRow& row) { return !row.observations.isEmpty(); }) +
        plan.otherDays.size();
    if (observed > 0)
        lines << QStringLiteral("Дней с наблюдениями (кровотечение, слизь, тест на овуляцию, "
                                "близость): %1, из них без температуры: %2")
                     .arg(observed)
                     .arg(plan.otherDays.size());
    if (plan.excludedMucus > 0)
        lines << QStringLiteral("Отметок слизи, исключённых в файле из расчёта (не перенесены): %1")
                     .arg(plan.excludedMucus);
    const int ignored = static_cast<int>(plan.ignoredColumns.size());
    // Russian agreement: counts ending in 1, except those ending in 11, take the singular. So 21
    // gives "Пропущен", while 11 and 12 give "Пропущено".
    const bool oneIgnored = ignored % 10 == 1 && ignored % 100 != 11;
    lines << (ignored == 0 ? QStringLiteral("Пропущенных столбцов нет.")
              : oneIgnored ? QStringLiteral("Пропущен %1, который программа не хранит")
                                 .arg(columnCount(ignored))
                           : QStringLiteral("Пропущено %1, которые программа не хранит")
                                 .arg(columnCount(ignored)));
    lines << QString();
    const QString refusal = addRefusal(effect);
    // The add line either explains the merge or carries the reason from addRefusal, the same check
    // importedDiary applies.
    lines << (refusal.isEmpty()
                  ? QStringLiteral("«Добавить к дневнику»: новые даты добавятся, а записанные "
                                   "заменятся строками из файла.")
                  : QStringLiteral("Добавить к дневнику нельзя: ") + refusal);
    lines << QStringLiteral("«Заменить дневник»: строки дневника и даты начала месячных станут "
                            "такими, как в файле.");
    lines << QStringLiteral("Изменения попадут в файлы данных при сохранении.");
    return lines.join(QLatin1Char('\n'));
}

QString importDetails(const ImportPlan& plan) {
    // No text at all when the file had no columns to skip.
    if (plan.ignoredColumns.isEmpty())
        return {};
    return QStringLiteral("Пропущены столбцы, которым нет места в дневнике (%1): %2")
               .arg(plan.ignoredColumns.size())
               .arg(plan.ignoredColumns.join(QStringLiteral(", "))) +
           QStringLiteral("\n\n") +
           (plan.ignoredColumnsWithData.isEmpty()
                ? QStringLiteral("Данных в них не было.")
                : QStringLiteral("Данные были в столбцах: %1")
                      .arg(plan.ignoredColumnsWithData.join(QStringLiteral(", "))));
}

// Empty when the diary has no rows, no start dates and no days without a row, so there is nothing
// a replace could lose.
QString replaceQuestion(const ImportEffect& effect) {
    QStringList lost;
    if (effect.rows > 0)
        lost << QStringLiteral("строки дневника, дат которых нет в файле: %1 из %2")
                    .arg(effect.rowsNotInFile)
                    .arg(effect.rows);
    if (effect.startDates > 0)
        lost << QStringLiteral("даты начала месячных, которых нет в файле: %1 из %2")
                    .arg(effect.startDatesNotInFile)
                    .arg(effect.startDates);
    if (effect.otherDays > 0)
        lost << QStringLiteral("наблюдения дней без измерения, которых нет в файле: %1 из %2")
                    .arg(effect.otherDaysNotInFile)
                    .arg(effect.otherDays);
    if (lost.isEmpty())
        return {};
    // The parts have commas of their own.
    const QString last = lost.takeLast();
    // Parts are joined as "A, B, и C". A single part stands alone, and two parts give "A, и B".
    return QStringLiteral("При замене пропадут ") +
           (lost.isEmpty() ? last
                           : lost.join(QStringLiteral(", ")) + QStringLiteral(", и ") + last) +
           (effect.rows > 0 ? QStringLiteral(". Остальные строки заменятся строками из файла.")
                            : QStringLiteral(".")) +
           QStringLiteral("\n\nЗаменить дневник?");
}

// Replace reports the plan's own totals. Add reports the effect's counts, which must have been
// taken against the diary as it was before the import.
QString importDoneText(ImportMode mode, const ImportPlan& plan, const ImportEffect& effect) {
    const QString done =
        mode == ImportMode::Replace
            ? QStringLiteral("Дневник заменён: строк %1, дат начала месячных %2.")
                  .arg(plan.rows.size())
                  .arg(plan.startDates.size())
            : QStringLiteral("Добавлено строк: %1, заменено строк: %2, добавлено дат начала "
                             "месячных: %3.")
                  .arg(effect.newRows)
                  .arg(effect.replacedRows)
                  .arg(effect.startDatesAdded);
    return done + QStringLiteral(" Сохраните данные, чтобы записать изменения в файлы.");
}

// In Add mode the limits are checked again, and a refusal returns with no diary built. rowDates
// stays parallel to result.rows, index for index, because the observation merge and the final sort
// depend on that.
std::variant<WorkingDiary, ImportRefusal>
importedDiary(const ImportPlan& plan, const WorkingDiary& diary, ImportMode mode, int cycleLength) {
    WorkingDiary result;
    QList<QDate> rowDates;
    if (mode == ImportMode::Add) {
        const QString refusal = addRefusal(importEffect(plan, diary));
        if (!refusal.isEmpty())
            return ImportRefusal{refusal + QStringLiteral(" Удалите старые строки или даты, или "
                                                          "выберите «Заменить дневник». Дневник "
                                                          "не изменён.")};
        // Diary rows of a date the file also has are dropped. The rest are kept unchanged, in
        // their order, with their recorded cycle day.
        const QSet<QDate> fileRows = datesOf(plan.rows);
        for (const DiaryRow& row : diary.rows) {
            const QDate date = parseDate(row.date);
            if (!fileRows.contains(date)) {
                result.rows << row;
                rowDates << date;
            }
        }
        QList<std::pair<QDate, QString>> starts;
        QSet<QDate> listed;
        // Each date is paired with its original text, so the diary's own start dates are written
        // back exactly as they were.
        for (const QString& start : diary.startDates) {
            starts.push_back({parseDate(start), start});
            listed.insert(starts.back().first);
        }
        // Only file dates the diary lacks are added, so a start date is never listed twice.
        for (const QDate start : plan.startDates)
            if (!listed.contains(start))
                starts.push_back({start, dateText(start)});
        // A list the import adds to is put in date order, so that the new dates do not trail
        // behind dates years later; one it leaves as it was keeps its order.
        if (starts.size() > diary.startDates.size())
            std::stable_sort(starts.begin(), starts.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& start : starts)
            result.startDates << start.second;
    } else {
        // Replace takes the file's start dates alone, in the plan's date order.
        for (const QDate start : plan.startDates)
            result.startDates << dateText(start);
    }

    // Cycle days of the file rows are counted from the final start list, so in Add mode the
    // diary's start dates count as well.
    QList<int> startDays;
    for (const QString& start : result.startDates)
        startDays << dayNumber(parseDate(start));
    // File rows are appended after the kept diary rows, so their dates follow in rowDates.
    for (const ImportedRow& row : plan.rows) {
        result.rows << DiaryRow{
            dateText(row.date),
            row.time,
            QString::number(cycleDay(dayNumber(row.date), cycleLength, startDays)),
            row.temperature,
            row.note,
            row.disturbed,
            row.observations};
        rowDates << row.date;
    }
    // The file's days without a temperature bring their observations to the rows the diary
    // keeps of their dates, or stay days of their own; the diary's days without a row give way
    // to the file's rows and days.
    if (mode == ImportMode::Add) {
        // The diary's days without a row are kept in Add mode, except those that now have a row.
        // In Replace mode none are kept.
        result.otherDays = diary.otherDays;
        for (const QDate date : rowDates)
            result.otherDays.remove(date);
    }
    // A file day without temperature is written onto every row of its date, replacing that row's
    // observations. Otherwise it is stored as its own day, overwriting any diary entry of that
    // date.
    for (auto it = plan.otherDays.cbegin(); it != plan.otherDays.cend(); ++it) {
        bool onRow = false;
        for (qsizetype i = 0; i < result.rows.size(); ++i)
            if (rowDates[i] == it.key()) {
                result.rows[i].observations = *it;
                onRow = true;
            }
        if (!onRow)
            result.otherDays.insert(it.key(), *it);
    }

    // The diary is kept in date order; rows of one date keep their order.
    QList<qsizetype> order(result.rows.size());
    // Indices are sorted rather than rows, so rowDates can serve as the key. The stable sort keeps
    // rows of one date in their existing order.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rowDates[a] < rowDates[b]; });
    QList<DiaryRow> sorted;
    for (const qsizetype i : order)
        sorted << result.rows[i];
    result.rows = sorted;
    return result;
}

} // namespace luneta
