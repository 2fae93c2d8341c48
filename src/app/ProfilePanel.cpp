#include "app/Unit1.h"

#include "diary/InputRules.h"
#include "extras/DiarySave.h"
#include "platform/Dialogs.h"
#include "store/DataFiles.h"
#include "store/ProfileCommands.h"
#include "store/Store.h"

#include "ui_Pprofil.h"

#include <functional>

namespace luneta {

namespace {

// The row of the selected entry, or -1.
int selectedRow(const QListWidget* list) {
    const int row = list->currentRow();
    return row >= 0 && list->item(row)->isSelected() ? row : -1;
}

// A profile command changes the profile table first and then saves without a message. When the
// save fails the command stops there and `undo` puts the table back: a list left pointing at a
// profile that the window does not show would have the next save store the working copy as
// another profile.
void saveQuietly(Store& store, const std::function<void()>& save,
                 const std::function<void()>& undo) {
    const int saveMode = store.SaveMode;
    store.SaveMode = 3;
    try {
        save();
    } catch (...) {
        undo();
        store.SaveMode = saveMode;
        throw;
    }
}

} // namespace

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

void TForm1::Button9Click() {
    const QString name = uiProfile->LEnew_prof->text();
    if (refuse(uiProfile->LEnew_prof, newProfileFault(m_store.ProfileList, name)))
        return;
    checkDataFilesAreOurs();
    TProfileList& list = m_store.ProfileList;
    const TProfileList before = list;
    appendProfile(list, name);
    // The working copy still belongs to the profile shown so far and is saved into its record.
    saveQuietly(
        m_store, [this] { N3Click(); }, [&] { list = before; });
    uiProfile->Lprof->setText(name);
    Button12Click();
    uiProfile->Prof_List->addItem(name);
    ResetInputs();
    m_dialogs.information(QStringLiteral("Профиль - ") + name + QStringLiteral(" успешно создан"));
    Button13Click();
}

void TForm1::LEnew_profKeyPress(int& key) {
    if (key == kEnterKey)
        Button9Click();
}

void TForm1::Button10Click() {
    const int row = selectedRow(uiProfile->Prof_List);
    // Without a selection there is nothing to load; refused before anything changes.
    if (row < 0) {
        m_dialogs.warning(QStringLiteral("Выберите пожалуйста профиль для загрузки."));
        return;
    }
    const QString name = uiProfile->Prof_List->item(row)->text();
    checkDataFilesAreOurs();
    TProfileList& list = m_store.ProfileList;
    const TProfileList before = list;
    list.CurrentIndex = row + 1;
    list.CurrentName = list.name(list.CurrentIndex);
    saveQuietly(
        m_store, [this] { N3Click(); }, [&] { list = before; });
    ResetInputs();
    Button12Click();
    m_dialogs.information(QStringLiteral("Профиль - ") + name +
                          QStringLiteral(" успешно загружен"));
    Button13Click();
}

void TForm1::Button11Click() {
    QListWidget* names = uiProfile->Prof_List;
    const int row = selectedRow(names);
    if (row < 0) {
        m_dialogs.warning(QStringLiteral("Выберите пожалуйста профиль для удаления."));
        return;
    }
    const QString name = names->item(row)->text();
    if (name == QStringLiteral("default")) {
        m_dialogs.warning(QStringLiteral("Данный профиль нельзя удалить."));
        return;
    }
    if (m_dialogs.confirm(QStringLiteral("Удалить профиль «") + name +
                              QStringLiteral("» вместе с его дневником? Восстановить его будет "
                                             "нельзя."),
                          Buttons::YesNo) != Answer::Yes)
        return;
    checkDataFilesAreOurs();
    const int d = row + 1;
    // The working copy is stored before the records move, so that it moves with its record; the
    // working copy of the profile deleted is dropped, and its extras go with the save.
    std::optional<ShownExtras> shown;
    if (d != m_store.ProfileList.CurrentIndex) {
        storeWorkingCopy();
        shown = workingExtras();
    }
    const Removal removal = removeProfile(m_store, d);
    QString notice;
    saveQuietly(
        m_store,
        [&] {
            notice = saveDiary(m_files, m_extras, m_store, shown);
            rememberOwnFiles();
        },
        [&] { undoRemoval(m_store, removal); });
    uiProfile->Lprof->setText(m_store.ProfileList.CurrentName.text());
    ResetInputs();
    Button12Click();
    m_dialogs.information(QStringLiteral("Профиль - ") + name + QStringLiteral(" успешно удален"));
    if (!notice.isEmpty())
        m_dialogs.warning(notice);
    delete names->takeItem(row);
}

} // namespace luneta
