/*
 * Paints the month that calendarMonth computes and moves between months. CalendarWindow keeps one
 * CalendarMonth and a grid of CalendarDayCell widgets below a row of weekday names. Every move
 * goes through showMonthOf and refresh, which read the CalendarSource again, rebuild the month,
 * hand each day to its cell and rebuild the legend. A cell paints its day in layers and emits
 * chosen on a click, which the window passes on as dayChosen. The same colour helpers paint both
 * the cells and the legend swatches, so the two look alike.
 */
#include "calendar/CalendarWindow.h"

#include "platform/Artwork.h"
#include "platform/Conversions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace luneta {

namespace {

// Observed phases get pale solid tints; the forecast ones get stronger colours. None falls through
// to white, the same as the cell background.
QColor fertileColour(FertileSource source) {
    switch (source) {
    case FertileSource::None:
        break;
    case FertileSource::DoubleCheck:
        return QColor(255, 190, 190);
    case FertileSource::Calendar:
        return QColor(255, 224, 196);
    // Hatched: only a line in every few pixels carries the colour, so it is stronger.
    case FertileSource::OwnCycles:
        return QColor(225, 90, 90);
    case FertileSource::CalendarAhead:
        return QColor(235, 150, 70);
    }
    return Qt::white;
}

// NotObserved and None give transparent, which paintEvent detects through the alpha to skip the
// bleeding bar; heavier bleeding is darker.
QColor bleedingColour(Bleeding bleeding) {
    switch (bleeding) {
    case Bleeding::NotObserved:
    case Bleeding::None:
        break;
    case Bleeding::Spotting:
        return QColor(240, 170, 170);
    case Bleeding::Light:
        return QColor(225, 110, 110);
    case Bleeding::Medium:
        return QColor(200, 40, 40);
    case Bleeding::Heavy:
        return QColor(140, 0, 0);
    }
    return Qt::transparent;
}

// The marks of a day in one short line: her observations, then "нарушено" and a note.
QString marks(const CalendarDay& day) {
    QStringList parts;
    if (const QString seen = observationSymbols(day.observations); !seen.isEmpty())
        parts << seen;
    if (day.disturbed)
        parts << QStringLiteral("н");
    if (!day.note.isEmpty())
        parts << QString(QChar(kNoteSymbol));
    // The parts are joined with single spaces; a day with nothing to show gives an empty string.
    return parts.join(QLatin1Char(' '));
}

QString tooltip(const CalendarDay& day) {
    // The date is always the first line; each further line appears only when the day has that
    // data, so a bare past day's tooltip is just its date.
    QStringList lines{dateText(day.date)};
    if (!day.temperature.isEmpty())
        lines << QStringLiteral("Температура: %1%2")
                     .arg(day.temperature, day.disturbed ? QStringLiteral(" (нарушено)") : "");
    if (!day.note.isEmpty())
        lines << day.note;
    if (const QString words = observationsInWords(day.observations); !words.isEmpty())
        lines << words;
    if (day.cycleStart)
        lines << QStringLiteral("Первый день цикла");
    if (day.ovulation)
        lines << (day.ovulationByTemperature ? QStringLiteral("Овуляция по температуре")
                                             : QStringLiteral("Овуляция по календарю"));
    // The exact expected start comes first: a day that is both the expected start and in the range
    // gets only that line.
    if (day.expectedPeriod)
        lines << QStringLiteral("Ожидаемое начало месячных");
    else if (day.expectedPeriodRange)
        lines << QStringLiteral("Возможное начало месячных");
    return lines.join(QLatin1Char('\n'));
}

// The legend's picture of what a line explains, painted as the cells paint it.
QPixmap swatch(LegendMark mark, int height) {
    // Twice as wide as tall: height 16 gives a 32 × 16 picture, which the cases below split into
    // halves or quarters.
    QPixmap picture(2 * height, height);
    picture.fill(Qt::white);
    QPainter p(&picture);
    // One pixel short on the right and bottom, so frames drawn on it stay inside the pixmap.
    const QRect r = picture.rect().adjusted(0, 0, -1, -1);
    switch (mark) {
    case LegendMark::DoubleCheck:
        p.fillRect(r, fertileColour(FertileSource::DoubleCheck));
        break;
    case LegendMark::Calendar:
        p.fillRect(r, fertileColour(FertileSource::Calendar));
        break;
    case LegendMark::OwnCycles:
        p.fillRect(r, QBrush(fertileColour(FertileSource::OwnCycles), Qt::BDiagPattern));
        break;
    case LegendMark::CalendarAhead:
        p.fillRect(r, QBrush(fertileColour(FertileSource::CalendarAhead), Qt::BDiagPattern));
        break;
    case LegendMark::OvulationByTemperature:
    case LegendMark::OvulationByCalendar:
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(mark == LegendMark::OvulationByTemperature ? QBrush(Qt::red) : Qt::NoBrush);
        // A circle height - 4 across, starting at height / 2 + 2, sits centred in the 2 × height
        // width: for height 16 it spans x 10 to 22 around the middle at 16.
        p.drawEllipse(QRect(height / 2 + 2, 2, height - 4, height - 4));
        break;
    case LegendMark::ExpectedPeriod:
        p.fillRect(r, QBrush(QColor(200, 40, 40), Qt::Dense6Pattern));
        p.setPen(QPen(QColor(170, 0, 0), 2, Qt::DashLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
        break;
    case LegendMark::Bleeding:
        // Four bars, each half a height wide, fill the width: with height 16 they start at x 0, 8,
        // 16 and 24, in the colours of the four Bleeding values counted up from Spotting.
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRect(i * height / 2, height / 3, height / 2, height / 3),
                       bleedingColour(Bleeding(int(Bleeding::Spotting) + i)));
        break;
    case LegendMark::Signs:
        break;
    case LegendMark::Frames:
        p.setPen(QPen(QColor(170, 0, 0), 2));
        // The left half gets the cycle-start frame and the right half the today frame, side by
        // side.
        p.drawRect(r.adjusted(1, 1, -height - 1, -1));
        p.setPen(QPen(QColor(0, 90, 200), 2));
        p.drawRect(r.adjusted(height + 1, 1, -1, -1));
        break;
    }
    return picture;
}

} // namespace

CalendarDayCell::CalendarDayCell(QWidget* parent) : QWidget(parent) {
    // The minimum keeps the number, temperature and marks readable when the window shrinks;
    // Expanding lets the cells share the grid's spare room.
    setMinimumSize(64, 56);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CalendarDayCell::setDay(const CalendarDay& day) {
    m_day = day;
    setToolTip(tooltip(day));
    // The cursor matches the click test in mouseReleaseEvent; update schedules a repaint with the
    // new day.
    setCursor(day.future ? Qt::ArrowCursor : Qt::PointingHandCursor);
    update();
}

QSize CalendarDayCell::sizeHint() const {
    const QFontMetrics fm = fontMetrics();
    CalendarDay widest;
    // A made-up day with every kind of mark set, so the hint is wide enough for the longest marks
    // line. The note only has to be non-empty for its symbol to be counted.
    widest.observations = {Bleeding::Heavy, Mucus::Stretchy, OvulationTest::Positive, true};
    widest.disturbed = true;
    widest.note = QStringLiteral(" ");
    // Four text lines tall, with 12 pixels added to the width for the text insets.
    return QSize(fm.horizontalAdvance(marks(widest)) + 12, 4 * fm.height());
}

// Paints in layers, later over earlier: background and bands, then texts, the ovulation dot, the
// bleeding bar and last the frames. The today frame is drawn after the cycle-start and
// expected-period frames on the same inset, so it covers them.
void CalendarDayCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect().adjusted(1, 1, -1, -1);
    p.fillRect(r, Qt::white);
    if (m_day.fertile != FertileSource::None) {
        const bool ahead = m_day.fertile == FertileSource::OwnCycles ||
                           m_day.fertile == FertileSource::CalendarAhead;
        // Days ahead are hatched: a forecast, not what she observed.
        p.fillRect(
            r, QBrush(fertileColour(m_day.fertile), ahead ? Qt::BDiagPattern : Qt::SolidPattern));
    }
    // The dense red pattern of the possible period range goes over any fertile band.
    if (m_day.expectedPeriodRange)
        p.fillRect(r, QBrush(QColor(200, 40, 40), Qt::Dense6Pattern));

    const QFontMetrics fm = fontMetrics();
    const int line = fm.height();
    QFont bold = font();
    // Bold only for days of the shown month; the neighbouring months' numbers are also drawn in
    // grey.
    bold.setBold(m_day.inMonth);
    p.setFont(bold);
    p.setPen(m_day.inMonth ? palette().color(QPalette::Text) : QColor(150, 150, 150));
    p.drawText(r.adjusted(4, 2, -4, 0), Qt::AlignLeft | Qt::AlignTop,
               QString::number(m_day.date.day()));
    p.setFont(font());

    if (!m_day.temperature.isEmpty()) {
        QFont small = font();
        small.setPointSizeF(small.pointSizeF() * 0.85);
        small.setItalic(m_day.disturbed);
        p.setFont(small);
        // A disturbed measurement shows grey and italic, apart from the blue of an ordinary one;
        // the font is reset afterwards so the marks use the normal size.
        p.setPen(m_day.disturbed ? QColor(128, 128, 128) : QColor(0, 0, 160));
        p.drawText(r.adjusted(4, 2, -4, 0), Qt::AlignRight | Qt::AlignTop, m_day.temperature);
        p.setFont(font());
    }
    p.setPen(palette().color(QPalette::Text));
    p.drawText(r.adjusted(4, line + 4, -4, 0), Qt::AlignLeft | Qt::AlignTop, marks(m_day));

    if (m_day.ovulation) {
        const int d = line / 2;
        // A dot half a line across, at the right edge just below the first line.
        const QRect dot(r.right() - d - 4, r.top() + line + 6, d, d);
        p.setPen(QPen(Qt::red, 2));
        p.setBrush(m_day.ovulationByTemperature ? QBrush(Qt::red) : Qt::NoBrush);
        p.drawEllipse(dot);
        // The brush is reset so the frames below stay unfilled.
        p.setBrush(Qt::NoBrush);
    }
    // Only levels that have a colour draw the 6-pixel bar along the bottom.
    if (const QColor c = bleedingColour(m_day.observations.bleeding); c.alpha() > 0)
        p.fillRect(QRect(r.left() + 3, r.bottom() - 7, r.width() - 6, 6), c);

    if (m_day.cycleStart) {
        p.setPen(QPen(QColor(170, 0, 0), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (m_day.expectedPeriod) {
        p.setPen(QPen(QColor(170, 0, 0), 2, Qt::DashLine));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
    if (m_day.today) {
        p.setPen(QPen(QColor(0, 90, 200), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
        p.drawRect(r.adjusted(4, 4, -4, -4));
    }
    p.setPen(QColor(200, 200, 200));
    // The grey border uses the full rect, outside the 1-pixel inset of everything else, so with
    // the grid's zero spacing neighbouring cells show a thin grid.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CalendarDayCell::mouseReleaseEvent(QMouseEvent* event) {
    // The release must land inside the cell, so pressing and dragging away cancels. Future days
    // and a cell never given a valid date emit nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        !m_day.future && m_day.date.isValid())
        emit chosen(m_day.date);
}

// m_grid gets no parent here; addLayout below takes it over. The buttons, title and legend are
// children of the window, so Qt deletes them with it.
CalendarWindow::CalendarWindow(const CalendarSource& source, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(source),
      m_previous(new QPushButton(QStringLiteral("<"), this)), m_title(new QLabel(this)),
      m_next(new QPushButton(QStringLiteral(">"), this)),
      m_today(new QPushButton(QStringLiteral("Сегодня"), this)), m_grid(new QGridLayout),
      m_legend(new QWidget(this)), m_legendLayout(new QGridLayout(m_legend)) {
    setWindowTitle(QStringLiteral("Календарь"));
    setWindowIcon(programIcon());
    m_previous->setToolTip(QStringLiteral("Предыдущий месяц"));
    m_next->setToolTip(QStringLiteral("Следующий месяц"));
    QFont big = m_title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.3);
    m_title->setFont(big);
    m_title->setAlignment(Qt::AlignCenter);

    auto* top = new QHBoxLayout;
    top->addWidget(m_previous);
    top->addWidget(m_title, 1);
    top->addWidget(m_next);
    top->addWidget(m_today);
    m_grid->setSpacing(0);
    // Row 0 holds the weekday names from Monday; refresh puts the day cells from row 1 on.
    for (int d = 1; d <= 7; ++d) {
        auto* name = new QLabel(weekdayName(d), this);
        name->setAlignment(Qt::AlignCenter);
        m_grid->addWidget(name, 0, d - 1);
    }
    m_legendLayout->setContentsMargins(0, 0, 0, 0);
    // The text column takes all spare width, so the swatches keep their pixmap size.
    m_legendLayout->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(m_grid, 1);
    layout->addWidget(m_legend);

    connect(m_previous, &QPushButton::clicked, this, [this] { step(-1); });
    connect(m_next, &QPushButton::clicked, this, [this] { step(1); });
    // Today is read from the source at the click, not when the window was built.
    connect(m_today, &QPushButton::clicked, this,
            [this] { showMonthOf(m_source.calendarInput().today); });
    resize(640, 560);
}

void CalendarWindow::showMonthOf(QDate date) {
    // Only the year and month are kept; refresh builds the days.
    m_month.year = date.year();
    m_month.month = date.month();
    refresh();
}

void CalendarWindow::step(int months) {
    // Stepping from day 1 keeps addMonths from clamping a day, and the year rolls over when the
    // month passes 12 or drops below 1.
    showMonthOf(QDate(m_month.year, m_month.month, 1).addMonths(months));
}

void CalendarWindow::refresh() {
    // The whole month is rebuilt from fresh source input, so diary changes show after any refresh.
    m_month = calendarMonth(m_month.year, m_month.month, m_source.calendarInput());
    m_title->setText(QStringLiteral("%1 %2").arg(monthName(m_month.month)).arg(m_month.year));
    // Cells are kept across months; a month of fewer weeks hides the rest.
    while (m_cells.size() < m_month.days.size()) {
        auto* cell = new CalendarDayCell(this);
        const int i = int(m_cells.size());
        // Cell i sits at row 1 + i / 7 and column i % 7: cell 9 goes to row 2, column 2.
        m_grid->addWidget(cell, 1 + i / 7, i % 7);
        connect(cell, &CalendarDayCell::chosen, this, &CalendarWindow::dayChosen);
        m_cells.append(cell);
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        // Cells beyond this month's weeks, such as a sixth row left from a six-week month, are
        // hidden rather than deleted.
        const bool shown = i < m_month.days.size();
        m_cells[i]->setVisible(shown);
        if (shown)
            m_cells[i]->setDay(m_month.days[i]);
    }
    fillLegend();
}

QStringList CalendarWindow::legendTexts() const {
    QStringList texts;
    // Reads column 1 of each legend row, where fillLegend puts the text labels; the cast to QLabel
    // relies on that.
    for (int row = 0; row < m_legendLayout->rowCount(); ++row)
        if (const QLayoutItem* item = m_legendLayout->itemAtPosition(row, 1))
            texts << static_cast<const QLabel*>(item->widget())->text();
    return texts;
}

void CalendarWindow::fillLegend() {
    // Takes out and deletes every label of the previous legend, so rows don't pile up across
    // refreshes.
    while (QLayoutItem* item = m_legendLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // A swatch is one text line tall, so it lines up with its line of text.
    const int height = fontMetrics().height();
    int row = 0;
    for (const LegendLine& line : calendarLegend(m_month)) {
        auto* picture = new QLabel(m_legend);
        picture->setPixmap(swatch(line.mark, height));
        auto* text = new QLabel(line.text, m_legend);
        text->setWordWrap(true);
        m_legendLayout->addWidget(picture, row, 0);
        m_legendLayout->addWidget(text, row, 1);
        ++row;
    }
}

} // namespace luneta
