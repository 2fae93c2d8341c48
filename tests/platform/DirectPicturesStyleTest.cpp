#include "platform/DirectPicturesStyle.h"

#include "FormFixture.h"

#include <QFile>
#include <QGroupBox>
#include <QStyleFactory>
#include <QStyleOption>
#include <gtest/gtest.h>
#include <memory>

using namespace luneta;
using namespace luneta::test;

namespace {

struct TwoStyles {
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
    DirectPicturesStyle directStyle{QStyleFactory::create(QStringLiteral("Fusion"))};
    QStyle& direct = directStyle;
};

QImage drawn(QWidget& widget, QStyle& style) {
    widget.setStyle(&style);
    return widget.grab().toImage();
}

} // namespace

// Read directly, the pictures look exactly as Fusion's own.
TEST(DirectPicturesStyle, GroupBoxesDrawnAsFusionDrawsThem) {
    TwoStyles styles;
    struct Case {
        const char* title;
        bool checkable;
    };
    for (const Case& c : {Case{"", false}, Case{"Результаты:", false}, Case{"Отметка", true}}) {
        QGroupBox box(QString::fromUtf8(c.title));
        box.setCheckable(c.checkable);
        box.resize(200, 60);
        EXPECT_EQ(drawn(box, styles.direct), drawn(box, *styles.fusion)) << c.title;
    }
}

TEST(DirectPicturesStyle, OverflowArrowAsFusionsInBothDirections) {
    TwoStyles styles;
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QStyleOption option;
        option.direction = direction;
        const QStyle::StandardPixmap arrow = QStyle::SP_ToolBarHorizontalExtensionButton;
        const QIcon direct = styles.direct.standardIcon(arrow, &option);
        const QIcon fusion = styles.fusion->standardIcon(arrow, &option);
        for (const int size : {8, 12, 16, 32})
            EXPECT_EQ(direct.pixmap(size).toImage(), fusion.pixmap(size).toImage())
                << direction << " " << size;
    }
    // Any other picture is the style's own.
    EXPECT_EQ(styles.direct.standardIcon(QStyle::SP_ArrowUp).pixmap(16).toImage(),
              styles.fusion->standardIcon(QStyle::SP_ArrowUp).pixmap(16).toImage());
}

// With Qt 6.4, whose group-box frame the style draws itself; seen in the process's mappings.
#if defined(Q_OS_LINUX) && QT_VERSION_MAJOR == 6 && QT_VERSION_MINOR == 4
namespace {

bool imagePluginLoaded() {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Installs the style before anything of the fixture is built, and puts the one before it back.
class DirectPicturesFirst {
protected:
    DirectPicturesFirst() {
        QApplication::setStyle(new DirectPicturesStyle(QStyleFactory::create(m_before)));
    }
    ~DirectPicturesFirst() { QApplication::setStyle(m_before); }

    const bool m_loadedBefore = imagePluginLoaded();

private:
    QString m_before = QApplication::style()->name();
};

class MainWindowInDirectPictures : protected DirectPicturesFirst, public FormFixture {};

} // namespace

// The point of the style: the program's start loads no image plugin.
TEST_F(MainWindowInDirectPictures, IsBuiltAndPaintedWithoutLoadingAnImagePlugin) {
    if (m_loadedBefore)
        GTEST_SKIP() << "an earlier test in this process loaded one";
    form->show();
    QApplication::processEvents();
    form->grab();
    EXPECT_FALSE(imagePluginLoaded());
}
#endif
