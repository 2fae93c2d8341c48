/*
 * Shows a Diary in a six-column table view. The model keeps its own row count, always at least
 * one, and follows the diary's rowsChanged signal by adding or dropping rows at the end, then
 * repainting the rows named. Start-date signals and cycle-length changes re-run the cycle-day
 * check, which repaints only the cycle-day cells whose mark changed. DiaryGrid builds the model in
 * showDiary, which must run before setCycleLength, row, setRow or scrollToRow: until then there is
 * no model. The view turns the diary's 1-based row numbers into the model's 0-based indices.
 */
#include "app/DiaryGrid.h"

#include "app/ObservationControls.h"
#include "diary/Diary.h"
#include "platform/Errors.h"
#include "platform/StringGrid.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>

namespace luneta {

namespace {

// Column 4, the note, is reached through columnText's default case; column 5 is answered by
// observationsData before columnText is asked.
constexpr int kColumns = 6;
constexpr int kCycleDay = 2;
constexpr int kTemperature = 3;
// Her observations, after the columns the program always had.
constexpr int kObservations = 5;
// Device-independent pixels: at a pixel ratio of 2 the pixmap holds 24×24 device pixels but paints
// as 12×12.
constexpr int kMarkSize = 12;

QString columnText(const DiaryRow& row, int column) {
    switch (column) {
    case 0:
        return row.date;
    case 1:
        return row.time;
    case kCycleDay:
        return row.cycleDay;
    case kTemperature:
        return row.temperature;
    default:
        return row.note;
    }
}

// Bleeding as a round mark, darker the stronger it is and small for spotting; a grey ring for
// none; only its room when not recorded, so that the symbols of every day line up. Drawn at the
// screen's pixel ratio, so that it stays sharp on a scaled screen.
QPixmap bleedingMark(Bleeding bleeding) {
    const qreal ratio = qGuiApp->devicePixelRatio();
    QPixmap mark(QSize(kMarkSize, kMarkSize) * ratio);
    mark.setDevicePixelRatio(ratio);
    mark.fill(Qt::transparent);
    QPainter p(&mark);
    p.setRenderHint(QPainter::Antialiasing);
    // Leaves a one-pixel margin, so the mark spans 1 to 11 inside its 12-pixel room.
    const QRectF whole(1, 1, kMarkSize - 2, kMarkSize - 2);
    // The pixmap stays transparent, keeping the room so later symbols stay in line.
    if (bleeding == Bleeding::NotObserved)
        return mark;
    if (bleeding == Bleeding::None) {
        p.setPen(QPen(QColor(150, 150, 150), 1));
        // Pulled in by half a pixel so the 1-pixel ring is drawn inside the rect, not cut at its
        // edge.
        p.drawEllipse(whole.adjusted(0.5, 0.5, -0.5, -0.5));
        return mark;
    }
    static const QColor strengths[] = {QColor(240, 128, 150), QColor(235, 70, 90),
                                       QColor(200, 20, 40), QColor(130, 0, 20)};
    p.setPen(Qt::NoPen);
    // The index is the level's distance from Spotting, so it stays within the four colours only
    // for Spotting and the three levels after it.
    p.setBrush(strengths[static_cast<int>(bleeding) - static_cast<int>(Bleeding::Spotting)]);
    // Spotting loses 2.5 on each side: a 10-pixel disc becomes 5 pixels.
    const qreal inset = bleeding == Bleeding::Spotting ? 2.5 : 0;
    p.drawEllipse(whole.adjusted(inset, inset, -inset, -inset));
    return mark;
}

QVariant observationsData(const DayObservations& observations, int role) {
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return observationSymbols(observations);
    case Qt::DecorationRole:
        // A day with nothing recorded gets no mark at all, unlike a day whose only missing item is
        // bleeding.
        if (observations.isEmpty())
            return {};
        return bleedingMark(observations.bleeding);
    case Qt::ToolTipRole: {
        const QString words = observationsInWords(observations);
        // An empty description gives no tooltip rather than an empty one.
        return words.isEmpty() ? QVariant() : QVariant(words);
    }
    default:
        return {};
    }
}

} // namespace

DiaryGridModel::DiaryGridModel(const Diary& diary, QObject* parent)
    : QAbstractTableModel(parent), m_diary(diary), m_rows(std::max(diary.count(), 1)) {
    connect(&diary, &Diary::rowsChanged, this, &DiaryGridModel::follow);
    connect(&diary, &Diary::startDateAdded, this, &DiaryGridModel::checkCycleDays);
    connect(&diary, &Diary::startDateRemoved, this, &DiaryGridModel::checkCycleDays);
    connect(&diary, &Diary::startDatesReset, this, &DiaryGridModel::checkCycleDays);
}

int DiaryGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DiaryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DiaryGridModel::data(const QModelIndex& index, int role) const {
    const int number = index.row() + 1;
    // The blank row of an empty diary (row 1, count 0) answers nothing in any role.
    if (!index.isValid() || number > m_diary.count())
        return {};
    const DiaryRow row = m_diary.row(number);
    if (index.column() == kObservations)
        return observationsData(row.observations, role);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return columnText(row, index.column());
    // The mark keeps the temperature's text, which the results read, and shows in its look; so
    // does a cycle day the start dates now count otherwise, until she recounts it.
    QString why;
    // A disturbed temperature and an out-of-step cycle day are separate cells, so each cell has at
    // most one reason.
    if (index.column() == kTemperature && row.disturbed)
        why = QStringLiteral("Измерение нарушено");
    else if (const auto counted = m_outOfStep.constFind(number);
             index.column() == kCycleDay && counted != m_outOfStep.cend())
        why = QStringLiteral("День цикла не совпадает с датами начала месячных (по ним это %1-й "
                             "день): пересчитайте дни цикла в меню «Настройки».")
                  .arg(*counted);
    // Cells without a reason keep the view's default font and colour.
    if (why.isEmpty())
        return {};
    switch (role) {
    case Qt::FontRole: {
        QFont italic;
        italic.setItalic(true);
        return italic;
    }
    case Qt::ForegroundRole:
        return QBrush(QColor(128, 128, 128));
    case Qt::ToolTipRole:
        return why;
    default:
        return {};
    }
}

QVariant DiaryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const headers[kColumns] = {
        "Дата", "Время", "День цикла", "Температура", "Дополнительная информация", "Наблюдения"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(headers[section]) : QVariant();
}

void DiaryGridModel::follow(int first, int last) {
    // Example: the diary grows from 3 to 5 rows, so model rows 3–4 are inserted; the rows named
    // are then repainted as 0-based indices, clipped to the rows now shown.
    const int rows = std::max(m_diary.count(), 1);
    if (rows > m_rows) {
        beginInsertRows({}, m_rows, rows - 1);
        m_rows = rows;
        endInsertRows();
    } else if (rows < m_rows) {
        beginRemoveRows({}, rows, m_rows - 1);
        m_rows = rows;
        endRemoveRows();
    }
    last = std::min(last, m_rows);
    if (first <= last)
        emit dataChanged(index(first - 1, 0), index(last - 1, kColumns - 1));
    // An added, removed or edited row can put other rows' cycle days in or out of step.
    checkCycleDays();
}

void DiaryGridModel::setCycleLength(int length) {
    // An unchanged length needs no recount.
    if (length == m_cycleLength)
        return;
    m_cycleLength = length;
    checkCycleDays();
}

void DiaryGridModel::checkCycleDays() {
    QHash<int, QString> outOfStep;
    // Without a start date there is nothing to be out of step with; a start date that is not a
    // date counts nothing, as the recount says when asked.
    if (m_cycleLength > 0 && !m_diary.startDates().isEmpty()) {
        try {
            for (const CycleDayChange& change :
                 m_diary.cycleDayChanges(m_cycleLength, m_diary.startDays()))
                outOfStep.insert(change.row, change.cycleDay);
        } catch (const ConversionError&) {
        }
    }
    // first starts past the last row, so when nothing changed first > last and nothing is
    // repainted.
    int first = m_rows + 1;
    int last = 0;
    const auto changed = [&](const QHash<int, QString>& from, const QHash<int, QString>& to) {
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            if (to.value(it.key()) != it.value()) {
                first = std::min(first, it.key());
                last = std::max(last, it.key());
            }
    };
    // Both directions are compared: a row that gained a mark or a new value, then a row that lost
    // its mark. Example: old {4:"2"}, new {4:"3", 7:"6"} gives first 4 and last 7, repainting
    // model rows 3–6 of the cycle-day column.
    changed(outOfStep, m_outOfStep);
    changed(m_outOfStep, outOfStep);
    m_outOfStep = std::move(outOfStep);
    // Marks may name rows past those shown, so the range is clipped.
    last = std::min(last, m_rows);
    if (first <= last)
        emit dataChanged(index(first - 1, kCycleDay), index(last - 1, kCycleDay));
}

DiaryGrid::DiaryGrid(QWidget* parent) : QTableView(parent) {
    applyGridLook(*this);
}

void DiaryGrid::showDiary(const Diary& diary) {
    m_model = new DiaryGridModel(diary, this);
    setModel(m_model);
    // Room for the mark and the most symbols a day can have, and for the header.
    const int symbols = kMarkSize + 4 +
                        fontMetrics().horizontalAdvance(observationSymbols(
                            {Bleeding::Heavy, Mucus::Stretchy, OvulationTest::Positive, true})) +
                        12;
    setColumnWidth(kObservations,
                   std::max(symbols, horizontalHeader()->sectionSizeHint(kObservations)));
}

void DiaryGrid::setCycleLength(int cycleLength) {
    m_model->setCycleLength(cycleLength);
}

int DiaryGrid::row() const {
    // With no current index, row() is −1 there, giving data row 1.
    return std::max(currentIndex().row(), 0) + 1;
}

void DiaryGrid::setRow(int row) {
    // Keeps the current column, or uses column 0 when there is none.
    setCurrentIndex(model()->index(row - 1, std::max(currentIndex().column(), 0)));
}

void DiaryGrid::scrollToRow(int row) {
    scrollTo(model()->index(row - 1, 0));
}

} // namespace luneta
