// Draws the program's picture as its window gets it from an icon of that SVG at one size
// (the side given, the picture's own proportions kept), into a file of its pixels: width and
// height (QDataStream), then the rows as premultiplied RGBA bytes. The program's window icon is
// made of such files, drawn once at build time rather than at every start; plain pixels need no
// image decoder, whose plugins would otherwise be looked up and loaded at start.

#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: kvr-render-window-icon PICTURE.svg OUT.rgba SIZE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int size = std::atoi(argv[3]);
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    const QPixmap drawn = size > 0 ? icon.pixmap(QSize(size, size)) : QPixmap();
    if (drawn.isNull()) {
        std::fprintf(stderr, "kvr-render-window-icon: cannot draw %s\n", argv[1]);
        return 1;
    }
    const QImage pixels = drawn.toImage().convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kvr-render-window-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    QDataStream stream(&out);
    stream << quint32(pixels.width()) << quint32(pixels.height());
    const int rowBytes = pixels.width() * 4;
    for (int y = 0; y < pixels.height(); ++y)
        stream.writeRawData(reinterpret_cast<const char*>(pixels.constScanLine(y)), rowBytes);
    if (stream.status() != QDataStream::Ok || !out.flush()) {
        std::fprintf(stderr, "kvr-render-window-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
