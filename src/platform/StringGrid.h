#pragma once

#include <QTableWidget>

class QAbstractButton;
class QTableView;

namespace luneta {

// The look the program's grids share: rows 20 pixels high under a header as high, no row
// numbers, whole rows selected one at a time, nothing edited in place or wrapped, and emoji in
// colour.
void applyGridLook(QTableView& grid);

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
