#include "platform/HeapPages.h"

#include "extras/ExtrasDatabase.h"
#include "store/DataFiles.h"
#include "store/Store.h"

#include "TempFolder.h"

#include <QDate>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace luneta;
using namespace luneta::test;

namespace {

// 100 profiles with full diaries and 50 start dates, every field differing from its
// neighbours, so that a byte out of place shows.
void fillStore(Store& store) {
    store.startNewList();
    store.ProfileList.Count = kMaxProfiles;
    store.ProfileList.CurrentIndex = 7;
    for (int k = 1; k <= kMaxProfiles; ++k) {
        store.ProfileList.name(k).assign(QStringLiteral("Профиль %1").arg(k));
        TProfile& p = store.Profiles(k);
        p.Name.assign(QStringLiteral("Анна %1").arg(k));
        p.CycleLong = 20 + k % 15;
        p.MeasTime.assign(QStringLiteral("07:%1").arg(k % 60, 2, 10, QLatin1Char('0')));
        p.DataCount = kMaxRows;
        for (int j = 1; j <= kMaxRows; ++j) {
            p.slot(j).Date.assign(QDate(2007, 1, 1).addDays(j + k).toString(u"dd.MM.yyyy"));
            p.slot(j).Time.assign(QStringLiteral("06:%1").arg(j % 60, 2, 10, QLatin1Char('0')));
            p.slot(j).CycleDay.assign(QString::number((j + k) % 28 + 1));
            p.slot(j).Temp.assign(QStringLiteral("36,%1").arg((j * k) % 10));
        }
        p.MesCount = kMaxMesDates;
        for (int i = 0; i < kMaxMesDates; ++i)
            p.MesDates[i].assign(QDate(2007, 1, 1).addDays(28 * i + k).toString(u"dd.MM.yyyy"));
    }
}

// What the program's own work leaves: the two data files and the notes database written and
// read back, and blocks of the sizes its heap settings treat apart (from the heap, from the
// heap's reserve, in a mapping of their own), written, grown and read back.
struct Outcome {
    QByteArray profileFile, saveFile;
    QByteArray loadedList, loadedRecords;
    DayExtras notes;
    std::vector<bool> blocksIntact;
};

Outcome work() {
    Outcome outcome;
    TempFolder dir;
    {
        const auto source = std::make_unique<Store>();
        fillStore(*source);
        DataFiles(dir.path()).save(*source);
        const auto loaded = std::make_unique<Store>();
        EXPECT_TRUE(DataFiles(dir.path()).load(*loaded));
        outcome.loadedList =
            QByteArray(reinterpret_cast<const char*>(&loaded->ProfileList), sizeof(TProfileList));
        outcome.loadedRecords = QByteArray(reinterpret_cast<const char*>(loaded->records()),
                                           sizeof(TProfile) * kMaxProfiles);
        EXPECT_EQ(outcome.loadedRecords,
                  QByteArray(reinterpret_cast<const char*>(source->records()),
                             sizeof(TProfile) * kMaxProfiles));
    }
    outcome.profileFile = dir.read(QStringLiteral("profile.dat"));
    outcome.saveFile = dir.read(QStringLiteral("save.dat"));

    ShownExtras shown{QStringLiteral("Профиль 7"), {}};
    for (int j = 1; j <= kMaxRows; ++j)
        shown.extras.insert(
            QDate(2007, 1, 1).addDays(j),
            DayExtra{QStringLiteral("заметка %1 ").arg(j).repeated(j % 7 + 1), j % 3 == 0});
    {
        ExtrasDatabase extras(dir.path());
        EXPECT_EQ(extras.open(), QString());
        extras.stage({QStringLiteral("Профиль 7")}, shown);
        extras.commit();
    }
    ExtrasDatabase extras(dir.path());
    EXPECT_EQ(extras.open(), QString());
    outcome.notes = extras.read(shown.profile);
    EXPECT_EQ(outcome.notes, shown.extras);

    for (const std::size_t size :
         {std::size_t(100), std::size_t(64) << 10, std::size_t(10) << 20, std::size_t(40) << 20}) {
        auto* block = static_cast<unsigned char*>(std::malloc(size));
        for (std::size_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 7 + size);
        block = static_cast<unsigned char*>(std::realloc(block, size * 2));
        bool intact = block != nullptr;
        for (std::size_t i = 0; intact && i < size; ++i)
            intact = block[i] == static_cast<unsigned char>(i * 7 + size);
        std::free(block);
        // Memory given back and taken again, or kept by the heap, comes zeroed from calloc.
        auto* zeroed = static_cast<unsigned char*>(std::calloc(size, 1));
        intact = intact && zeroed && std::all_of(zeroed, zeroed + size, [](auto b) { return !b; });
        std::free(zeroed);
        outcome.blocksIntact.push_back(intact);
    }
    return outcome;
}

} // namespace

// The heap settings are the process's for the rest of its run, here as in the program: the
// same work done before and after gives the same files, tables, notes and blocks.
TEST(HeapPages, TheProgramsWorkGivesWhatItGivesWithoutThem) {
    const Outcome without = work();
    EXPECT_EQ(without.blocksIntact, std::vector<bool>(4, true));
    useLargeHeapPages();
    const Outcome with = work();
    EXPECT_EQ(with.profileFile, without.profileFile);
    EXPECT_EQ(with.saveFile, without.saveFile);
    EXPECT_EQ(with.loadedList, without.loadedList);
    EXPECT_EQ(with.loadedRecords, without.loadedRecords);
    EXPECT_EQ(with.notes, without.notes);
    EXPECT_EQ(with.blocksIntact, without.blocksIntact);
}
