#include "shell/StoreCommands.h"

#include "shell/AppInfo.h"
#include "shell/ProgramStore.h"
#include "store/StoreCopy.h"

#include <QSettings>

int runCopyStoreCommand(CommandContext& context)
{
    QStringList args = context.args;
    const bool replace = args.removeAll(QStringLiteral("--replace")) > 0;
    if (args.size() != 2) {
        context.err << "usage: kvrdesk copy-store FROM TO [--replace]\n";
        return 2;
    }
    try {
        const std::unique_ptr<Store> from = storeFactory().open(args.at(0));
        const std::unique_ptr<Store> to = storeFactory().open(args.at(1), StoreFactory::Create::IfMissing);
        const storecopy::Counts counts = storecopy::copy(*from, *to, replace);
        // One pass over the text: a server's location may hold "%2F" (a socket folder).
        context.out << QStringLiteral("copied to %1: %2 extensions, %3 lines, %4 phone book entries\n")
                           .arg(to->location(), QString::number(counts[0]), QString::number(counts[1]),
                                QString::number(counts[2]));
        return 0;
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: copy-store: %1\n").arg(e.text());
        return 1;
    }
}

int runUseStoreCommand(CommandContext& context)
{
    if (context.args.size() != 1) {
        context.err << "usage: kvrdesk use-store URI|file\n";
        return 2;
    }
    const QString location = context.args.at(0);
    QSettings settings;
    if (location == QLatin1String("file")) {
        settings.remove(QLatin1String(serverSettingKey));
        context.out << "kvrdesk will use its store file again\n";
        return 0;
    }
    if (!StoreFactory::namesServer(location)) {
        context.err << "kvrdesk: use-store takes a postgresql:// URI, or file\n";
        return 2;
    }
    if (StoreFactory::carriesPassword(location)) {
        // Settings are plain text: the password belongs in ~/.pgpass or a service file.
        context.err
            << "kvrdesk: use-store: the URI holds a password; kvrdesk does not keep passwords. Put it in "
               "~/.pgpass (mode 0600) and give the URI without it\n";
        return 2;
    }
    try {
        const std::unique_ptr<Store> store = storeFactory().open(location);
        settings.setValue(QLatin1String(serverSettingKey), location);
        settings.sync();
        context.out << QStringLiteral("kvrdesk will use %1\n").arg(store->location());
        return 0;
    } catch (const StoreError& e) {
        context.err << QStringLiteral("kvrdesk: use-store: %1\n").arg(e.text());
        return 1;
    }
}
