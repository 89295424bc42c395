// Delivers an empty store: creates the file with its three tables when it is not there yet.
// An existing file is left exactly as it is.

#include "shell/AppInfo.h"
#include "store/StoreFactory.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvr-mkstore PATH\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    try {
        StoreFactory(appinfo::storePassword).createFile(path);
    } catch (const StoreError& e) {
        std::fprintf(stderr, "kvr-mkstore: %s\n", e.what());
        return 1;
    }
    std::printf("kvr-mkstore: created %s\n", argv[1]);
    return 0;
}
