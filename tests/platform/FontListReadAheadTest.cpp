#include "platform/FontListReadAhead.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>
#include <gtest/gtest.h>
#include <optional>

using namespace luneta;

// The windows lay out text while the list is being read: they wait for Qt's list or use it,
// and measure their texts as they do once it has been read.
TEST(FontListReadAhead, TextLaidOutMeanwhileMeasuresAsAfterwards) {
    const QFont font(QStringLiteral("Sans Serif"), 8);
    const QString text = QStringLiteral("Дата измерения 28.11.2007");
    std::optional<FontListReadAhead> readAhead;
    readAhead.emplace();
    const int meanwhile = QFontMetrics(font).horizontalAdvance(text);
    readAhead.reset();
    EXPECT_GT(meanwhile, 0);
    EXPECT_EQ(QFontMetrics(font).horizontalAdvance(text), meanwhile);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}
