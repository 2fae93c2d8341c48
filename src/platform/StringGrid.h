#pragma once

#include <QTableWidget>

namespace luneta {

// A grid of texts counted as the diary counts it: row 0 is the header, data rows start at 1,
// and the row count includes the header.
class StringGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit StringGrid(QWidget* parent = nullptr);

    int rows() const { return rowCount() + 1; }
    // Rows beyond the new count are dropped with their texts.
    void setRows(int count);

    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

    // The current data row; 1 when nothing has been selected yet.
    int row() const;
    void setRow(int row);
};

} // namespace luneta
