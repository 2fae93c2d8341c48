#pragma once

#include "store/ShortString.h"

#include <bit>
#include <cstddef>
#include <cstdint>

namespace luneta {

// These structs are the byte images of the data files: a record is read and written in one
// piece, so every size and offset below is part of the file format.
static_assert(std::endian::native == std::endian::little,
              "the data files hold little-endian integers");

constexpr int kMaxProfiles = 100;
constexpr int kMaxRows = 366;
constexpr int kMaxMesDates = 50;

struct TMeasurement {
    ShortString<100> Date;
    ShortString<100> Time;
    ShortString<100> CycleDay;
    ShortString<100> Temp;
};

struct TProfile {
    ShortString<30> Name;
    std::int32_t CycleLong;
    ShortString<5> MeasTime;
    std::int32_t DataCount;
    TMeasurement Data[kMaxRows]; // slot j is Data[j - 1]
    ShortString<10> MesDates[kMaxMesDates];
    std::int32_t MesCount;
    std::uint8_t RemindOn;
    ShortString<8> RemindTime;
    ShortString<4> RemindMess;
    ShortString<4> RemindBeep;

    TMeasurement& slot(int j) { return Data[j - 1]; }
    const TMeasurement& slot(int j) const { return Data[j - 1]; }
};

struct TProfileList {
    ShortString<30> CurrentName;
    std::int32_t CurrentIndex;
    ShortString<30> Names[kMaxProfiles]; // the name of profile k is Names[k - 1]
    std::int32_t Count;

    ShortString<30>& name(int k) { return Names[k - 1]; }
    const ShortString<30>& name(int k) const { return Names[k - 1]; }
};

static_assert(sizeof(TMeasurement) == 404);
static_assert(offsetof(TMeasurement, Time) == 101);
static_assert(offsetof(TMeasurement, CycleDay) == 202);
static_assert(offsetof(TMeasurement, Temp) == 303);

static_assert(sizeof(TProfile) == 148488);
static_assert(offsetof(TProfile, CycleLong) == 32);
static_assert(offsetof(TProfile, MeasTime) == 36);
static_assert(offsetof(TProfile, DataCount) == 44);
static_assert(offsetof(TProfile, Data) == 48);
static_assert(offsetof(TProfile, MesDates) == 147912);
static_assert(offsetof(TProfile, MesCount) == 148464);
static_assert(offsetof(TProfile, RemindOn) == 148468);
static_assert(offsetof(TProfile, RemindTime) == 148469);
static_assert(offsetof(TProfile, RemindMess) == 148478);
static_assert(offsetof(TProfile, RemindBeep) == 148483);

static_assert(sizeof(TProfileList) == 3140);
static_assert(offsetof(TProfileList, CurrentIndex) == 32);
static_assert(offsetof(TProfileList, Names) == 36);
static_assert(offsetof(TProfileList, Count) == 3136);

} // namespace luneta
