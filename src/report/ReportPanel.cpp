#include "app/Unit1.h"

namespace luneta {

void TForm1::N2Click() {
    openPanel(Psave);
}

void TForm1::Button5Click() {
    closePanel(Psave);
}

} // namespace luneta
