#pragma once

#include <QButtonGroup>
#include <QGroupBox>

namespace luneta {

// A titled group of radio buttons chosen by index. `clicked` fires whenever the chosen index
// changes, by the user or from code, as the handlers of the results window expect.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    int itemIndex() const { return m_buttons.checkedId(); }
    void setItemIndex(int index);

signals:
    void clicked();

private:
    QButtonGroup m_buttons;
};

} // namespace luneta
