/*
 * Runs the report panel. N2Click fills the list with a whole-period entry and one entry per cycle.
 * Button4Click asks for a file, runs the chosen analysis on the results form, saves its chart as a
 * bitmap beside the report and writes the HTML. reportCycle and cyclePeriod read the store's cycle
 * tables, whose rows hold diary row numbers, and join them with the diary. List row 0 is the whole
 * period, and row k is cycle k.
 */
#include "app/Unit1.h"

#include "platform/Conversions.h"
#include "platform/Dialogs.h"
#include "platform/WholeFile.h"
#include "report/HtmlReport.h"
#include "results/Chart.h"
#include "results/CycleAnalysis.h"
#include "results/Unit2.h"
#include "store/Store.h"

#include "ui_Psave.h"
#include "ui_Unit1.h"
#include "ui_Unit2.h"

#include <QDir>
#include <QFileInfo>

namespace luneta {

void TForm1::N2Click() {
    // An empty diary has no period: its "whole period" would run from 01.01.3000 to 01.01.0001.
    if (m_diary.isEmpty()) {
        m_dialogs.warning(QStringLiteral("В дневнике нет измерений: отчет составить не из чего."));
        return;
    }
    // The entries below read the results form's labels l1, l2 and l4, so they are built after
    // BitBtn2Click.
    BitBtn2Click();
    m_form2.hide();
    const int length = cycleLength();
    QListWidget* list = uiReport->ListBox1;
    // Entries of an earlier opening may name another diary's periods: never kept.
    list->clear();
    // A diary with fewer than length - 5 measurements gets no entries, so the panel opens with an
    // empty list.
    if (m_diary.count() >= length - 5) {
        const Ui::TForm2& results = *m_form2.ui;
        list->addItem(QStringLiteral("за весь период ") + results.l1->text() +
                      QStringLiteral(" - ") + results.l2->text());
        // Only full cycles, and only those the preparation filled.
        const int cycles = std::min(parseInt(results.l4->text()), m_store.CycleCount);
        for (int k = 1; k <= cycles; ++k) {
            const CyclePeriod days = cyclePeriod(k);
            list->addItem(QStringLiteral("Цикл %1  ").arg(k) + days.first + QStringLiteral(" - ") +
                          days.last);
        }
        // With no current row, Button4Click warns until the user picks an entry.
        list->setCurrentRow(-1);
    }
    openPanel(Psave);
}

CyclePeriod TForm1::cyclePeriod(int cycle) const {
    return luneta::cyclePeriod(m_store.CycleTables, cycle,
                               [this](int row) { return diaryDate(row); });
}

ReportCycle TForm1::reportCycle(int cycle) const {
    const CycleTable& t = m_store.CycleTables;
    ReportCycle out{cycle, {}, std::nullopt};
    // Cell (cycle, 0, 0) holds the day count. For row j, column 1 is the diary row, and columns 2
    // and 3 are the cycle day and temperature shown.
    const int n = parseInt(t(cycle, 0, 0));
    for (int j = 1; j <= n; ++j) {
        const DiaryRow row = m_diary.row(parseInt(t(cycle, j, 1)));
        out.days << ReportDay{row.date, row.time, t(cycle, j, 2), t(cycle, j, 3), row.note};
    }
    return out;
}

void TForm1::Button4Click() {
    QListWidget* list = uiReport->ListBox1;
    QString period;
    int entry = -1;
    QString path;
    // A declined overwrite asks for a name again: Yes writes, No asks again, and Cancel or any
    // other answer leaves without writing.
    for (;;) {
        entry = list->currentRow();
        // A current row that is not selected counts as no choice.
        if (entry < 0 || !list->item(entry)->isSelected()) {
            m_dialogs.warning(
                QStringLiteral("Не выбран период за который необходимо произвести отчет."));
            list->setFocus();
            return;
        }
        period = list->item(entry)->text();
        path = m_dialogs.saveFileName(QStringLiteral("Сохранить отчет"),
                                      QStringLiteral("report ") + period + QStringLiteral(".html"),
                                      QStringLiteral("html (*.html);;all (*.*)"));
        if (path.isEmpty()) {
            m_dialogs.warning(QStringLiteral("Не введено имя файла."));
            return;
        }
        if (!QFileInfo::exists(path))
            break;
        const Answer answer = m_dialogs.confirm(
            QStringLiteral("Введенный выми файл уже существует. Хотите переписать его?"),
            Buttons::YesNoCancel);
        if (answer == Answer::Yes)
            break;
        if (answer != Answer::No)
            return;
    }

    const int length = cycleLength();
    const Ui::TForm2& results = *m_form2.ui;
    ReportInput report{period, QString(), length, std::nullopt, {}};
    // For the whole period the analysis runs with the radio group on its first item, and each
    // cycle's results come from columns 1, 2 and 4 of SGres row c.
    if (entry == 0) {
        results.RadioGroup1->setItemIndex(0);
        m_form2.Button1Click();
        report.bitmapName =
            results.l1->text() + QStringLiteral("-") + results.l2->text() + QStringLiteral(".bmp");
        const StringGrid* grid = results.SGres;
        for (int c = 1; c <= m_store.CycleCount; ++c) {
            report.cycles << reportCycle(c);
            // Only rows this analysis wrote carry results; the others are blank.
            if (m_form2.analysed() && c < grid->rows() && !grid->cell(1, c).isEmpty())
                report.cycles.back().results =
                    ReportResults{grid->cell(1, c), grid->cell(2, c), grid->cell(4, c)};
        }
    } else {
        // Any other row is the cycle of that number.
        m_form2.chooseCycle(entry);
        m_form2.Button1Click();
        const CyclePeriod days = cyclePeriod(entry);
        report.bitmapName = days.first + QStringLiteral("-") + days.last + QStringLiteral("_1.bmp");
        report.cycles << reportCycle(entry);
        if (m_form2.analysed()) {
            report.cycles.back().results =
                ReportResults{results.Lovul->text(), results.Lfertil->text(), QString()};
            report.cycleText = m_form2.deviationText();
        } else {
            // Not the chart and the text of whatever period was shown before.
            m_form2.drawCycleCurve(entry);
            report.cycleText = kTooShortText;
        }
    }
    // The bitmap goes into the report's folder under the name the img tag gives, so the report's
    // relative link finds it.
    results.Chart1->saveBitmap(QFileInfo(path).dir().filePath(report.bitmapName));

    writeFileWhole(path, reportBytes(reportLines(report)),
                   QStringLiteral("Не удалось записать отчет в файл"));
    m_dialogs.information(QStringLiteral("Отчет ") + period);
}

void TForm1::Button5Click() {
    closePanel(Psave);
}

} // namespace luneta
