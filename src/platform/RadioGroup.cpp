/*
 * Lays out radio buttons one under another in a group box, the button group keeping them
 * exclusive. It emits clicked whenever one of them becomes checked.
 */
#include "platform/RadioGroup.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace luneta {

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->setSpacing(0);
    // idToggled fires for the button turned off too; only the one turned on emits.
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            emit clicked();
    });
}

void RadioGroup::setItems(const QStringList& items) {
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        layout()->addWidget(button);
        // Each button's id is its item index, which setItemIndex looks up; an index with no button
        // is ignored.
        m_buttons.addButton(button, i);
    }
}

void RadioGroup::setItemIndex(int index) {
    if (QAbstractButton* button = m_buttons.button(index))
        button->setChecked(true);
}

} // namespace luneta
