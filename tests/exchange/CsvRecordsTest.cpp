/*
 * Checks the CSV writer and reader. csvLine quotes only the fields that need it, doubles inner
 * quotes and ends the line with a line feed. readCsvRecords returns either records, each with the
 * 1-based line it starts on, or a CsvFault naming a line and a reason. The records helper turns a
 * fault into a test failure and an empty list.
 */
#include "exchange/CsvRecords.h"

#include <gtest/gtest.h>

using namespace luneta;

namespace {

QList<CsvRecord> records(const QByteArray& bytes) {
    const auto read = readCsvRecords(bytes);
    if (const auto* fault = std::get_if<CsvFault>(&read)) {
        ADD_FAILURE() << "line " << fault->line << ": " << fault->reason.toStdString();
        return {};
    }
    return std::get<QList<CsvRecord>>(read);
}

} // namespace

TEST(CsvRecords, FieldsComeBackAsWritten) {
    const QList<QByteArray> fields{
        "plain",
        "",
        "a, b",
        "say \"hi\"",
        "\"",
        "two\nlines",
        "cr lf\r\nend",
        " leading blank",
        "trailing tab\t",
        QString::fromUtf8("Насморк, t < 37").toUtf8(),
        ",",
    };
    const QByteArray line = csvLine(fields);
    // The plain and empty fields stay unquoted. Fields holding a comma, a quote, a line break or a
    // blank at either end are quoted, and a CR LF inside a field is kept as written.
    EXPECT_EQ(line, QByteArray("plain,,\"a, b\",\"say \"\"hi\"\"\",\"\"\"\",\"two\nlines\","
                               "\"cr lf\r\nend\",\" leading blank\",\"trailing tab\t\",") +
                        "\"Насморк, t < 37\",\",\"\n");
    const QList<CsvRecord> read = records(line + line);
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].fields, fields);
    EXPECT_EQ(read[1].fields, fields);
    EXPECT_EQ(read[1].line, 4) << "each record spans the three lines of its line breaks";
}

TEST(CsvRecords, RecordsKnowTheLineTheyBeginOn) {
    const QByteArray bytes = "h1,h2\r\n"
                             "\r\n"
                             "a,\"b\r\nc\"\r\n"
                             "   \n"
                             "d , e\r"
                             "f,g";
    const QList<CsvRecord> read = records(bytes);
    ASSERT_EQ(read.size(), 4) << "blank lines make no record";
    const QList<int> lines{read[0].line, read[1].line, read[2].line, read[3].line};
    EXPECT_EQ(lines, (QList<int>{1, 3, 6, 7}));
    EXPECT_EQ(read[1].fields, (QList<QByteArray>{"a", "b\r\nc"}));
    EXPECT_EQ(read[2].fields, (QList<QByteArray>{"d", "e"})) << "blanks around a value go";
    EXPECT_EQ(read[3].fields, (QList<QByteArray>{"f", "g"})) << "the last line needs no end";
}

TEST(CsvRecords, AMisplacedQuoteIsAFaultOnItsLine) {
    const struct {
        const char* bytes;
        int line;
        const char* reason;
    } cases[] = {
        {"a,b\nc,d\"e\n", 2, "кавычка не на своём месте"},
        {"a,b\n\"c\"d,e\n", 2, "кавычка не на своём месте"},
        {"a,b\n\n\"c\nd\ne,f\n", 3, "кавычка открыта и не закрыта до конца файла"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const auto read = readCsvRecords(c.bytes);
        ASSERT_TRUE(std::holds_alternative<CsvFault>(read));
        EXPECT_EQ(std::get<CsvFault>(read).line, c.line);
        EXPECT_TRUE(std::get<CsvFault>(read).reason.startsWith(QString::fromUtf8(c.reason)));
    }
}
