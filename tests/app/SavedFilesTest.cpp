#include "Diaries.h"
#include "FormFixture.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

using namespace luneta;
using namespace luneta::test;

namespace {

using SavedFilesTest = FormFixture;

} // namespace

// "default" means nothing outside the program: the default profile's files carry the name the
// settings give her, made fit for a file.
TEST_F(SavedFilesTest, FilesAreNamedForHer) {
    form->FormActivate();
    putDiary(diaryOfCycles({28, 28}), 28);
    form->uiOptions->List_mes->addItem(QStringLiteral("01.01.2007"));
    const struct {
        const char* profile;
        const char* display;
        const char* name;
    } cases[] = {
        {"default", "Мария/Ивановна", "Мария_Ивановна"},
        {"default", "", "default"},
        {"Катя", "Екатерина", "Катя"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        store.ProfileList.CurrentName.assign(QString::fromUtf8(c.profile));
        form->uiOptions->LEname->setText(QString::fromUtf8(c.display));
        const QString name = QString::fromUtf8(c.name);
        dialogs.answerFileName(QString());
        form->ui->ExportCsv->trigger();
        dialogs.answerFileName(QString());
        form->ui->DoctorReport->trigger();
        EXPECT_EQ(dialogs.take(),
                  (QList<ShownBox>{{Box::SaveDialog, name + " 01.01.2007-25.02.2007.csv"},
                                   {Box::SaveDialog, name + " 01.01.2007-25.02.2007.pdf"}}));
    }
}
