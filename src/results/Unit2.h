#pragma once

#include "diary/Observations.h"
#include "results/FertileDays.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftRule.h"

#include <QHash>
#include <QWidget>

namespace Ui {
class TForm2;
}

namespace luneta {

class Dialogs;
class Store;
struct Statistics;

// What the results window reads from the main window: the cycle length of the settings and the
// dates of the diary grid (the cycle tables keep row numbers, not dates).
class ResultsSource {
public:
    virtual ~ResultsSource() = default;
    // Refused below 1.
    virtual int cycleLength() const = 0;
    virtual QString diaryDate(int row) const = 0;
    // The diary's rows with their "нарушено" marks.
    virtual QList<DiaryEntry> diary() const = 0;
    // Her other observations, of the days with a row and without one.
    virtual ObservationsByDate observations() const = 0;
    // The start dates her cycles begin on, as the settings read them.
    virtual QList<QDate> startDays() const = 0;
    virtual QDate today() const = 0;

protected:
    ResultsSource() = default;
    ResultsSource(const ResultsSource&) = default;
    ResultsSource& operator=(const ResultsSource&) = default;
};

// The results window: created hidden at start-up, shown by the results and driven by the report.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    TForm2(Store& store, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm2() override;

    // The main window, which is created after this one.
    void setSource(const ResultsSource* source) { m_source = source; }

    // Writes the statistics of a finished preparation, analyses in the view shown and shows the
    // window.
    void showResults(const Statistics& statistics);

    // Chooses cycle `cycle` in the cycle view, the list refilled from the last preparation; no
    // entry is chosen when that cycle is not offered.
    void chooseCycle(int cycle);
    // Whether the last analysis got past its checks.
    bool analysed() const { return m_analysed; }
    // The deviation text of the last cycle analysed, as the analysis wrote it: the memo gives
    // its carriage returns back as line feeds.
    const QString& deviationText() const { return m_deviationText; }
    // Shows the days of a cycle too short to analyse.
    void drawCycleCurve(int cycle);
    // The temperature-shift rule's cycles of the last analysis.
    const QList<ShiftCycle>& shifts() const { return m_her.shifts; }

    // "Подъём температуры…": the rule's table and hints in a window of their own.
    void ShiftButtonClick();
    // "Циклы вместе…": every cycle on one chart.
    void OverlayButtonClick();

    // The analysis of the view chosen (the hidden button "Результат").
    void Button1Click();
    void RadioGroup1Click();
    void List_ciklSelect();
    void SGresDblClick();
    void List_ciklKeyPress(int& key);

    // The window's contents, built on first use: most runs never open the results, and the
    // start-up does not wait for them.
    class Contents {
    public:
        explicit Contents(TForm2& window) : m_window(window) {}
        ~Contents();
        Contents(const Contents&) = delete;
        Contents& operator=(const Contents&) = delete;
        Ui::TForm2* operator->() { return &built(); }
        Ui::TForm2& operator*() { return built(); }
        bool isBuilt() const { return m_ui != nullptr; }

    private:
        Ui::TForm2& built();

        TForm2& m_window;
        Ui::TForm2* m_ui = nullptr;
    };
    Contents ui{*this};
    // How many deviations the last analysed cycle showed.
    int ProblemCount = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildContents();
    using Handler = void (TForm2::*)();
    void run(Handler handler);
    // Refills the cycle list with the full cycles of the last preparation; keeps the chosen
    // entry if asked and it still exists.
    void fillCycleList(bool keepChoice);
    // Blanks every text the analysis writes and hides both result panels.
    void clearResults();

    Store& m_store;
    Dialogs& m_dialogs;
    const ResultsSource* m_source = nullptr;
    QSize m_designedSize;
    QHash<QWidget*, QRect> m_designed;
    // Her cycles by the start dates, beside the analysis's split by the cycle-day column.
    HerCycles m_her;
    QList<DiaryEntry> m_diary;
    class ShiftView* m_shiftView = nullptr;
    class CycleOverlayView* m_overlayView = nullptr;
    bool m_analysed = false;
    QString m_deviationText;
};

} // namespace luneta
