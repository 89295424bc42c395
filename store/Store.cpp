/*
 * Narrows a dialog's edit down to the fields whose text differs from the identity that was read,
 * then updates.
 */
#include "store/Store.h"

void Store::change(schema::Table table, const RecordIdentity& record, const QList<int>& fields,
                   const QStringList& values)
{
    if (!record.isValid())
        throw RecordChangedError();
    QList<int> changedFields;
    QStringList changedValues;
    for (int i = 0; i < fields.size(); ++i) {
        const QString value = values.value(i);
        // QList::value returns an empty string for an index past the end, so a missing value or
        // field compares as empty text.
        if (value != record.values.value(fields.at(i))) {
            changedFields << fields.at(i);
            changedValues << value;
        }
    }
    if (changedFields.isEmpty()) {
        // Nothing to write, but the record must still be the one the list showed.
        if (!stillMatches(table, record))
            throw RecordChangedError();
        return;
    }
    update(table, record, changedFields, changedValues);
}
