/*
 * Builds the HTML report as a list of lines: a head with the title, the chart picture and the
 * legend, then one table per cycle, and for a one-cycle report the analysis text. reportBytes then
 * encodes those lines for the file. Every diary or analysis text goes through escaped. colourTag
 * picks each row's font colour from the day's place in its cycle.
 */
#include "report/HtmlReport.h"

#include "platform/Cp1251.h"

namespace luneta {

namespace {

QString escaped(const QString& text) {
    QString out = text;
    // "&" is replaced first; done later, it would turn the "&" of "&lt;" and "&gt;" into
    // "&amp;lt;".
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

QString resultLine(const QString& caption, const QString& text) {
    return QStringLiteral("<TR><TD colspan=5><FONT color=red><B>") + caption +
           QStringLiteral("</B></FONT> ") + escaped(text) + QStringLiteral("</TD></TR>");
}

void cycleBlock(QStringList& lines, const ReportCycle& cycle, int cycleLength, bool wholePeriod) {
    const qsizetype n = cycle.days.size();
    lines << QStringLiteral("<BR><TABLE border=1>");
    // An empty cycle shows " - " in place of its dates, since front and back need at least one
    // day.
    lines << QStringLiteral("<TR><TD colspan=5><B>Цикл ") + QString::number(cycle.number) +
                 QStringLiteral("</B>: ") +
                 (n > 0 ? escaped(cycle.days.front().date) + QStringLiteral(" - ") +
                              escaped(cycle.days.back().date)
                        : QStringLiteral(" - ")) +
                 QStringLiteral("</TD></TR>");
    lines << QStringLiteral("<TR><TD><B>Дата</B></TD><TD><B>Время</B></TD><TD><B>День "
                            "цикла</B></TD><TD><B>Температура</B></TD><TD><B>Доп. "
                            "информация</B></TD></TR>");
    // j counts from 1 because colourTag takes the day's number in the cycle; the row itself is
    // days[j - 1].
    for (qsizetype j = 1; j <= n; ++j) {
        const ReportDay& d = cycle.days[j - 1];
        const QString k = colourTag(int(j), int(n), cycleLength);
        const QString centred = QStringLiteral("<TD align=center>") + k;
        const QString end = QStringLiteral("</FONT></TD>");
        // Each cell opens the font tag k and closes it with end. The note cell adds &nbsp;, so an
        // empty note still draws a bordered cell.
        lines << QStringLiteral("<TR>") + centred + escaped(d.date) + end + centred +
                     escaped(d.time) + end + centred + escaped(d.cycleDay) + end + centred +
                     escaped(d.temperature) + end + QStringLiteral("<TD>") + k + escaped(d.note) +
                     QStringLiteral("&nbsp;") + end + QStringLiteral("</TR>");
    }
    // Results follow only a cycle longer than cycleLength - 5 days, the same bound at or under
    // which colourTag turns every row black.
    if (cycle.results && n > cycleLength - 5) {
        lines << resultLine(QStringLiteral("Вероятная овуляция:"), cycle.results->ovulation);
        lines << resultLine(QStringLiteral("Фертильные дни:"), cycle.results->fertile);
        if (wholePeriod)
            lines << resultLine(QStringLiteral("Отклонения:"), cycle.results->deviations);
    }
    // A one-cycle report ends its table with a break before the analysis text that follows.
    lines << (wholePeriod ? QStringLiteral("</TABLE>") : QStringLiteral("</TABLE><BR>"));
}

} // namespace

QString colourTag(int day, int days, int cycleLength) {
    if (days <= cycleLength - 5)
        return QStringLiteral("<FONT color=black>");
    // Ovulation is put 14 days before the cycle's last day, and days within 7 on either side are
    // red. With 28 days and cycleLength 28, ovulation is day 14, days 7 to 21 are red and the rest
    // blue.
    const int ovulation = days - 14;
    return day >= ovulation - 7 && day <= ovulation + 7 ? QStringLiteral("<FONT color=red>")
                                                        : QStringLiteral("<FONT color=blue>");
}

QStringList reportLines(const ReportInput& in) {
    // A report covers the whole period exactly when no cycle text is given. That choice decides
    // the cycle-end legend line, the deviations line and the closing text.
    const bool wholePeriod = !in.cycleText.has_value();
    const QString period = escaped(in.period);
    QStringList lines;
    lines << QStringLiteral("<HTML><HEAD><TITLE>Отчет ") + period +
                 QStringLiteral("</TITLE><Style>hr.dot{border: 2px dashed;}</STYLE></HEAD>");
    lines << QStringLiteral("<BODY><CENTER>");
    lines << QStringLiteral("<H1>Отчет ") + period + QStringLiteral("</H1><BR>");
    lines << QStringLiteral("<img src=\"") + escaped(in.bitmapName) + QStringLiteral("\">");
    lines << QStringLiteral("<BR><table border=0>");
    lines << QStringLiteral(
        "<TR><TD><HR width=20px color=blue border=2></TD><TD> безопастные дни </TD></TR><TR><TD>"
        "<HR width=20px color=red border=2></TD><TD> фертильные дни </TD></TR><TR><TD><HR "
        "class=dot color=red width=20px></TD><TD> день овуляции</TD></TR>");
    if (wholePeriod)
        lines << QStringLiteral("<TR><TD><HR class=dot color=blue width=20px></TD><TD> конец "
                                "одного цикла</TD></TR>");
    lines << QStringLiteral("</table>");
    for (const ReportCycle& cycle : in.cycles)
        cycleBlock(lines, cycle, in.cycleLength, wholePeriod);
    if (!wholePeriod)
        lines << QStringLiteral("<BR>") + escaped(*in.cycleText);
    lines << QStringLiteral("</CENTER></BODY></HTML>");
    return lines;
}

QByteArray reportBytes(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += toCp1251WithReferences(line) + "\r\n";
    return bytes;
}

} // namespace luneta
