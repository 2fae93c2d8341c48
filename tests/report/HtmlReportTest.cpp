/*
 * Checks the pieces of the HTML report. colourTag picks the font tag of each day, and reportLines
 * builds the report's lines with every copied text escaped. reportBytes encodes them in code page
 * 1251 with CR LF after each line and writes characters outside that code page as numeric
 * references.
 */
#include "report/HtmlReport.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

using namespace luneta;

TEST(HtmlReport, ColourTagsMarkTheFertileDays) {
    const QString red = QStringLiteral("<FONT color=red>");
    const QString blue = QStringLiteral("<FONT color=blue>");
    const QString black = QStringLiteral("<FONT color=black>");
    const struct {
        int days;
        int length;
        // Each case gives the days of the diary, the cycle length, then the red span. For 24 days
        // of 28, the span 3 to 17 is the 28-day span of 7 to 21 moved 4 days earlier.
        int firstRed, lastRed; // 0: all black
    } cases[] = {
        {28, 28, 7, 21}, {24, 28, 3, 17}, {16, 18, 1, 9}, {28, 18, 7, 21},
        {23, 28, 0, 0},  {13, 18, 0, 0},  {14, 18, 1, 7},
    };
    for (const auto& c : cases)
        for (int day = 1; day <= c.days; ++day) {
            // Black throughout when there is no red span, red inside it with both ends included,
            // blue outside it.
            const QString expected = c.firstRed == 0                         ? black
                                     : day >= c.firstRed && day <= c.lastRed ? red
                                                                             : blue;
            EXPECT_EQ(colourTag(day, c.days, c.length), expected)
                << "day " << day << " of " << c.days << ", length " << c.length;
        }
}

TEST(HtmlReport, CopiedTextsCannotAddMarkup) {
    ReportInput in{QStringLiteral("Цикл 1  01.10.2007 - 18.10.2007"),
                   QStringLiteral("a&b.bmp"),
                   1,
                   QStringLiteral("1-я проблема <b>\rобратитесь"),
                   {{1,
                     {{"01.10.2007", "07:30", "1", "36,6", "t < 37 & насморк <script>"}},
                     ReportResults{"<i>", "x & y", "не найденно"}}}};
    const QStringList lines = reportLines(in);
    const QString all = lines.join(QLatin1Char('\n'));
    // The note arrives escaped and followed by a non-breaking space.
    EXPECT_TRUE(all.contains(QStringLiteral("t &lt; 37 &amp; насморк &lt;script&gt;&nbsp;")));
    EXPECT_TRUE(all.contains(QStringLiteral("<img src=\"a&amp;b.bmp\">")));
    EXPECT_TRUE(all.contains(QStringLiteral("</FONT> &lt;i&gt;</TD>")));
    EXPECT_TRUE(all.contains(QStringLiteral("</FONT> x &amp; y</TD>")));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("<BR>1-я проблема &lt;b&gt;\rобратитесь"))
        << "the carriage returns of the analysis text stay inside its one line";
    EXPECT_FALSE(all.contains(QStringLiteral("<script>")));

    const QByteArray bytes = reportBytes({QStringLiteral("Отчет"), QStringLiteral("x")});
    // CR LF follows every line, the last one included.
    EXPECT_EQ(bytes, toCp1251(QStringLiteral("Отчет")) + "\r\nx\r\n");
}

TEST(HtmlReport, CharactersOutsideTheCodePageShowAsReferences) {
    ReportInput in{
        QStringLiteral("Цикл 1"),
        QStringLiteral("chart.bmp"),
        28,
        QString::fromUcs4(U"Море \U0001F30A"),
        {{1,
          {{"01.10.2007", "07:30", "1", "36,6", QString::fromUcs4(U"\U0001F30A & \u2603")}},
          {}}}};
    const QByteArray bytes = reportBytes(reportLines(in));
    // 127754 and 9731 are the code points U+1F30A and U+2603 in decimal, one reference per
    // character rather than per UTF-16 unit.
    EXPECT_TRUE(bytes.contains("&#127754; &amp; &#9731;&nbsp;")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("<BR>" + toCp1251(QStringLiteral("Море")) + " &#127754;\r\n"));
    EXPECT_FALSE(bytes.contains('?')) << "no character is lost";
}
