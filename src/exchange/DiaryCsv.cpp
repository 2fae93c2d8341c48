#include "exchange/DiaryCsv.h"

#include "diary/InputRules.h"
#include "exchange/CsvRecords.h"
#include "platform/Conversions.h"
#include "platform/Errors.h"
#include "platform/WholeFile.h"
#include "store/Records.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <optional>

namespace luneta {

const QStringList kCsvColumns{QStringLiteral("date"),
                              QStringLiteral("temperature.value"),
                              QStringLiteral("temperature.exclude"),
                              QStringLiteral("temperature.time"),
                              QStringLiteral("temperature.note"),
                              QStringLiteral("bleeding.value"),
                              QStringLiteral("bleeding.exclude"),
                              QStringLiteral("mucus.feeling"),
                              QStringLiteral("mucus.texture"),
                              QStringLiteral("mucus.value"),
                              QStringLiteral("mucus.exclude"),
                              QStringLiteral("note.value"),
                              QStringLiteral("sex.partner")};

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");
// Far beyond any diary the profile can hold, even with every column of the tracker filled.
constexpr qint64 kMaxImportBytes = 16 * 1024 * 1024;

QString quoted(const QString& text) {
    return QStringLiteral("«%1»").arg(text);
}

// Line breaks of any kind as the one given.
QString withLineBreaks(QString text, const QString& lineBreak) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (lineBreak != QStringLiteral("\n"))
        text.replace(QLatin1Char('\n'), lineBreak);
    return text;
}

QByteArray exportTemperature(const QString& cell) {
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2}),(\\d)\\s*$"));
    const auto match = form.match(cell);
    if (!match.hasMatch())
        throw ConversionError(quoted(cell) + QStringLiteral(" — неправильная температура"));
    return (match.captured(1) + QLatin1Char('.') + match.captured(2)).toUtf8();
}

QByteArray exportTime(const QString& cell) {
    if (cell.trimmed().isEmpty())
        return {};
    return parseTime(cell).toString(QStringLiteral("HH:mm")).toUtf8();
}

// A spreadsheet runs a cell that begins with one of = + - @, a tab or a line break as a formula
// (a note "=HYPERLINK(...)" would become a live link), unless an apostrophe comes first. So the
// export puts one apostrophe before a note that begins with apostrophes, if any, and then one of
// those characters, and the import takes one off such a note: "=1" is written "'=1", "'=1" is
// written "''=1", and every note comes back as it was.
bool looksLikeFormula(const QString& note) {
    static const QRegularExpression start(QStringLiteral("^'*[=+\\-@\t\r\n]"));
    return start.match(note).hasMatch();
}

// The tracker's bleeding scale, spotting 0 to heavy 3; none for no bleeding.
std::optional<int> trackerBleeding(Bleeding bleeding) {
    if (bleeding < Bleeding::Spotting)
        return std::nullopt;
    return static_cast<int>(bleeding) - static_cast<int>(Bleeding::Spotting);
}

// The tracker describes mucus by feeling (0 dry, 1 nothing, 2 wet, 3 slippery) and texture
// (0 nothing, 1 creamy, 2 egg white), and its value 0-4 is the quality the two give together:
// the higher of the two decides.
struct MucusCoding {
    Mucus mucus;
    int feeling;
    int texture;
};
constexpr MucusCoding kMucusCoding[] = {
    {Mucus::Dry, 0, 0},    {Mucus::Nothing, 1, 0},  {Mucus::Wet, 2, 0},
    {Mucus::Creamy, 1, 1}, {Mucus::Stretchy, 3, 2},
};
constexpr Mucus kMucusOfFeeling[] = {Mucus::Dry, Mucus::Nothing, Mucus::Wet, Mucus::Stretchy};
constexpr Mucus kMucusOfTexture[] = {Mucus::NotObserved, Mucus::Creamy, Mucus::Stretchy};

// The lines of note.value that carry what the tracker has no column for.
const QString kBleedingLine = QStringLiteral("Кровотечение: ");
const QString kTestLine = QStringLiteral("Тест на овуляцию: ");

// A bleeding not recorded has a word here too: a start date without one says so.
QString bleedingWord(Bleeding bleeding) {
    return bleeding == Bleeding::NotObserved ? QStringLiteral("не отмечено")
                                             : bleedingName(bleeding);
}

constexpr Bleeding kBleedings[] = {Bleeding::NotObserved, Bleeding::None,   Bleeding::Spotting,
                                   Bleeding::Light,       Bleeding::Medium, Bleeding::Heavy};
constexpr OvulationTest kTests[] = {OvulationTest::NotDone, OvulationTest::Negative,
                                    OvulationTest::Positive};

std::optional<Bleeding> bleedingOfLine(const QString& line) {
    if (line.startsWith(kBleedingLine))
        for (const Bleeding b : kBleedings)
            if (QStringView(line).sliced(kBleedingLine.size()) == bleedingWord(b))
                return b;
    return std::nullopt;
}

std::optional<OvulationTest> testOfLine(const QString& line) {
    if (line.startsWith(kTestLine))
        for (const OvulationTest t : kTests)
            if (QStringView(line).sliced(kTestLine.size()) == ovulationTestName(t))
                return t;
    return std::nullopt;
}

// Her note, and what the lines the export put after it say.
struct NoteWithLines {
    QString note;
    std::optional<Bleeding> bleeding;
    OvulationTest test = OvulationTest::NotDone;
};

// `text` has LF line breaks. The lines are taken off its end in the order the export writes
// them: the test's last.
NoteWithLines splitNote(const QString& text) {
    NoteWithLines read;
    QStringList lines = text.split(QLatin1Char('\n'));
    if (const auto test = testOfLine(lines.last())) {
        read.test = *test;
        lines.removeLast();
    }
    if (!lines.isEmpty())
        if (const auto bleeding = bleedingOfLine(lines.last())) {
            read.bleeding = *bleeding;
            lines.removeLast();
        }
    read.note = lines.join(QLatin1Char('\n'));
    return read;
}

// Her note (LF line breaks) with the lines that carry what the columns cannot: the bleeding
// when `bleedingLine`, or when the note's own last line would read as one of these lines.
QString noteWithLines(const QString& note, const DayObservations& seen, bool bleedingLine) {
    const QString last = note.section(QLatin1Char('\n'), -1);
    QStringList lines;
    if (bleedingLine || bleedingOfLine(last) || testOfLine(last))
        lines << kBleedingLine + bleedingWord(seen.bleeding);
    if (seen.ovulationTest != OvulationTest::NotDone)
        lines << kTestLine + ovulationTestName(seen.ovulationTest);
    if (!note.isEmpty())
        lines.prepend(note);
    return lines.join(QLatin1Char('\n'));
}

// Characters no file name may hold on one system or another.
QString fileNamePart(QString text) {
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|]"));
    return text.replace(unsafe, QStringLiteral("_"));
}

} // namespace

CsvExport exportDiary(const QString& profile, const WorkingDiary& diary) {
    struct Day {
        int row = -1; // index into diary.rows
        bool start = false;
        DayObservations seen;
        // bleeding.value and bleeding.exclude.
        std::optional<int> bleeding;
        bool bleedingExcluded = false;
    };
    QMap<QDate, Day> days;
    for (qsizetype i = 0; i < diary.rows.size(); ++i) {
        Day& day = days[parseDate(diary.rows[i].date)];
        if (day.row >= 0)
            throw Refused(QStringLiteral("В дневнике две строки с датой %1 (строки %2 и %3), а в "
                                         "файле у каждой даты одна строка. Исправьте дату одной "
                                         "из них и повторите.")
                              .arg(diary.rows[i].date)
                              .arg(day.row + 1)
                              .arg(i + 1));
        day.row = static_cast<int>(i);
        day.seen = diary.rows[i].observations;
    }
    for (auto it = diary.otherDays.cbegin(); it != diary.otherDays.cend(); ++it) {
        Day& day = days[it.key()];
        if (day.row < 0)
            day.seen = *it;
    }
    for (const QString& start : diary.startDates)
        days[parseDate(start)].start = true;
    if (days.isEmpty())
        throw Refused(QStringLiteral(
            "В дневнике нет ни одной строки и ни одной даты начала месячных: выгружать нечего."));

    // A start date is a bleeding day to the tracker, with no bleeding recorded too. A bleeding
    // day that would read as a start date without being one, or that comes just before a start
    // date and would hide it, is excluded from the tracker's cycles.
    QSet<QDate> counted;
    for (auto it = days.begin(); it != days.end(); ++it) {
        Day& day = *it;
        day.bleeding = trackerBleeding(day.seen.bleeding);
        if (!day.bleeding && day.start)
            day.bleeding = trackerBleeding(Bleeding::Medium);
        if (!day.bleeding)
            continue;
        const QDate date = it.key();
        const auto startDay = [&](int offset) {
            const auto found = days.constFind(date.addDays(offset));
            return found != days.cend() && found->start;
        };
        day.bleedingExcluded =
            !day.start &&
            (!(counted.contains(date.addDays(-1)) || counted.contains(date.addDays(-2))) ||
             startDay(1) || startDay(2));
        if (!day.bleedingExcluded)
            counted.insert(date);
    }

    QList<QByteArray> header;
    for (const QString& column : kCsvColumns)
        header << column.toUtf8();
    CsvExport out{csvLine(header), QString()};
    for (auto it = days.cbegin(); it != days.cend(); ++it) {
        QList<QByteArray> fields(kCsvColumns.size());
        fields[0] = it.key().toString(kIsoDate).toUtf8();
        const DayObservations& seen = it->seen;
        QString note;
        if (it->row >= 0) {
            const DiaryRow& row = diary.rows[it->row];
            fields[1] = exportTemperature(row.temperature);
            fields[2] = row.disturbed ? "true" : "false";
            fields[3] = exportTime(row.time);
            note = withLineBreaks(row.note, QStringLiteral("\n"));
        }
        if (it->bleeding) {
            fields[5] = QByteArray::number(*it->bleeding);
            fields[6] = it->bleedingExcluded ? "true" : "false";
        }
        for (const MucusCoding& coding : kMucusCoding)
            if (coding.mucus == seen.mucus) {
                fields[7] = QByteArray::number(coding.feeling);
                fields[8] = QByteArray::number(coding.texture);
                fields[9] = QByteArray::number(static_cast<int>(coding.mucus));
                fields[10] = "false";
            }
        note = noteWithLines(note, seen,
                             it->bleeding != trackerBleeding(seen.bleeding) ||
                                 seen.bleeding == Bleeding::None);
        if (looksLikeFormula(note))
            note.prepend(QLatin1Char('\''));
        fields[11] = note.toUtf8();
        if (seen.intimacy)
            fields[12] = "true";
        out.bytes += csvLine(fields);
    }
    out.fileName = fileNamePart(profile) + QLatin1Char(' ') + dateText(days.firstKey()) +
                   QLatin1Char('-') + dateText(days.lastKey()) + QStringLiteral(".csv");
    return out;
}

QByteArray readImportFile(const QString& path) {
    const QFileInfo file(path);
    if (file.isFile() && file.size() > kMaxImportBytes)
        throw Refused(QStringLiteral("Файл «%1» слишком велик для дневника (%2 МБ): это не тот "
                                     "файл. Дневник не изменён.")
                          .arg(QDir::toNativeSeparators(path))
                          .arg(file.size() / (1024 * 1024)));
    return readFileWhole(path);
}

namespace {

// Thrown inside the reader, returned from it.
struct Fault {
    QString message;
};

[[noreturn]] void refuse(int line, const QString& fault) {
    throw Fault{QStringLiteral("Строка %1 файла: %2\n\nИмпорт отменён, дневник не изменён.")
                    .arg(line)
                    .arg(fault)};
}

QString notUtf8(const QString& what) {
    return what + QStringLiteral(" не в кодировке UTF-8. Сохраните файл в UTF-8 и повторите.");
}

// UTF-16 text, as a spreadsheet's "Unicode text" is, begins with its byte order mark or has a
// zero byte beside every Latin letter, digit and separator, all on the same side of the pairs;
// a text file in UTF-8 has neither, and a stray zero byte in it is no sign of UTF-16.
bool isUtf16(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return true;
    qsizetype zeros[2] = {0, 0};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        zeros[i % 2] += bytes[i] == '\0' ? 1 : 0;
    const qsizetype pairs = bytes.size() / 2;
    return pairs > 0 && std::min(zeros[0], zeros[1]) == 0 &&
           2 * std::max(zeros[0], zeros[1]) >= pairs;
}

// The first line, counted as the CSV reader counts lines, whose bytes `bad` finds fault with; 0
// when there is none.
template <typename Bad> int firstLineWhere(const QByteArray& bytes, Bad bad) {
    int line = 1;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        const bool end = i == bytes.size();
        if (!end && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        if (bad(QByteArrayView(bytes).sliced(begin, i - begin)))
            return line;
        if (!end && !(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n'))
            ++line;
        begin = i + 1;
    }
    return 0;
}

int firstLineNotUtf8(const QByteArray& bytes) {
    return firstLineWhere(bytes, [](QByteArrayView line) { return !line.isValidUtf8(); });
}

// The columns the diary reads, by their place in the file (-1 when absent).
struct Columns {
    int date = -1;
    int temperature = -1;
    int excluded = -1;
    int time = -1;
    int bleeding = -1;
    int bleedingExcluded = -1;
    int mucusFeeling = -1;
    int mucusTexture = -1;
    int mucusValue = -1;
    int mucusExcluded = -1;
    int note = -1;
    int intimacy = -1;
    // The others.
    QList<int> ignored;
};

// One line's values, decoded.
class Line {
public:
    // `header` names the columns in a message; none for the header itself.
    Line(const CsvRecord& record, const QStringList* header) : m_record(record) {
        for (qsizetype c = 0; c < record.fields.size(); ++c) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            QString value = utf8(record.fields[c]);
            if (utf8.hasError())
                refuse(record.line,
                       notUtf8(header
                                   ? QStringLiteral("текст в столбце %1").arg(quoted(header->at(c)))
                                   : QStringLiteral("текст")));
            m_values << value;
        }
    }
    int number() const { return m_record.line; }
    QString value(int column) const { return column >= 0 ? m_values[column] : QString(); }
    // A value other than free text: surrounding blanks are no part of it.
    QString word(int column) const { return value(column).trimmed(); }
    bool isEmpty() const {
        return std::all_of(m_values.cbegin(), m_values.cend(),
                           [](const QString& v) { return v.trimmed().isEmpty(); });
    }

private:
    const CsvRecord& m_record;
    QStringList m_values;
};

QDate readDate(const Line& line, int column) {
    const QString text = line.word(column);
    if (text.isEmpty())
        refuse(line.number(), QStringLiteral("нет даты в столбце «date»."));
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QDate date = form.match(text).hasMatch() ? QDate::fromString(text, kIsoDate) : QDate();
    if (!date.isValid())
        refuse(
            line.number(),
            QStringLiteral("дата %1 не читается: нужна дата вида 2024-03-01.").arg(quoted(text)));
    return date;
}

// A temperature in tenths of a degree, rounded half up on its decimal text: a binary fraction
// would round 36.65 down.
struct Tenths {
    int value = 0;
    bool changed = false;
};

std::optional<Tenths> readTemperature(const Line& line, int column) {
    const QString text = line.word(column);
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression form(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        refuse(line.number(), QStringLiteral("температура %1 не читается: нужно число с точкой, "
                                             "например 36.6.")
                                  .arg(quoted(text)));
    QString whole = match.captured(1);
    const QString decimals = match.captured(2);
    const QString range = QStringLiteral("температура %1 вне пределов от 30,0 до 42,9.");
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole.remove(0, 1);
    if (whole.size() > 3)
        refuse(line.number(), range.arg(quoted(text)));
    Tenths t;
    t.value = whole.toInt() * 10 + (decimals.isEmpty() ? 0 : decimals[0].digitValue());
    if (decimals.size() > 1) {
        if (decimals[1].digitValue() >= 5)
            ++t.value;
        t.changed = decimals.mid(1).count(QLatin1Char('0')) != decimals.size() - 1;
    }
    if (t.value < 300 || t.value > 429)
        refuse(line.number(),
               t.changed ? range.arg(quoted(text) + QStringLiteral(" (округлённая до десятых — ") +
                                     QStringLiteral("%1,%2)").arg(t.value / 10).arg(t.value % 10))
                         : range.arg(quoted(text)));
    return t;
}

QString readTime(const Line& line, int column) {
    const QString text = line.word(column);
    if (text.isEmpty())
        return {};
    static const QRegularExpression form(QStringLiteral("^([01]\\d|2[0-3]):[0-5]\\d$"));
    if (!form.match(text).hasMatch())
        refuse(line.number(),
               QStringLiteral("время %1 не в виде ЧЧ:ММ (например 07:30).").arg(quoted(text)));
    return text;
}

bool readBoolean(const Line& line, int column, const QString& name) {
    const QString text = line.word(column);
    if (text.isEmpty() || text.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0)
        return false;
    if (text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0)
        return true;
    refuse(line.number(), QStringLiteral("в столбце %1 значение %2, а нужно true или false.")
                              .arg(quoted(name), quoted(text)));
}

// A value of the tracker's scale from 0 to `highest`; none for an empty cell.
std::optional<int> readScale(const Line& line, int column, const QString& name, int highest) {
    const QString text = line.word(column);
    if (text.isEmpty())
        return std::nullopt;
    if (text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('0' + highest))
        refuse(line.number(), QStringLiteral("в столбце %1 значение %2, а нужно число от 0 до %3.")
                                  .arg(quoted(name), quoted(text))
                                  .arg(highest));
    return text[0].digitValue();
}

// The day's bleeding as the tracker records it, and whether it counts for start dates: bleeding
// the file excludes from its cycles is still bleeding she saw.
struct ReadBleeding {
    Bleeding bleeding = Bleeding::NotObserved;
    bool counts = false;
};

ReadBleeding readBleeding(const Line& line, const Columns& columns) {
    const std::optional<int> value =
        readScale(line, columns.bleeding, QStringLiteral("bleeding.value"), 3);
    const bool excluded =
        readBoolean(line, columns.bleedingExcluded, QStringLiteral("bleeding.exclude"));
    if (!value)
        return {};
    return {static_cast<Bleeding>(static_cast<int>(Bleeding::Spotting) + *value), !excluded};
}

// The day's mucus: its value when the file has one, else the better of what feeling and
// texture say. An excluded observation is counted in `excluded` and not taken.
Mucus readMucus(const Line& line, const Columns& columns, int& excluded) {
    const auto value = readScale(line, columns.mucusValue, QStringLiteral("mucus.value"), 4);
    const auto feeling = readScale(line, columns.mucusFeeling, QStringLiteral("mucus.feeling"), 3);
    const auto texture = readScale(line, columns.mucusTexture, QStringLiteral("mucus.texture"), 2);
    const bool isExcluded =
        readBoolean(line, columns.mucusExcluded, QStringLiteral("mucus.exclude"));
    if (!value && !feeling && texture)
        refuse(line.number(), QStringLiteral("в столбце «mucus.texture» значение %1, а в "
                                             "«mucus.feeling» и «mucus.value» пусто: без ощущения "
                                             "слизь не оценить.")
                                  .arg(quoted(line.word(columns.mucusTexture))));
    if (!value && !feeling)
        return Mucus::NotObserved;
    if (isExcluded) {
        ++excluded;
        return Mucus::NotObserved;
    }
    if (value)
        return static_cast<Mucus>(*value);
    return std::max(kMucusOfFeeling[*feeling], texture ? kMucusOfTexture[*texture] : Mucus::Dry);
}

// The note as the diary keeps it, whole: CR LF line breaks, no other control characters, and
// without the apostrophe the export put before a note a spreadsheet would take for a formula
// or the lines it put after it.
NoteWithLines readNote(const Line& line, int column) {
    QString text = line.value(column);
    if (text.startsWith(QLatin1Char('\'')) && looksLikeFormula(text))
        text.remove(0, 1);
    NoteWithLines read = splitNote(withLineBreaks(text, QStringLiteral("\n")));
    read.note = cleanNote(withLineBreaks(read.note, QStringLiteral("\r\n")));
    return read;
}

// The header's names; a column without one (spreadsheets add them) is ignored like any other.
Columns readHeader(const CsvRecord& record, QStringList& names) {
    Columns columns;
    const Line line(record, nullptr);
    const QHash<QString, int Columns::*> known{
        {QStringLiteral("date"), &Columns::date},
        {QStringLiteral("temperature.value"), &Columns::temperature},
        {QStringLiteral("temperature.exclude"), &Columns::excluded},
        {QStringLiteral("temperature.time"), &Columns::time},
        {QStringLiteral("bleeding.value"), &Columns::bleeding},
        {QStringLiteral("bleeding.exclude"), &Columns::bleedingExcluded},
        {QStringLiteral("mucus.feeling"), &Columns::mucusFeeling},
        {QStringLiteral("mucus.texture"), &Columns::mucusTexture},
        {QStringLiteral("mucus.value"), &Columns::mucusValue},
        {QStringLiteral("mucus.exclude"), &Columns::mucusExcluded},
        {QStringLiteral("note.value"), &Columns::note},
        {QStringLiteral("sex.partner"), &Columns::intimacy},
    };
    for (qsizetype c = 0; c < record.fields.size(); ++c) {
        const QString name = line.word(static_cast<int>(c));
        if (!name.isEmpty() && names.contains(name))
            refuse(record.line, QStringLiteral("столбец %1 в заголовке дважды.").arg(quoted(name)));
        names << (name.isEmpty() ? QStringLiteral("(без названия)") : name);
        const auto it = known.constFind(name);
        if (it != known.cend())
            columns.*(*it) = static_cast<int>(c);
        else
            columns.ignored << static_cast<int>(c);
    }
    if (columns.date < 0)
        refuse(record.line, QStringLiteral("в заголовке нет столбца «date». Нужен файл с первой "
                                           "строкой из названий столбцов: ") +
                                kCsvColumns.join(QLatin1Char(',')) + QLatin1Char('.'));
    return columns;
}

QString tenthsText(int tenths) {
    return QStringLiteral("%1,%2").arg(tenths / 10).arg(tenths % 10);
}

ImportPlan readPlan(const QByteArray& bytes, QDate today, const QString& measurementTime) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray text = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    if (isUtf16(text))
        throw Fault{QStringLiteral("Файл не в кодировке UTF-8, а в UTF-16 (так электронные "
                                   "таблицы сохраняют текст в Юникоде). Сохраните файл как CSV в "
                                   "кодировке UTF-8 и повторите.\n\nИмпорт отменён, дневник не "
                                   "изменён.")};
    if (const int line =
            firstLineWhere(text, [](QByteArrayView line) { return line.contains('\0'); });
        line > 0)
        refuse(line, QStringLiteral("есть нулевой байт (NUL), такой файл не текстовый CSV."));
    const auto read = readCsvRecords(text);
    if (const auto* fault = std::get_if<CsvFault>(&read)) {
        // A quote out of place is more likely a byte of another encoding read as one.
        if (const int line = firstLineNotUtf8(text); line > 0)
            refuse(line, notUtf8(QStringLiteral("текст")));
        refuse(fault->line, fault->reason + QLatin1Char('.'));
    }
    const QList<CsvRecord>& records = std::get<QList<CsvRecord>>(read);
    if (records.isEmpty())
        throw Fault{QStringLiteral("Файл пуст: импортировать нечего.")};

    ImportPlan plan;
    QStringList header;
    const Columns columns = readHeader(records.front(), header);
    QSet<int> ignoredWithData;
    QHash<QDate, int> lineOfDate;
    QList<QDate> bleedingDays;
    QHash<QDate, int> lineOfBleeding;
    for (qsizetype r = 1; r < records.size(); ++r) {
        const CsvRecord& record = records[r];
        if (record.fields.size() != header.size())
            refuse(record.line, QStringLiteral("значений в строке %1, а столбцов в заголовке %2.")
                                    .arg(record.fields.size())
                                    .arg(header.size()));
        const Line line(record, &header);
        if (line.isEmpty())
            continue;

        const QDate date = readDate(line, columns.date);
        if (QString early = dateFault(date); !early.isEmpty()) {
            early[0] = early[0].toLower();
            refuse(line.number(), early);
        }
        if (date > today)
            refuse(line.number(), QStringLiteral("дата %1 ещё не наступила.").arg(dateText(date)));
        if (lineOfDate.contains(date))
            refuse(line.number(), QStringLiteral("дата %1 уже была в строке %2.")
                                      .arg(dateText(date))
                                      .arg(lineOfDate.value(date)));
        lineOfDate.insert(date, line.number());
        const std::optional<Tenths> temperature = readTemperature(line, columns.temperature);
        const bool disturbed =
            readBoolean(line, columns.excluded, QStringLiteral("temperature.exclude"));
        const QString time = readTime(line, columns.time);
        const ReadBleeding bleeding = readBleeding(line, columns);
        if (bleeding.counts) {
            bleedingDays << date;
            lineOfBleeding.insert(date, line.number());
        }
        const NoteWithLines read = readNote(line, columns.note);
        const QString& note = read.note;
        const DayObservations seen{
            read.bleeding.value_or(bleeding.bleeding), readMucus(line, columns, plan.excludedMucus),
            read.test, readBoolean(line, columns.intimacy, QStringLiteral("sex.partner"))};
        for (const int c : columns.ignored)
            if (!line.word(c).isEmpty())
                ignoredWithData.insert(c);

        if (!temperature) {
            ++plan.daysWithoutTemperature;
            if (!note.isEmpty())
                ++plan.notesWithoutTemperature;
            if (!seen.isEmpty())
                plan.otherDays.insert(date, seen);
            continue;
        }
        if (plan.rows.size() == kMaxRows)
            refuse(line.number(), QStringLiteral("это уже %1-й день с температурой, а дневник "
                                                 "вмещает не больше %2 строк.")
                                      .arg(kMaxRows + 1)
                                      .arg(kMaxRows));
        plan.rounded += temperature->changed ? 1 : 0;
        plan.timesFromSettings += time.isEmpty() ? 1 : 0;
        plan.rows << ImportedRow{date,
                                 time.isEmpty() ? measurementTime : time,
                                 tenthsText(temperature->value),
                                 note,
                                 disturbed,
                                 seen};
    }
    for (const int c : columns.ignored) {
        const bool withData = ignoredWithData.contains(c);
        // The program's own export writes this column, always empty: nothing is lost there.
        if (!withData && kCsvColumns.contains(header[c]))
            continue;
        plan.ignoredColumns << header[c];
        if (withData)
            plan.ignoredColumnsWithData << header[c];
    }

    std::sort(plan.rows.begin(), plan.rows.end(),
              [](const ImportedRow& a, const ImportedRow& b) { return a.date < b.date; });
    std::sort(bleedingDays.begin(), bleedingDays.end());
    const QSet<QDate> bled(bleedingDays.cbegin(), bleedingDays.cend());
    for (const QDate day : bleedingDays) {
        if (bled.contains(day.addDays(-1)) || bled.contains(day.addDays(-2)))
            continue;
        if (plan.startDates.size() == kMaxMesDates)
            refuse(lineOfBleeding.value(day),
                   QStringLiteral("это уже %1-я дата начала месячных (кровотечение после двух "
                                  "дней без него), а профиль хранит не больше %2.")
                       .arg(kMaxMesDates + 1)
                       .arg(kMaxMesDates));
        plan.startDates << day;
    }
    if (plan.rows.isEmpty() && plan.startDates.isEmpty() && plan.otherDays.isEmpty())
        throw Fault{QStringLiteral("В файле нет ни одного дня с температурой или началом "
                                   "месячных: импортировать нечего. Дневник не изменён.")};
    return plan;
}

} // namespace

std::variant<ImportPlan, ImportRefusal> readImport(const QByteArray& bytes, QDate today,
                                                   const QString& measurementTime) {
    try {
        return readPlan(bytes, today, measurementTime);
    } catch (const Fault& fault) {
        return ImportRefusal{fault.message};
    }
}

} // namespace luneta
