/*
 * Shows one window per results form that lays out the shift rule, the double check and the hints.
 * showCycles fills the table, the hints and the explanations from an already computed HerCycles,
 * then shows the window. The window is placed only when it is not yet visible, so a window the
 * user has moved stays put on later refreshes. placeBesideParent sizes the window from the table's
 * column widths, so it runs after the columns have been fitted to their texts. besideWindow is
 * pure geometry, kept apart from the widget.
 */
#include "results/ShiftView.h"

#include "platform/Artwork.h"
#include "platform/StringGrid.h"
#include "results/DoubleCheckTable.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace luneta {

// The Qt::Window flag makes it a top-level window even though it has a parent, so it is owned and
// deleted with the form that opens it.
ShiftView::ShiftView(QWidget* parent)
    : QWidget(parent, Qt::Window), m_table(new StringGrid(this)), m_hints(new QPlainTextEdit(this)),
      m_explanations(new QPlainTextEdit(this)) {
    setWindowTitle(QStringLiteral("Подъём температуры по циклам"));
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    auto* about = new QLabel(
        QStringLiteral("Овуляция по температуре: подъём подтверждён, когда три измерения подряд "
                       "выше шести предыдущих (их наибольшее — линия покрытия), а третье выше "
                       "линии не меньше чем на 0,2 °C (с двумя исключениями). Дни с отметкой "
                       "«нарушено» не учитываются. Календарная оценка — за 14 дней до конца "
                       "цикла. Двойная проверка: фертильная фаза кончается вечером позднего из "
                       "двух подтверждений — подъёма температуры и пика слизи (P+3, третий день "
                       "со слизью хуже пика)."),
        this);
    about->setWordWrap(true);
    layout->addWidget(about);
    layout->addWidget(m_table, 3);
    m_hints->setReadOnly(true);
    layout->addWidget(new QLabel(QStringLiteral("На что обратить внимание:"), this));
    layout->addWidget(m_hints, 1);
    m_explanations->setReadOnly(true);
    layout->addWidget(new QLabel(QStringLiteral("Откуда взяты оценки:"), this));
    layout->addWidget(m_explanations, 1);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(980, 520);
}

// For example, with available x 0–1919, an anchor at x 100–900 and a wanted width of 1200, neither
// side has room, so x = 1920 − 1200 = 720 and the window overlaps the anchor.
QRect besideWindow(const QRect& anchor, QSize wanted, const QRect& available) {
    const QSize size = wanted.boundedTo(available.size());
    int x = available.right() + 1 - size.width();
    if (anchor.right() + size.width() <= available.right())
        x = anchor.right() + 1;
    else if (anchor.left() - size.width() >= available.left())
        x = anchor.left() - size.width();
    // The top is aligned with the anchor but pulled up far enough that the bottom stays on screen;
    // for a height of 520 in 0–1079, y is at most 560.
    const int y = std::clamp(anchor.top(), available.top(), available.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

void ShiftView::placeBesideParent() {
    // The vertical scroll bar's width is always reserved, so the table does not scroll sideways
    // when it later gains rows.
    int tableWidth = 2 * m_table->frameWidth() + m_table->verticalScrollBar()->sizeHint().width();
    if (m_table->verticalHeader()->isVisible())
        tableWidth += m_table->verticalHeader()->width();
    for (int c = 0; c < m_table->columnCount(); ++c)
        tableWidth += m_table->columnWidth(c);
    const QMargins margins = layout()->contentsMargins();
    // The window only widens to fit the table; it never shrinks below its current width, and its
    // height is kept.
    const QSize wanted(std::max(width(), tableWidth + margins.left() + margins.right()), height());

    const QWidget* anchor = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen* screen = anchor ? anchor->screen() : this->screen();
    if (!anchor || !screen) {
        resize(wanted);
        return;
    }
    // The frame the window manager adds is known only once a window is shown: take the one
    // around the window that opens this one.
    const QSize frame = anchor->frameGeometry().size() - anchor->size();
    const QRect placed =
        besideWindow(anchor->frameGeometry(), wanted + frame, screen->availableGeometry());
    // resize takes the size without the frame, while besideWindow placed the framed size, so the
    // frame is subtracted again.
    resize(placed.size() - frame);
    move(placed.topLeft());
}

void ShiftView::showCycles(const HerCycles& her, const QList<DiaryEntry>& diary,
                           const ObservationsByDate& observations) {
    const QList<ShiftCycle>& cycles = her.shifts;
    const QStringList header = shiftTableHeader() + doubleCheckHeader();
    m_table->setColumnCount(static_cast<int>(header.size()));
    // Holds at least one data row even with no cycles, so an empty row sits under the header.
    m_table->setRows(std::max<int>(static_cast<int>(cycles.size()), 1) + 1);
    for (int c = 0; c < header.size(); ++c)
        m_table->setCell(c, 0, header[c]);
    for (int r = 1; r < m_table->rows(); ++r) {
        const QStringList row =
            r <= cycles.size()
                ? shiftTableRow(cycles[r - 1], diary) +
                      doubleCheckRow(her.checks[r - 1], her.fertile.cycles[r - 1], observations)
                : QStringList{};
        for (int c = 0; c < header.size(); ++c)
            m_table->setCell(c, r, row.value(c));
    }
    // Must come before placeBesideParent, which reads these column widths.
    m_table->resizeColumnsToContents();

    QStringList lines;
    for (const ShiftHint& hint : shiftHints(cycles))
        lines << QStringLiteral("Цикл %1: %2").arg(hint.cycle).arg(hint.text);
    if (lines.isEmpty())
        lines << QStringLiteral("Ничего примечательного по этим правилам не найдено.");
    lines << QString()
          << QStringLiteral("Это дневник наблюдений, а не диагноз: с вопросами о здоровье "
                            "обращайтесь к врачу.");
    m_hints->setPlainText(lines.join(QLatin1Char('\n')));

    QStringList explanations;
    for (const ShiftCycle& cycle : cycles)
        explanations << shiftExplanation(cycle);
    m_explanations->setPlainText(explanations.join(QLatin1Char('\n')));

    // Refreshing an open window keeps its place and size.
    if (!isVisible())
        placeBesideParent();
    show();
}

} // namespace luneta
