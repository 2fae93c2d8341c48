/*
 * Builds the doctor's report from the open diary, the profile and the settings, asks which cycles
 * it should cover when there is a choice, saves it as a PDF where she says, and offers to open it.
 * Each question here can end the action with nothing written.
 */
#include "app/Unit1.h"

#include "doctor/DoctorReportData.h"
#include "doctor/DoctorReportPdf.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/SaveFolder.h"
#include "platform/Shell.h"
#include "results/ShiftRule.h"
#include "store/Store.h"

#include "ui_GBOptions.h"
#include "ui_Unit1.h"

#include <QDir>
#include <QFileInfo>

namespace luneta {

void TForm1::DoctorReportClick() {
    DoctorReportInput in;
    in.diary = m_diary.entries();
    in.cycleLength = cycleLength();
    in.notes = m_diary.notes();
    in.observations = m_diary.observationsByDate();
    in.displayName = uiOptions->LEname->text();
    // The file is named for her: "default" means nothing outside the program. The report itself
    // shows her display name whenever there is one, so only the file's name changes.
    in.profileName = savedFileOwner(m_store.ProfileList.CurrentName.text(), in.displayName);
    in.startDates = m_diary.startDays();
    in.madeOn = m_clock.today();

    // The periods come from every cycle, because lastCycles and withRunning still hold their
    // defaults. When only one period is on offer, no question is asked and the report covers every
    // cycle.
    const QList<DoctorPeriod> periods = doctorPeriods(doctorCycles(in));
    if (periods.size() > 1) {
        QStringList buttons;
        for (const DoctorPeriod& period : periods)
            buttons << period.caption;
        buttons << QStringLiteral("Отмена");
        const int chosen =
            m_dialogs.choose(QStringLiteral("За какие циклы составить отчёт для врача?"), buttons);
        // Cancel sits last, at index periods.size(). So Cancel, and a dialog closed with a
        // negative answer, both fall outside the periods and end the action: with three periods,
        // Cancel is 3.
        if (chosen < 0 || chosen >= periods.size())
            return;
        in.lastCycles = periods[chosen].lastCycles;
        in.withRunning = periods[chosen].withRunning;
    }
    // Refused and ConversionError from doctorReport are not caught here.
    const DoctorReport report = doctorReport(in);

    QString path = m_dialogs.saveFileName(QStringLiteral("Сохранить отчёт для врача"),
                                          report.fileName, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    const QString shown = QDir::toNativeSeparators(path);
    // The check comes after the suffix step so that it asks about the file that will actually be
    // written.
    if (QFileInfo::exists(path) &&
        m_dialogs.confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(shown),
                          Buttons::YesNo) != Answer::Yes)
        return;
    saveDoctorPdf(report, path);
    if (m_dialogs.confirm(
            QStringLiteral("Отчёт для врача сохранён в файл «%1». Открыть его?").arg(shown),
            Buttons::YesNo) == Answer::Yes)
        m_shell.openFile(path);
}

} // namespace luneta
