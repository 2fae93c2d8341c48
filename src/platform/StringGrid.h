#pragma once

#include <QTableWidget>
#include <functional>

class QAbstractButton;

namespace luneta {

// A grid of texts counted as the diary counts it: row 0 is the header, data rows start at 1,
// and the row count includes the header. Columns are counted the same way whether or not the
// first one is fixed.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount() + 1; }
    // Rows beyond the new count are dropped with their texts.
    void setRows(int count);

    // Makes column 0 the grid's fixed column: drawn as a header, it stays in place when the
    // grid scrolls sideways. Set before the columns.
    void setFixedCol();
    int cols() const { return columnCount() + m_fixedCols; }
    void setCols(int count);
    int colWidth(int column) const;
    // The designed width: fitting never makes the column narrower.
    void setColWidth(int column, int width);
    // Sizes every column to its widest text, header included, measured with the grid's font.
    void fitCols();

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);
    // Runs `change`, which sets the cells and items of rows that exist, and tells the view of
    // it once at the end instead of cell by cell: for a whole diary, announcing every cell
    // costs more than setting it. `change` must not add or remove rows or columns.
    void changeCells(const std::function<void()>& change);

    // The current data row; 1 when nothing has been selected yet.
    int row() const;
    void setRow(int row);

signals:
    // A double click on a data row, in any column.
    void dblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColWidth(int column, int width);
    int fixedColWidth(const QString& text) const;

    int m_fixedCols = 0;
    QList<int> m_designedWidths;
    // The fixed column's header cell is the grid's corner.
    QAbstractButton* m_corner = nullptr;
    QString m_cornerText;
};

} // namespace luneta
