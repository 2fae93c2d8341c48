#include "results/Unit2.h"

#include "platform/Conversions.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/Guard.h"
#include "results/CycleAnalysis.h"
#include "results/CycleOverlayView.h"
#include "results/DoubleCheck.h"
#include "results/FertileDays.h"
#include "results/ObservationStrip.h"
#include "results/ResultsPreparation.h"
#include "results/ShiftView.h"
#include "store/Store.h"

#include "ui_Unit2.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

namespace luneta {

namespace {

// The window's size as designed in Unit2.ui.
constexpr QSize kDesignedSize(624, 524);

} // namespace

TForm2::TForm2(Store& store, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::CustomizeWindowHint),
      m_store(store), m_dialogs(dialogs) {
    // The designed size, for placing the window before its contents exist.
    resize(kDesignedSize);
}

TForm2::~TForm2() = default;

TForm2::Contents::~Contents() {
    delete m_ui;
}

Ui::TForm2& TForm2::Contents::built() {
    if (!m_ui) {
        m_ui = new Ui::TForm2;
        m_window.buildContents();
    }
    return *m_ui;
}

void TForm2::buildContents() {
    // Placed (centred, or where it was last time) before it was built: it stays there.
    const QRect placed = geometry();
    ui->setupUi(this);
    // The designed size is the smallest; what the window grows by goes to the chart and grid.
    setMinimumSize(size());
    m_designedSize = size();
    QList<QWidget*> laidOut{ui->GroupBox1, ui->Chart1,         ui->GroupBox2, ui->ldo1,
                            ui->ldo2,      ui->Presult1,       ui->Presult2,  ui->SGres,
                            ui->Minfo,     ui->DoubleCheckNote};
    for (QWidget* legend : ui->Presult2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        laidOut << legend;
    for (QWidget* w : laidOut)
        m_designed.insert(w, w->geometry());
    ui->Chart1->setPictureSize(ui->Chart1->size());
    ui->Button1->hide();
    ui->List_cikl->hide();
    ui->RadioGroup1->setItems(
        {QStringLiteral("показать весь период"), QStringLiteral("показать по циклам")});
    ui->RadioGroup1->setItemIndex(0);
    StringGrid* grid = ui->SGres;
    grid->setFixedCol();
    grid->setCols(5);
    const int widths[] = {140, 179, 119, 66, 66};
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, widths[c]);
    // Columns widen to their texts, so the grid may scroll sideways, past its fixed column.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setRows(2);
    // The combo box hands its keys to its line edit itself, so typed characters are caught on
    // the combo box; read-only, the line edit takes no text by any other way either (Delete,
    // paste, drop).
    ui->List_cikl->installEventFilter(this);
    ui->List_cikl->lineEdit()->setReadOnly(true);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { run(&TForm2::Button1Click); });
    connect(ui->RadioGroup1, &RadioGroup::clicked, this,
            [this] { run(&TForm2::RadioGroup1Click); });
    connect(ui->List_cikl, &QComboBox::activated, this, [this] { run(&TForm2::List_ciklSelect); });
    connect(ui->SGres, &StringGrid::dblClick, this, [this] { run(&TForm2::SGresDblClick); });
    connect(ui->ShiftButton, &QPushButton::clicked, this,
            [this] { run(&TForm2::ShiftButtonClick); });
    connect(ui->OverlayButton, &QPushButton::clicked, this,
            [this] { run(&TForm2::OverlayButtonClick); });
    setGeometry(placed);
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize extra = (size() - m_designedSize).expandedTo(QSize(0, 0));
    const int chartDy = extra.height() * 2 / 3;
    const int gridDy = extra.height() - chartDy;
    for (auto it = m_designed.cbegin(); it != m_designed.cend(); ++it) {
        QWidget* w = it.key();
        QRect r = *it;
        if (w->parentWidget() == ui->Presult2 && w != ui->SGres) {
            // The legend under the grid.
            r.translate(0, gridDy);
        } else {
            r.setWidth(r.width() + extra.width());
            if (w == ui->Chart1)
                r.setHeight(r.height() + chartDy);
            else if (w == ui->GroupBox2)
                r.adjust(0, chartDy, 0, chartDy + gridDy);
            else if (w != ui->GroupBox1 && w != ui->ldo1 && w != ui->ldo2 &&
                     w != ui->DoubleCheckNote)
                r.setHeight(r.height() + gridDy);
        }
        w->setGeometry(r);
    }
}

void TForm2::run(Handler handler) {
    guarded(m_dialogs, [this, handler] { (this->*handler)(); });
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->List_cikl && event->type() == QEvent::KeyPress) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (!typed.isEmpty()) {
            int key = cp1251Code(typed.front());
            List_ciklKeyPress(key);
            return key == 0;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm2::showResults(const Statistics& statistics) {
    ui->Chart1->clear();
    ui->l1->setText(statistics.firstDate);
    ui->l2->setText(statistics.lastDate);
    ui->l3->setText(statistics.days);
    ui->l4->setText(statistics.fullCycles);
    // The results of an earlier diary are not shown beside these statistics; an analysis that
    // stops early leaves only its captions.
    clearResults();
    if (ui->RadioGroup1->itemIndex() != 0) {
        // A list left from an earlier preparation may name cycles this one did not fill.
        fillCycleList(true);
        if (ui->List_cikl->currentIndex() < 0) {
            // The chosen cycle is not offered any more: this diary's whole period, which
            // asks for no choice.
            const QSignalBlocker quiet(ui->RadioGroup1);
            ui->RadioGroup1->setItemIndex(0);
            ui->List_cikl->hide();
        }
    }
    Button1Click();
    show();
    raise();
}

void TForm2::clearResults() {
    StringGrid* grid = ui->SGres;
    grid->setRows(2);
    for (int c = 0; c < 5; ++c)
        grid->setCell(c, 1, QString());
    for (QLabel* label : {ui->ldo1, ui->ldo2, ui->Lovul, ui->Lfertil, ui->Llong})
        label->clear();
    ui->Minfo->clear();
    m_deviationText.clear();
    ui->Presult1->hide();
    ui->Presult2->hide();
    ui->DoubleCheckNote->hide();
}

void TForm2::chooseCycle(int cycle) {
    ui->RadioGroup1->setItemIndex(1);
    fillCycleList(false);
    ui->List_cikl->setCurrentIndex(cycle <= ui->List_cikl->count() ? cycle - 1 : -1);
}

void TForm2::drawCycleCurve(int cycle) {
    ui->Chart1->setData(cycleCurve(m_store.CycleTables, cycle));
}

void TForm2::Button1Click() {
    m_analysed = false;
    const int length = m_source->cycleLength();
    // The temperature-shift rule reads the same diary; its series go over the analysis's chart.
    m_diary = m_source->diary();
    const AnalysisInput in{
        m_store.CycleCount, length,         static_cast<int>(m_diary.size()),
        ui->l1->text(),     ui->l2->text(), [this](int row) { return m_source->diaryDate(row); }};
    // Her other observations go under the curve, with the double check's fertile phase.
    const ObservationsByDate observed = m_source->observations();
    m_her = herCycles(m_diary, observed, in.cycleLength, m_source->startDays(), m_source->today());
    const QList<DoubleCheck>& checks = m_her.checks;
    if (m_shiftView && m_shiftView->isVisible())
        m_shiftView->showCycles(m_her, m_diary, observed);
    if (m_overlayView && m_overlayView->isVisible())
        m_overlayView->showCycles(m_diary, m_her.shifts);
    if (ui->RadioGroup1->itemIndex() == 0) {
        const PeriodResult result = analysePeriod(m_store.CycleTables, in);
        ui->ldo1->setText(result.ldo1);
        ui->ldo2->setText(result.ldo2);
        if (!result.analysed)
            return;
        ChartData chart = result.chart;
        ui->DoubleCheckNote->setVisible(showDoubleCheckFertile(chart, m_diary, 0, m_her.fertile));
        addShiftSeries(chart, m_her.shifts);
        if (!m_diary.isEmpty())
            chart.strip = observationStrip(chartDaysOfRows(m_diary, 0, int(m_diary.size()) - 1),
                                           observed, checks);
        ui->Chart1->setData(chart);
        StringGrid* grid = ui->SGres;
        grid->setRows(std::max<int>(result.rows.size(), 1) + 1);
        // Rows of cycles this run did not analyse are blanked, not left from an earlier run.
        for (int r = 1; r < grid->rows(); ++r)
            for (int c = 0; c < 5; ++c)
                grid->setCell(c, r, result.rows.value(r - 1).value(c));
        const char* const headers[] = {"№ цикла", "Вероятная дата овуляция",
                                       "Фертильные дни:", "длина цикла", "отклонения"};
        for (int c = 0; c < 5; ++c)
            grid->setCell(c, 0, QString::fromUtf8(headers[c]));
        grid->fitCols();
        ProblemCount = result.problemCount;
        m_analysed = true;
        ui->Presult2->show();
        ui->Presult1->hide();
        return;
    }
    const int chosen = ui->List_cikl->currentIndex();
    if (chosen < 0) {
        m_dialogs.warning(QStringLiteral("Не выбран цикл. Выберите желаемый цикл для просмотра"));
        return;
    }
    const CycleResult result = analyseCycle(m_store.CycleTables, in, chosen + 1);
    ui->ldo1->setText(result.ldo1);
    ui->ldo2->setText(result.ldo2);
    if (!result.analysed)
        return;
    ChartData chart = result.chart;
    // The analysis's cycles follow the cycle-day column; the rule's lines are cut to its rows.
    if (const QList<ShiftCycle> byColumn = findShifts(m_diary, in.cycleLength);
        chosen < byColumn.size()) {
        const ShiftCycle& cycle = byColumn[chosen];
        ui->DoubleCheckNote->setVisible(
            showDoubleCheckFertile(chart, m_diary, cycle.firstRow, m_her.fertile));
        addShiftSeries(chart, m_her.shifts, cycle.firstRow, cycle.lastRow);
        chart.strip = observationStrip(chartDaysOfRows(m_diary, cycle.firstRow, cycle.lastRow),
                                       observed, checks);
    }
    ui->Chart1->setData(chart);
    ui->Lovul->setText(result.ovulation);
    ui->Lfertil->setText(result.fertile);
    ui->Llong->setText(result.length);
    ui->Minfo->setPlainText(result.info);
    m_deviationText = result.info;
    ProblemCount = result.problemCount;
    m_analysed = true;
    ui->Presult1->show();
    ui->Presult2->hide();
}

void TForm2::fillCycleList(bool keepChoice) {
    QComboBox* list = ui->List_cikl;
    const int chosen = list->currentIndex();
    list->clear();
    const QString full = ui->l4->text();
    const int cycles =
        std::min(full == QStringLiteral("0") ? 0 : parseInt(full), m_store.CycleCount);
    for (int i = 1; i <= cycles; ++i) {
        const CyclePeriod days = cyclePeriod(m_store.CycleTables, i,
                                             [this](int row) { return m_source->diaryDate(row); });
        list->addItem(QStringLiteral("Цикл %1: ").arg(i) + days.first + QStringLiteral(" - ") +
                      days.last);
    }
    list->setCurrentIndex(keepChoice && chosen < list->count() ? chosen : -1);
}

void TForm2::RadioGroup1Click() {
    if (ui->RadioGroup1->itemIndex() == 1) {
        fillCycleList(false);
        ui->List_cikl->show();
        return;
    }
    ui->List_cikl->hide();
    ui->Chart1->clear();
    Button1Click();
}

void TForm2::List_ciklSelect() {
    ui->Chart1->clear();
    Button1Click();
}

void TForm2::SGresDblClick() {
    ui->RadioGroup1->setItemIndex(1);
    const int r = ui->SGres->row();
    if (r > 0)
        ui->List_cikl->setCurrentIndex(r - 1 < ui->List_cikl->count() ? r - 1 : -1);
    Button1Click();
}

void TForm2::List_ciklKeyPress(int& key) {
    key = 0;
}

void TForm2::ShiftButtonClick() {
    if (!m_shiftView)
        m_shiftView = new ShiftView(this);
    m_shiftView->showCycles(m_her, m_diary, m_source->observations());
    m_shiftView->raise();
}

void TForm2::OverlayButtonClick() {
    if (!m_overlayView)
        m_overlayView = new CycleOverlayView(this);
    m_overlayView->showCycles(m_diary, m_her.shifts);
    m_overlayView->raise();
}

} // namespace luneta
