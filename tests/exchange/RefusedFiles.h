/*
 * Lists input files that the import must refuse, each paired with the exact message it must show,
 * so that tests can run the import on each one and compare the result. Most faulty files start
 * from one shared eight-column header and one valid row, then add a single bad line, so the fault
 * falls on a known line number. Messages for a fault on a given line come from one formatter. The
 * empty-file, nothing-to-import and UTF-16 cases have fixed texts. The future-date case holds only
 * when the import is given refusedFilesToday() as the current day.
 */
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringEncoder>

namespace luneta::test {

// Files an import refuses, each with its message, read on 20.03.2024.
struct RefusedFile {
    // Short label for the case, fit for a test trace.
    const char* name;
    // The whole file as the import reads it, including any byte order mark, zero bytes or bytes
    // that are not UTF-8.
    QByteArray bytes;
    // The expected message is compared in full, so any change of wording in the import must be
    // made here too.
    QString message;
};

// Fixed current day for the tests. The case dated the following day is refused as not yet come
// only against this day; against the real clock the outcome would depend on when the tests run.
inline QDate refusedFilesToday() {
    return QDate(2024, 3, 20);
}

inline QList<RefusedFile> refusedFiles() {
    // Eight columns. Every bad line built on it must hold exactly eight values to pass the count
    // check. For example, the short line has 3 values and the long one has 9, and their messages
    // name those counts against 8.
    const QByteArray header = "date,temperature.value,temperature.exclude,temperature.time,"
                              "temperature.note,bleeding.value,bleeding.exclude,note.value\n";
    const QByteArray row = "2024-03-01,36.6,false,07:00,,,,\n";
    const auto line = [](int number, const char* fault) {
        return QStringLiteral("Строка %1 файла: %2\n\nИмпорт отменён, дневник не изменён.")
            .arg(number)
            .arg(QString::fromUtf8(fault));
    };
    // Shared by the header-only file and by a file whose only day has a note but neither a
    // temperature nor bleeding.
    const QString nothing = QStringLiteral("В файле нет ни одного дня с температурой или началом "
                                           "месячных: импортировать нечего. Дневник не изменён.");
    const auto withTemperature = [&](const char* value) {
        return header + "2024-03-01," + value + ",false,07:00,,,,\n";
    };
    QByteArray days367 = header;
    for (int i = 0; i < 367; ++i)
        days367 += QDate(2023, 1, 1).addDays(i).toString(Qt::ISODate).toUtf8() + ",36.6,,,,,,\n";
    // A spreadsheet's "Unicode text": UTF-16, little-endian, with or without its byte order
    // mark, tab-separated, the note in quotes.
    const QString unicodeText = QStringLiteral("date\ttemperature.value\tnote.value\r\n"
                                               "2024-03-01\t36.6\t\"Сказала \"\"нет\"\"\"\r\n");
    // Takes the string's UTF-16 code units as raw bytes, two per character, in the host's byte
    // order and with no byte order mark. The case list puts a mark in front of it for one case and
    // encodes big-endian separately for another; all three cases expect the same message.
    const QByteArray utf16(reinterpret_cast<const char*>(unicodeText.utf16()),
                           unicodeText.size() * 2);
    const QString utf16Message =
        QStringLiteral("Файл не в кодировке UTF-8, а в UTF-16 (так электронные таблицы сохраняют "
                       "текст в Юникоде). Сохраните файл как CSV в кодировке UTF-8 и "
                       "повторите.\n\nИмпорт отменён, дневник не изменён.");
    // Her observations in the tracker's coding, the second line at fault.
    const auto observed = [](const char* fields) {
        return "date,temperature.value,mucus.feeling,mucus.texture,mucus.value,mucus.exclude,"
               "sex.partner\n2024-03-01,36.6,2,1,3,false,true\n2024-03-02,36.6," +
               QByteArray(fields) + "\n";
    };
    QByteArray starts51 = header;
    for (int i = 0; i < 51; ++i)
        starts51 += QDate(2023, 1, 1).addDays(3 * i).toString(Qt::ISODate).toUtf8() + ",,,,,2,,\n";

    return {
        {"an empty file", "", QStringLiteral("Файл пуст: импортировать нечего.")},
        {"blank lines only", "\n\r\n  \n", QStringLiteral("Файл пуст: импортировать нечего.")},
        {"no date column", "day,temperature.value\n2024-03-01,36.6\n",
         line(1, "в заголовке нет столбца «date». Нужен файл с первой строкой из названий "
                 "столбцов: date,temperature.value,temperature.exclude,temperature.time,"
                 "temperature.note,bleeding.value,bleeding.exclude,mucus.feeling,mucus.texture,"
                 "mucus.value,mucus.exclude,note.value,sex.partner.")},
        {"a column twice", "date,note.value,note.value\n2024-03-01,a,b\n",
         line(1, "столбец «note.value» в заголовке дважды.")},
        {"a line short of values", header + "2024-03-01,36.6,false\n",
         line(2, "значений в строке 3, а столбцов в заголовке 8.")},
        {"a value too many", header + "2024-03-01,36.6,false,07:00,,,,,\n",
         line(2, "значений в строке 9, а столбцов в заголовке 8.")},
        {"a date in the diary's own form, after a blank line",
         header + "\n01.03.2024,36.6,false,07:00,,,,\n",
         line(3, "дата «01.03.2024» не читается: нужна дата вида 2024-03-01.")},
        {"a day that does not exist", header + "2023-02-29,36.6,false,07:00,,,,\n",
         line(2, "дата «2023-02-29» не читается: нужна дата вида 2024-03-01.")},
        {"no date", header + ",36.6,false,07:00,,,,\n", line(2, "нет даты в столбце «date».")},
        {"a future date", header + row + "2024-03-21,36.6,false,07:00,,,,\n",
         line(3, "дата 21.03.2024 ещё не наступила.")},
        {"a date twice, after a note of two lines",
         header + row + "2024-03-02,36.5,false,07:00,,,,\"две\nстроки\"\n" + row,
         line(5, "дата 01.03.2024 уже была в строке 2.")},
        {"a decimal comma", withTemperature("\"36,6\""),
         line(2, "температура «36,6» не читается: нужно число с точкой, например 36.6.")},
        {"a word for a temperature", withTemperature("high"),
         line(2, "температура «high» не читается: нужно число с точкой, например 36.6.")},
        {"a negative temperature", withTemperature("-36.6"),
         line(2, "температура «-36.6» не читается: нужно число с точкой, например 36.6.")},
        {"above the range once rounded", withTemperature("42.95"),
         line(2, "температура «42.95» (округлённая до десятых — 43,0) вне пределов от 30,0 до "
                 "42,9.")},
        {"below the range", withTemperature("29.94"),
         line(2, "температура «29.94» (округлённая до десятых — 29,9) вне пределов от 30,0 до "
                 "42,9.")},
        {"degrees Fahrenheit", withTemperature("97.7"),
         line(2, "температура «97.7» вне пределов от 30,0 до 42,9.")},
        {"a huge number", withTemperature("1000000000000"),
         line(2, "температура «1000000000000» вне пределов от 30,0 до 42,9.")},
        {"a time with one digit of hours", header + "2024-03-01,36.6,false,7:30,,,,\n",
         line(2, "время «7:30» не в виде ЧЧ:ММ (например 07:30).")},
        {"an hour past the day", header + "2024-03-01,36.6,false,24:00,,,,\n",
         line(2, "время «24:00» не в виде ЧЧ:ММ (например 07:30).")},
        {"a time with seconds", header + "2024-03-01,36.6,false,07:30:00,,,,\n",
         line(2, "время «07:30:00» не в виде ЧЧ:ММ (например 07:30).")},
        {"a mark that is not a boolean", header + "2024-03-01,36.6,yes,07:30,,,,\n",
         line(2, "в столбце «temperature.exclude» значение «yes», а нужно true или false.")},
        {"a bleeding mark that is not a boolean", header + "2024-03-01,36.6,false,07:30,,2,1,\n",
         line(2, "в столбце «bleeding.exclude» значение «1», а нужно true или false.")},
        {"a bleeding value out of its scale", header + "2024-03-01,36.6,false,07:30,,4,false,\n",
         line(2, "в столбце «bleeding.value» значение «4», а нужно число от 0 до 3.")},
        {"a mucus feeling out of its scale", observed("4,,,,"),
         line(3, "в столбце «mucus.feeling» значение «4», а нужно число от 0 до 3.")},
        {"a mucus texture out of its scale", observed("1,3,,,"),
         line(3, "в столбце «mucus.texture» значение «3», а нужно число от 0 до 2.")},
        {"a mucus value written as its symbol", observed(",,S+,,"),
         line(3, "в столбце «mucus.value» значение «S+», а нужно число от 0 до 4.")},
        {"a mucus value of two digits", observed(",,04,,"),
         line(3, "в столбце «mucus.value» значение «04», а нужно число от 0 до 4.")},
        {"a mucus texture with no feeling", observed(",1,,false,"),
         line(3, "в столбце «mucus.texture» значение «1», а в «mucus.feeling» и «mucus.value» "
                 "пусто: без ощущения слизь не оценить.")},
        {"a mucus mark that is not a boolean", observed("2,0,2,no,"),
         line(3, "в столбце «mucus.exclude» значение «no», а нужно true или false.")},
        {"intimacy that is not a boolean", observed(",,,,1"),
         line(3, "в столбце «sex.partner» значение «1», а нужно true или false.")},
        {"a stray quote", header + row + "2024-03-02,36.6,false,07:00,,,,say \"hi\"\n",
         line(3, "кавычка не на своём месте (значение с кавычками должно быть целиком в "
                 "кавычках, а кавычка внутри — удвоена).")},
        {"a quote left open",
         header + row + "2024-03-02,36.6,false,07:00,,,,\"open\nnever closed\n",
         line(3, "кавычка открыта и не закрыта до конца файла.")},
        {"a note in another encoding",
         header + "2024-03-01,36.6,false,07:00,,,,\xcd\xe0\xf1\xec\xee\xf0\xea\n",
         line(2, "текст в столбце «note.value» не в кодировке UTF-8. Сохраните файл в UTF-8 и "
                 "повторите.")},
        {"a note in another encoding, and a quote out of place later",
         header + row + "2024-03-02,36.6,false,07:00,,,,\xd1\xea\xe0\xe7\xe0\xeb\xe0\n" +
             "2024-03-03,36.6,false,07:00,,,,\xd1\xea\xe0\xe7\xe0\xeb\xe0 \"\xed\xe5\xf2\"\n",
         line(3, "текст не в кодировке UTF-8. Сохраните файл в UTF-8 и повторите.")},
        {"UTF-16 with its byte order mark", "\xFF\xFE" + utf16, utf16Message},
        {"UTF-16 without a byte order mark", utf16, utf16Message},
        {"UTF-16, big-endian, without a byte order mark",
         QStringEncoder(QStringEncoder::Utf16BE)(unicodeText), utf16Message},
        {"a zero byte in a note of UTF-8 text",
         header + row + "2024-03-02,36.6,false,07:00,,,,one" + QByteArray(1, '\0') + "two\n",
         line(3, "есть нулевой байт (NUL), такой файл не текстовый CSV.")},
        {"a zero byte at the very start, after the UTF-8 byte order mark",
         "\xEF\xBB\xBF" + QByteArray(1, '\0') + header + row,
         line(1, "есть нулевой байт (NUL), такой файл не текстовый CSV.")},
        {"zero bytes on both sides of the pairs, after a note of two lines",
         header + "2024-03-01,36.6,false,07:00,,,,\"две\r\nстроки\"\n" + QByteArray(4, '\0') + row,
         line(4, "есть нулевой байт (NUL), такой файл не текстовый CSV.")},
        {"a date before the diary's earliest", header + row + "1949-12-31,36.6,false,07:00,,,,\n",
         line(3, "дата 31.12.1949 слишком ранняя: дневник принимает даты не раньше 01.01.1950. "
                 "Проверьте год.")},
        {"a start date before the diary's earliest", header + row + "0024-03-02,,,,,2,false,\n",
         line(3, "дата 02.03.0024 слишком ранняя: дневник принимает даты не раньше 01.01.1950. "
                 "Проверьте год.")},
        {"the header only", header, nothing},
        {"days without a temperature or bleeding", header + "2024-03-01,,,,,,,кашель\n", nothing},
        {"more days with a temperature than the diary holds", days367,
         line(368, "это уже 367-й день с температурой, а дневник вмещает не больше 366 строк.")},
        {"more start dates than a profile holds", starts51,
         line(52, "это уже 51-я дата начала месячных (кровотечение после двух дней без него), а "
                  "профиль хранит не больше 50.")},
    };
}

} // namespace luneta::test
