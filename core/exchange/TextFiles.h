#pragma once
// Reading the bytes of a text file someone else wrote: UTF-8 with or without a byte-order
// mark, or the legacy Hebrew Windows-1255 code page, told apart by the bytes themselves.

#include <QByteArray>
#include <QString>

namespace exchange
{

enum class TextEncoding { Utf8, Utf8WithMark, Windows1255 };

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    QString problem; // empty when the bytes are text; else why not, in Hebrew
    bool ok() const { return problem.isEmpty(); }
};

// Decodes a whole file: a UTF-8 byte-order mark says UTF-8 (then invalid UTF-8 is refused);
// otherwise valid UTF-8 is UTF-8 and anything else is read as Windows-1255, unless it holds
// bytes that code page does not define. A NUL byte or other control characters make it a
// binary file; nothing but a byte-order mark makes it empty.
DecodedText decodeTextFile(const QByteArray& bytes);

// Windows-1255 to text; bytes the code page leaves undefined become U+FFFD.
QString fromWindows1255(QByteArrayView bytes);
// Is the whole of bytes valid UTF-8?
bool isValidUtf8(QByteArrayView bytes);

// A message naming the file, and the line when there is one (line <= 0: none).
QString fileMessage(const QString& fileName, const QString& text, int line = 0);

namespace texts
{
inline const QString emptyFile = QStringLiteral("הקובץ ריק");
inline const QString binaryFile = QStringLiteral("הקובץ אינו קובץ טקסט");
inline const QString invalidUtf8 = QStringLiteral("הקובץ מסומן כ-UTF-8 אך מכיל תווים שגויים");
inline const QString unknownEncoding = QStringLiteral("קידוד הקובץ אינו מוכר (לא UTF-8 ולא Windows-1255)");
} // namespace texts

} // namespace exchange
