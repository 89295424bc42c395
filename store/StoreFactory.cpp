#include "store/StoreFactory.h"

#include "store/PgStore.h"
#include "store/SqlCipherStore.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QUrlQuery>

std::unique_ptr<Store> StoreFactory::open(const QString& location, Create create) const
{
    if (location.isEmpty())
        throw StoreError(StoreError::Kind::NotFound, QStringLiteral("no store was named"));
    if (namesServer(location))
        return PgStore::connect(location);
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
    if (location.isEmpty() || namesServer(location))
        return location;
    return QFileInfo(location).absoluteFilePath();
}

QString StoreFactory::shown(const QString& location)
{
    if (!namesServer(location))
        return QDir::toNativeSeparators(location);
    QUrl url(location);
    if (!url.isValid())
        return QString();
    url.setPassword(QString());
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("password"));
    url.setQuery(query);
    return url.toString();
}
