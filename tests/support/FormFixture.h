#pragma once

#include "app/Unit1.h"
#include "results/Unit2.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include "Fakes.h"
#include "ScriptedDialogs.h"
#include "TempFolder.h"

#include <gtest/gtest.h>
#include <memory>

namespace luneta::test {

// The main window over a fresh store, in an empty data folder, with scripted boxes and the
// clock fixed at 28.11.2007 08:00.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override { form = makeForm(); }

    std::unique_ptr<TForm1> makeForm() {
        return std::make_unique<TForm1>(store, files, form2, dialogs, clock, shell);
    }

    static QDate today() { return QDate(2007, 11, 28); }

    TempFolder dir;
    Store store;
    DataFiles files{dir.path()};
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(today(), QTime(8, 0))};
    RecordingShell shell;
    TForm2 form2{store, dialogs};
    std::unique_ptr<TForm1> form;
};

} // namespace luneta::test
