#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFontInfo>
#include <QHeaderView>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionHeader>

namespace luneta {

void applyGridLook(QTableView& grid) {
    grid.verticalHeader()->hide();
    grid.verticalHeader()->setDefaultSectionSize(20);
    grid.horizontalHeader()->setFixedHeight(20);
    grid.horizontalHeader()->setSectionsClickable(false);
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid.setWordWrap(false);
    // Emoji in notes in colour: where a font that draws them in outlines is installed too (the
    // PDF needs one), the system's own fallback would take that one. The own font goes first by
    // the name it resolves to: a generic name such as "Sans Serif" names no font in a list, and
    // the emoji font would draw the digits and the Russian text go to the fallback.
    QFont withEmoji = grid.font();
    withEmoji.setFamilies({QFontInfo(withEmoji).family(), QStringLiteral("Noto Color Emoji")});
    grid.setFont(withEmoji);
}

StringGrid::StringGrid(QWidget* parent) : QTableWidget(parent) {
    applyGridLook(*this);
    connect(this, &QTableWidget::cellDoubleClicked, this, &StringGrid::dblClick);
}

void StringGrid::setFixedCol() {
    m_fixedCols = 1;
    // The vertical header does not scroll sideways: it holds the fixed column's data cells,
    // and the corner above it the column's header cell.
    QHeaderView* fixed = verticalHeader();
    fixed->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fixed->setSectionResizeMode(QHeaderView::Fixed);
    fixed->setHighlightSections(false);
    fixed->show();
    connect(fixed, &QHeaderView::sectionDoubleClicked, this, &StringGrid::dblClick);
    m_corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
    m_corner->installEventFilter(this);
    setCornerButtonEnabled(false);
    setRows(rows());
}

void StringGrid::setRows(int count) {
    setRowCount(std::max(count, 1) - 1);
    // A row without a header item would show its number in the fixed column.
    for (int r = 0; m_fixedCols > 0 && r < rowCount(); ++r)
        if (!verticalHeaderItem(r))
            setVerticalHeaderItem(r, new QTableWidgetItem());
}

void StringGrid::setCols(int count) {
    setColumnCount(count - m_fixedCols);
}

int StringGrid::colWidth(int column) const {
    return column < m_fixedCols ? verticalHeader()->minimumWidth()
                                : columnWidth(column - m_fixedCols);
}

void StringGrid::setColWidth(int column, int width) {
    if (column >= m_designedWidths.size())
        m_designedWidths.resize(column + 1);
    m_designedWidths[column] = width;
    applyColWidth(column, width);
}

void StringGrid::applyColWidth(int column, int width) {
    if (column < m_fixedCols)
        verticalHeader()->setFixedWidth(width);
    else
        setColumnWidth(column - m_fixedCols, width);
}

int StringGrid::fixedColWidth(const QString& text) const {
    // The room the other columns leave around their texts and their grid line, and at least
    // the margins a header cell draws its text within.
    const int margin =
        std::max(style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1,
                 style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, verticalHeader()));
    return verticalHeader()->fontMetrics().horizontalAdvance(text) + 2 * margin + 1;
}

void StringGrid::fitCols() {
    for (int c = 0; c < cols(); ++c) {
        int width = m_designedWidths.value(c);
        if (c < m_fixedCols) {
            for (int r = 0; r < rows(); ++r)
                width = std::max(width, fixedColWidth(cell(c, r)));
        } else {
            const int column = c - m_fixedCols;
            width = std::max(
                {width, sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column)});
        }
        applyColWidth(c, width);
    }
}

QString StringGrid::cell(int column, int row) const {
    if (column < m_fixedCols) {
        if (row == 0)
            return m_cornerText;
        const QTableWidgetItem* it = verticalHeaderItem(row - 1);
        return it ? it->text() : QString();
    }
    column -= m_fixedCols;
    if (row == 0) {
        const QTableWidgetItem* header = horizontalHeaderItem(column);
        return header ? header->text() : QString();
    }
    const QTableWidgetItem* it = item(row - 1, column);
    return it ? it->text() : QString();
}

void StringGrid::setCell(int column, int row, const QString& text) {
    if (column < m_fixedCols) {
        if (row == 0) {
            m_cornerText = text;
            m_corner->update();
        } else if (QTableWidgetItem* it = verticalHeaderItem(row - 1)) {
            it->setText(text);
        } else {
            setVerticalHeaderItem(row - 1, new QTableWidgetItem(text));
        }
        return;
    }
    column -= m_fixedCols;
    if (row == 0) {
        setHorizontalHeaderItem(column, new QTableWidgetItem(text));
        return;
    }
    if (QTableWidgetItem* it = item(row - 1, column))
        it->setText(text);
    else if (!text.isEmpty()) // an empty cell needs no item: most diaries have few notes
        setItem(row - 1, column, new QTableWidgetItem(text));
}

int StringGrid::row() const {
    return std::max(currentRow(), 0) + 1;
}

void StringGrid::setRow(int row) {
    setCurrentCell(row - 1, std::max(currentColumn(), 0));
}

bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_corner && event->type() == QEvent::Paint) {
        // Drawn as the other header cells are, with its text.
        const QHeaderView* header = horizontalHeader();
        QStyleOptionHeader option;
        option.initFrom(header);
        option.rect = m_corner->rect();
        option.text = m_cornerText;
        option.textAlignment = header->defaultAlignment();
        option.position = QStyleOptionHeader::OnlyOneSection;
        QPainter painter(m_corner);
        style()->drawControl(QStyle::CE_Header, &option, &painter, header);
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

} // namespace luneta
