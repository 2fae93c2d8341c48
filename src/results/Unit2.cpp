#include "results/Unit2.h"

#include "ui_Unit2.h"

namespace luneta {

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint),
      ui(new Ui::TForm2) {
    ui->setupUi(this);
    setFixedSize(size());
}

TForm2::~TForm2() {
    delete ui;
}

} // namespace luneta
