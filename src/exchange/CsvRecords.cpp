/*
 * Parses CSV bytes into records with libcsv in strict mode, and writes one record back as a CSV
 * line. Parsing feeds libcsv one byte at a time. The loop and libcsv's callbacks share a
 * Collector: the loop keeps the line count and marks where a record begins, and the callbacks
 * gather fields and close records. A parse error comes back as a CsvFault with its line and a
 * reason.
 */
#include "exchange/CsvRecords.h"

#include <QScopeGuard>

#include <csv.h>
#include <new>

namespace luneta {

namespace {

struct Collector {
    QList<CsvRecord> records;
    CsvRecord current;
    // The line of the byte being parsed.
    int line = 1;
    // The current record has shown its first byte.
    bool begun = false;
};

void endField(void* data, size_t size, void* collector) {
    auto* c = static_cast<Collector*>(collector);
    c->current.fields << QByteArray(static_cast<const char*>(data), static_cast<qsizetype>(size));
}

// A record made only of blanks never set its line, so it takes the current one. Resetting current
// and begun gives the next record a fresh start.
void endRecord(int, void* collector) {
    auto* c = static_cast<Collector*>(collector);
    if (!c->begun)
        c->current.line = c->line;
    c->records << std::move(c->current);
    c->current = {};
    c->begun = false;
}

bool isBlank(char b) {
    return b == ' ' || b == '\t';
}

bool isLineBreak(char b) {
    return b == '\n' || b == '\r';
}

// atEnd tells a quote left open at csv_fini from one out of place in the middle of the file. Any
// other libcsv error is thrown as std::bad_alloc.
QString reasonOf(int error, bool atEnd) {
    if (error == CSV_EPARSE)
        return atEnd ? QStringLiteral("кавычка открыта и не закрыта до конца файла")
                     : QStringLiteral("кавычка не на своём месте (значение с кавычками должно "
                                      "быть целиком в кавычках, а кавычка внутри — удвоена)");
    throw std::bad_alloc();
}

} // namespace

std::variant<QList<CsvRecord>, CsvFault> readCsvRecords(const QByteArray& bytes) {
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0)
        throw std::bad_alloc();
    const auto freeParser = qScopeGuard([&] { csv_free(&parser); });
    Collector c;
    // Fed a byte at a time, so that every record knows the line it begins on and every fault
    // the line it is found on.
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (!c.begun && !isBlank(b) && !isLineBreak(b)) {
            c.begun = true;
            c.current.line = c.line;
        }
        if (csv_parse(&parser, &b, 1, endField, endRecord, &c) != 1)
            return CsvFault{c.line, reasonOf(csv_error(&parser), false)};
        if (b == '\n' || (b == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++c.line;
    }
    if (csv_fini(&parser, endField, endRecord, &c) != 0)
        return CsvFault{c.current.line, reasonOf(csv_error(&parser), true)};
    return c.records;
}

QByteArray csvLine(const QList<QByteArray>& fields) {
    QByteArray line;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            line += ',';
        const QByteArray& field = fields[i];
        const bool quoted = field.contains(',') || field.contains('"') || field.contains('\n') ||
                            field.contains('\r') ||
                            (!field.isEmpty() && (isBlank(field.front()) || isBlank(field.back())));
        if (!quoted) {
            line += field;
            continue;
        }
        // A first call without a buffer gives the quoted size, then the field is written in place:
        // a"b becomes "a""b", 6 bytes.
        const size_t size = csv_write(nullptr, 0, field.constData(), field.size());
        const qsizetype at = line.size();
        line.resize(at + static_cast<qsizetype>(size));
        csv_write(line.data() + at, size, field.constData(), field.size());
    }
    return line + '\n';
}

} // namespace luneta
