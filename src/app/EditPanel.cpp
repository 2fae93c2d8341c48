#include "app/Unit1.h"

#include "platform/Conversions.h"

#include "ui_Pedit.h"
#include "ui_Unit1.h"

namespace luneta {

void TForm1::SG1DblClick() {
    const StringGrid* grid = ui->SG1;
    const int r = grid->row();
    // The blank row of an empty diary cannot be edited.
    if (r == 0 || grid->cell(0, r).isEmpty())
        return;
    uiEdit->DateTimePicker1->setDate(parseDate(grid->cell(0, r)));
    uiEdit->MaskEdit2->setText(grid->cell(1, r));
    uiEdit->Edit1->setText(grid->cell(2, r));
    uiEdit->MaskEdit1->setText(grid->cell(3, r));
    uiEdit->Edit2->setText(grid->cell(4, r));
    openPanel(Pedit);
}

void TForm1::Button14Click() {
    closePanel(Pedit);
}

} // namespace luneta
