#include "platform/FontListReadAhead.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace luneta;

// The windows lay out text while the list is being read: they wait for Qt's list or use it,
// and measure their texts as a thread that starts once the whole list is read does. (Qt keeps
// a thread's fonts to that thread, so the second measure finds the font anew.)
TEST(FontListReadAhead, TextLaidOutMeanwhileMeasuresAsAfterwards) {
    const QFont font(QStringLiteral("Sans Serif"), 8);
    const QString text = QStringLiteral("Дата измерения 28.11.2007");
    std::optional<FontListReadAhead> readAhead;
    readAhead.emplace();
    const int meanwhile = QFontMetrics(font).horizontalAdvance(text);
    readAhead.reset();
    int afterwards = 0;
    std::thread([&] { afterwards = QFontMetrics(font).horizontalAdvance(text); }).join();
    EXPECT_GT(meanwhile, 0);
    EXPECT_EQ(afterwards, meanwhile);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
