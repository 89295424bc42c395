#pragma once
// Phone book entries as vCards. Writing: version 3.0, UTF-8, one card per entry, escaped and
// folded. Reading what phones, address books and mail programs write: 2.1 (QUOTED-PRINTABLE
// with its soft line breaks, CHARSET), 3.0 and 4.0, folded lines, escaped commas, semicolons
// and new lines, grouped properties ("item1.TEL"), cards with N and no FN.
//
// The book has one name, two numbers, an address, an e-mail address and a note. A card's
// numbers after the first two, and its addresses after the first, are kept at the end of the
// note, each on its own line after a heading, so that nothing the card held is lost.

#include "core/exchange/ImportPlan.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

namespace exchange
{

// One card: values in phone book schema order. Every card carries a UID and the program's
// PRODID; a number, address, e-mail address or note that is empty is left out.
QByteArray writeVCard(const QStringList& entry, const QString& uid);
// A card's UID: the same for an entry of this name at every export (the occurrence tells
// entries of one name apart, in the order they are written).
QString vCardUid(const QString& name, int occurrence = 0);
QByteArray writeVCards(const QList<QStringList>& entries);

struct VCardFile {
    PlannedRows rows; // one per card, line = the line of its BEGIN (verdicts not yet given)
    QString problem;
    int problemLine = 0;
    bool ok() const { return problem.isEmpty(); }
};
// Progress is told in bytes of the file (stage Checking); ImportCancelled when it answers false.
VCardFile readVCards(const QByteArray& bytes, const ImportProgress& progress = {});

ImportPlan planVCardImport(Store& store, const QString& fileName, const QByteArray& bytes,
                           const ImportProgress& progress = {});

namespace texts
{
inline const QString notVCard = QStringLiteral("הקובץ אינו קובץ vCard (אין בו BEGIN:VCARD)");
inline const QString extensionOfNumber = QStringLiteral(" שלוחה %1");
inline const QString unendedCard = QStringLiteral("כרטיס שלא הסתיים (חסר END:VCARD)");
} // namespace texts

} // namespace exchange
