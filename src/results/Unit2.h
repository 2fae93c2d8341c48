#pragma once

#include <QWidget>

namespace Ui {
class TForm2;
}

namespace luneta {

// The results window: created hidden at start-up, shown by the results and driven by the report.
class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    Ui::TForm2* ui;
};

} // namespace luneta
