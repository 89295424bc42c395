// Draws the program's picture as its window gets it from an icon of that SVG at one size
// (the side given, the picture's own proportions kept), into a PNG. The program's window icon
// is made of such PNGs, drawn once at build time rather than at every start.

#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: kvr-render-window-icon PICTURE.svg OUT.png SIZE\n");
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
    if (!drawn.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "kvr-render-window-icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
