#include "app/Unit1.h"

namespace luneta {

void TForm1::N8Click() {
    openPanel(GBOptions);
}

void TForm1::Button6Click() {
    closePanel(GBOptions);
}

} // namespace luneta
