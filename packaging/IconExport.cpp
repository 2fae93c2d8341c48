// Writes the program's icon into a hicolor icon tree: PNGs drawn by the program's own painter
// and an SVG of the same outline. Usage: luneta-icon-export FOLDER NAME SIZE...
// The build runs it; it needs no display.
#include "platform/Artwork.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

using namespace luneta;

namespace {

// The SVG is the cross at this size scaled freely: the largest one the windows use.
constexpr int kSvgSize = 64;

QString number(qreal value) {
    return QString::number(value, 'g', 6);
}

// Qt closes a subpath by a line back to its start; SVG needs a Z there to join the corner.
QString pathData(const QPainterPath& path) {
    QStringList parts;
    QPointF start;
    QPointF last;
    const auto closeIfBack = [&] {
        if (!parts.isEmpty() && last == start)
            parts << QStringLiteral("Z");
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = QStringLiteral("%1 %2").arg(number(e.x), number(e.y));
        switch (e.type) {
        case QPainterPath::MoveToElement:
            closeIfBack();
            parts << QLatin1Char('M') + point;
            start = e;
            break;
        case QPainterPath::LineToElement:
            parts << QLatin1Char('L') + point;
            break;
        case QPainterPath::CurveToElement:
            parts << QLatin1Char('C') + point;
            break;
        case QPainterPath::CurveToDataElement:
            parts << point;
            break;
        }
        last = e;
    }
    closeIfBack();
    return parts.join(QLatin1Char(' '));
}

QString joinName(const QPen& pen) {
    switch (pen.joinStyle()) {
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        return QStringLiteral("miter");
    case Qt::RoundJoin:
        return QStringLiteral("round");
    default:
        return QStringLiteral("bevel");
    }
}

QString capName(const QPen& pen) {
    switch (pen.capStyle()) {
    case Qt::FlatCap:
        return QStringLiteral("butt");
    case Qt::RoundCap:
        return QStringLiteral("round");
    default:
        return QStringLiteral("square");
    }
}

QString svg() {
    const Cross cross = crossAt(kSvgSize);
    const bool evenOdd = cross.outline.fillRule() == Qt::OddEvenFill;
    // The pen's joins and caps are written out: SVG's defaults differ from Qt's.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%1\" "
                          "viewBox=\"0 0 %1 %1\">\n"
                          "  <path d=\"%2\" fill=\"%3\" fill-rule=\"%4\" stroke=\"%5\" "
                          "stroke-width=\"%6\" stroke-linejoin=\"%7\" stroke-linecap=\"%8\"/>\n"
                          "</svg>\n")
        .arg(kSvgSize)
        .arg(pathData(cross.outline), cross.fill.name(),
             evenOdd ? QStringLiteral("evenodd") : QStringLiteral("nonzero"),
             cross.pen.color().name(), number(cross.pen.widthF()), joinName(cross.pen),
             capName(cross.pen));
}

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(text.toUtf8()) >= 0 && file.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: luneta-icon-export FOLDER NAME SIZE...\n");
        return 2;
    }
    const QDir tree(args[1]);
    const QString name = args[2];
    const QString scalable = QStringLiteral("scalable/apps");
    bool written = tree.mkpath(scalable) &&
                   writeText(tree.filePath(scalable + QLatin1Char('/') + name + ".svg"), svg());
    for (int i = 3; written && i < args.size(); ++i) {
        const int size = args[i].toInt();
        const QString folder = QStringLiteral("%1x%1/apps").arg(size);
        written = size > 0 && tree.mkpath(folder) &&
                  crossImage(size).save(tree.filePath(folder + QLatin1Char('/') + name + ".png"));
    }
    if (!written) {
        std::fprintf(stderr, "luneta-icon-export: cannot write the icons into %s\n",
                     qPrintable(tree.path()));
        return 1;
    }
    return 0;
}
