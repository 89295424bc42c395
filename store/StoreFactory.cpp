/*
 * Opens stores and prepares their locations for use and for display. A location that namesServer
 * accepts goes to the server backend. Any other location is a file path, opened with the key the
 * factory was given, after an empty store is made there if one is asked for. The static helpers
 * only look at the text: normalised makes a file path absolute, and shown strips passwords from a
 * server URI before it is displayed.
 */
#include "store/StoreFactory.h"

#include "store/PgStore.h"
#include "store/SqlCipherStore.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

std::unique_ptr<Store> StoreFactory::open(const QString& location, Create create) const
{
    if (location.isEmpty())
        throw StoreError(StoreError::Kind::NotFound, QStringLiteral("no store was named"));
    if (namesServer(location))
        return PgStore::connect(location);
    // A dangling symbolic link makes exists false but isSymLink true, so nothing is created
    // through it and the path is left to open as it stands.
    if (create == Create::IfMissing && !QFileInfo::exists(location) && !QFileInfo(location).isSymLink())
        SqlCipherStore::createEmpty(location, m_key);
    return SqlCipherStore::open(location, m_key);
}

void StoreFactory::createFile(const QString& path) const
{
    SqlCipherStore::createEmpty(path, m_key);
}

bool StoreFactory::namesServer(const QString& location)
{
    return PgConnection::isServerLocation(location);
}

bool StoreFactory::carriesPassword(const QString& location)
{
    return PgConnection::carriesPassword(location);
}

QString StoreFactory::normalised(const QString& location)
{
    // An empty location stays empty, and a server URI is never treated as a path.
    if (location.isEmpty() || namesServer(location))
        return location;
    return QFileInfo(location).absoluteFilePath();
}

QString StoreFactory::shown(const QString& location)
{
    if (!namesServer(location))
        return QDir::toNativeSeparators(location);
    // The URI as given (a socket folder stays percent-encoded, as typed), less any password:
    // the one in the user part ("user:secret@host") and a "password=" setting.
    QString text = location;
    // start lands just after the scheme's "://", and end at the first "/" or "?" after it, so only
    // the part naming user and host is searched.
    const qsizetype start = text.indexOf(QLatin1String("://")) + 3;
    qsizetype end = text.size();
    for (const QChar c : {QLatin1Char('/'), QLatin1Char('?')}) {
        if (const qsizetype at = text.indexOf(c, start); at >= 0)
            end = std::min(end, at);
    }
    // The last "@" before end separates user from host, so "user:p@ss@host" loses all of ":p@ss"
    // and becomes "user@host".
    const qsizetype at = text.lastIndexOf(QLatin1Char('@'), end - 1);
    if (at >= start) {
        const qsizetype colon = text.indexOf(QLatin1Char(':'), start);
        if (colon >= 0 && colon < at)
            text.remove(colon, at - colon);
    }
    // The lookbehind keeps the "?" or "&" before the setting: "?password=x" leaves a bare "?", and
    // a trailing "&password=x" leaves a "&" that the loop below chops.
    static const QRegularExpression setting(QStringLiteral("(?<=[?&])password=[^&]*(&|$)"));
    text.remove(setting);
    while (text.endsWith(QLatin1Char('&')) || text.endsWith(QLatin1Char('?')))
        text.chop(1);
    return text;
}
