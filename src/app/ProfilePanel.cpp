#include "app/Unit1.h"

#include "store/Store.h"

#include "ui_Pprofil.h"

namespace luneta {

void TForm1::N4Click() {
    openPanel(Pprofil);
    uiProfile->Prof_List->clear();
    uiProfile->LEnew_prof->clear();
    for (int k = 1; k <= m_store.ProfileList.Count; ++k)
        uiProfile->Prof_List->addItem(m_store.ProfileList.name(k).text());
    uiProfile->Lprof->setText(m_store.ProfileList.CurrentName.text());
}

void TForm1::Button13Click() {
    closePanel(Pprofil);
}

} // namespace luneta
