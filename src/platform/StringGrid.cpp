#include "platform/StringGrid.h"

#include <QHeaderView>

namespace luneta {

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(20);
    horizontalHeader()->setFixedHeight(20);
    horizontalHeader()->setSectionsClickable(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
}

void StringGrid::setRows(int count) {
    setRowCount(std::max(count, 1) - 1);
}

QString StringGrid::cell(int column, int row) const {
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (row == 0) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* it = item(row - 1, column))
        it->setText(text);
    else
        setItem(row - 1, column, new QTableWidgetItem(text));
}

int StringGrid::row() const {
    return std::max(currentRow(), 0) + 1;
}

void StringGrid::setRow(int row) {
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

} // namespace luneta
