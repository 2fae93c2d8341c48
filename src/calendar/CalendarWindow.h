#pragma once

#include "calendar/CalendarMonth.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QLabel;
class QPushButton;

namespace luneta {

// What the calendar reads from the main window, anew at every refresh.
class CalendarSource {
public:
    virtual ~CalendarSource() = default;
    virtual CalendarInput calendarInput() const = 0;

protected:
    CalendarSource() = default;
    CalendarSource(const CalendarSource&) = default;
    CalendarSource& operator=(const CalendarSource&) = default;
};

// One day of the month: painted from its CalendarDay; a click on a day not in the future chooses
// it.
class CalendarDayCell : public QWidget {
    Q_OBJECT
public:
    explicit CalendarDayCell(QWidget* parent = nullptr);
    void setDay(const CalendarDay& day);
    const CalendarDay& day() const { return m_day; }
    QSize sizeHint() const override;

signals:
    void chosen(QDate date);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CalendarDay m_day;
};

// "Календарь": her month at a glance, one month at a time.
class CalendarWindow : public QWidget {
    Q_OBJECT
public:
    explicit CalendarWindow(const CalendarSource& source, QWidget* parent = nullptr);

    // Shows the month of `date`.
    void showMonthOf(QDate date);
    // Reads the source again for the month shown.
    void refresh();

    const CalendarMonth& month() const { return m_month; }
    QList<CalendarDayCell*> cells() const { return m_cells; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    QPushButton* todayButton() const { return m_today; }
    QLabel* title() const { return m_title; }
    // The legend's lines as shown under the month.
    QStringList legendTexts() const;

signals:
    // A past or present day was clicked.
    void dayChosen(QDate date);

private:
    void step(int months);
    void fillLegend();

    const CalendarSource& m_source;
    CalendarMonth m_month;
    QPushButton* m_previous;
    QLabel* m_title;
    QPushButton* m_next;
    QPushButton* m_today;
    QGridLayout* m_grid;
    QList<CalendarDayCell*> m_cells;
    QWidget* m_legend;
    QGridLayout* m_legendLayout;
};

} // namespace luneta
