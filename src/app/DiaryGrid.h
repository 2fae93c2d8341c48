#pragma once

#include <QAbstractTableModel>
#include <QTableView>

namespace luneta {

class Diary;

// What the diary grid shows of the diary: its rows under the five column headers, the
// "нарушено" mark on the temperature, her observations of the day at a glance in a column
// after them, and one blank row for an empty diary. A change shows as
// other texts in the rows where they stand and as rows added or dropped at the end, so that the
// selection stays on the row number it was on, as it always has.
class DiaryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DiaryGridModel(const Diary& diary, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void follow(int first, int last);

    const Diary& m_diary;
    int m_rows;
};

// The diary grid (SG1). Data rows are counted from 1, as the diary counts them.
class DiaryGrid : public QTableView {
    Q_OBJECT
public:
    explicit DiaryGrid(QWidget* parent = nullptr);

    void showDiary(const Diary& diary);
    // The current data row; 1 when nothing has been selected yet.
    int row() const;
    // Makes data row `row` current and selects it.
    void setRow(int row);
    void scrollToRow(int row);
};

} // namespace luneta
