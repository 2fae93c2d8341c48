#include "app/Unit1.h"

namespace luneta {

void TForm1::N11Click() {
    openPanel(Premaind);
}

void TForm1::BitBtn5Click() {
    closePanel(Premaind);
}

} // namespace luneta
