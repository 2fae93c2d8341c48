#include "app/DiaryGrid.h"

#include "diary/Diary.h"
#include "platform/StringGrid.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace luneta {

namespace {

constexpr int kColumns = 5;
constexpr int kTemperature = 3;

QString columnText(const DiaryRow& row, int column) {
    switch (column) {
    case 0:
        return row.date;
    case 1:
        return row.time;
    case 2:
        return row.cycleDay;
    case kTemperature:
        return row.temperature;
    default:
        return row.note;
    }
}

} // namespace

DiaryGridModel::DiaryGridModel(const Diary& diary, QObject* parent)
    : QAbstractTableModel(parent), m_diary(diary), m_rows(std::max(diary.count(), 1)) {
    connect(&diary, &Diary::rowsChanged, this, &DiaryGridModel::follow);
}

int DiaryGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DiaryGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant DiaryGridModel::data(const QModelIndex& index, int role) const {
    const int number = index.row() + 1;
    if (!index.isValid() || number > m_diary.count())
        return {};
    const DiaryRow row = m_diary.row(number);
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return columnText(row, index.column());
    // The mark keeps the temperature's text, which the results read, and shows in its look.
    if (index.column() != kTemperature || !row.disturbed)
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
        return QStringLiteral("Измерение нарушено");
    default:
        return {};
    }
}

QVariant DiaryGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char* const headers[kColumns] = {"Дата", "Время", "День цикла", "Температура",
                                                  "Дополнительная информация"};
    return section >= 0 && section < kColumns ? QString::fromUtf8(headers[section]) : QVariant();
}

void DiaryGridModel::follow(int first, int last) {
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
}

DiaryGrid::DiaryGrid(QWidget* parent) : QTableView(parent) {
    applyGridLook(*this);
}

void DiaryGrid::showDiary(const Diary& diary) {
    setModel(new DiaryGridModel(diary, this));
}

int DiaryGrid::row() const {
    return std::max(currentIndex().row(), 0) + 1;
}

void DiaryGrid::setRow(int row) {
    setCurrentIndex(model()->index(row - 1, std::max(currentIndex().column(), 0)));
}

void DiaryGrid::scrollToRow(int row) {
    scrollTo(model()->index(row - 1, 0));
}

} // namespace luneta
