#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QTableView>

namespace luneta {

class Diary;

// What the diary grid shows of the diary: its rows under the five column headers, the
// "нарушено" mark on the temperature, the mark on a cycle day the start dates now count
// otherwise, her observations of the day at a glance in a column after them, and one blank row
// for an empty diary. A change shows as other texts in the rows where they stand and as rows
// added or dropped at the end, so that the selection stays on the row number it was on, as it
// always has.
class DiaryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    DiaryGridModel(const Diary& diary, QObject* parent);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The cycle length of the settings the rows' cycle days are checked by; 0 checks none.
    void setCycleLength(int length);

private:
    void follow(int first, int last);
    // Finds the rows out of step with the start dates again and shows those that changed.
    void checkCycleDays();

    const Diary& m_diary;
    int m_rows;
    int m_cycleLength = 0;
    // Row number -> the cycle day the rule gives it, for the rows that say another one.
    QHash<int, QString> m_outOfStep;
};

// The diary grid (SG1). Data rows are counted from 1, as the diary counts them.
class DiaryGrid : public QTableView {
    Q_OBJECT
public:
    explicit DiaryGrid(QWidget* parent = nullptr);

    void showDiary(const Diary& diary);
    // A cycle day that differs from what `cycleLength` and the start dates give is shown greyed
    // until she recounts it; 0 marks none.
    void setCycleLength(int cycleLength);
    // The current data row; 1 when nothing has been selected yet.
    int row() const;
    // Makes data row `row` current and selects it.
    void setRow(int row);
    void scrollToRow(int row);

private:
    DiaryGridModel* m_model = nullptr;
};

} // namespace luneta
