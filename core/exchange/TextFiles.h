#pragma once
// Reading the bytes of a text file someone else wrote: UTF-8 with or without a byte-order
// mark, or the legacy Hebrew Windows-1255 code page, told apart by the bytes themselves.

#include <QByteArray>
#include <QString>

namespace exchange
{

enum class TextEncoding { Utf8, Utf8WithMark, Windows1255 };

// A text file's bytes as UTF-8, ready for a reader of UTF-8.
struct Utf8Text {
    // Without a byte-order mark. Valid UTF-8 files share the bytes given (no copy is made):
    // they must outlive this.
    QByteArray utf8;
    TextEncoding encoding = TextEncoding::Utf8;
    // UTF-8 files with a few bytes that are not UTF-8: how many such sequences there were;
    // each is now U+FFFD, so that the records holding one can be told and refused.
    qsizetype replaced = 0;
    QString problem; // empty when the bytes are text; else why not, in Hebrew
    bool ok() const { return problem.isEmpty(); }
};

// Decides the encoding from the whole file. A UTF-8 byte-order mark or valid UTF-8 says UTF-8;
// so does UTF-8 with a few bytes that are not (at most one for every ten characters written
// in more than one byte): those bytes are replaced, never the whole file read with the wrong
// table. Bytes that form no UTF-8 at all are read as Windows-1255, unless they hold bytes that
// code page leaves undefined. A file mixing both in large measure is refused, and so is a
// binary file (a NUL byte, or control bytes in more than one byte of twenty: a text may hold
// a few); a file of nothing but a byte-order mark and white space is empty.
Utf8Text textAsUtf8(const QByteArray& bytes);

// The same, a piece at a time, so that a long file's text is never held twice: the encoding
// is decided from the whole file as above, and each piece converted when it is asked for
// (valid UTF-8 is handed out as it is, without a copy).
class Utf8Pieces
{
public:
    // bytes must outlive this.
    explicit Utf8Pieces(const QByteArray& bytes);

    const QString& problem() const { return m_text.problem; }
    bool ok() const { return m_text.ok(); }
    TextEncoding encoding() const { return m_text.encoding; }
    qsizetype replaced() const { return m_text.replaced; }
    // The bytes after the byte-order mark, as they are in the file (a CSV file's separators,
    // quotes and line ends are the same bytes in each encoding read).
    QByteArrayView body() const { return m_body; }
    // How much of the body has been handed out.
    qsizetype done() const { return m_done; }
    bool atEnd() const { return m_done >= m_body.size(); }
    // The next piece as UTF-8: about that many bytes of the body, cut between characters.
    QByteArray next(qsizetype about);

private:
    Utf8Text m_text; // the encoding decided, and its problem
    QByteArrayView m_body;
    qsizetype m_done = 0;
};

// The encoding's name as the program shows it ("UTF-8", "Windows-1255").
QString encodingName(TextEncoding encoding);

// UTF-8 to text, keeping a U+FEFF at the start (a field or value may begin with one; the
// usual decoding takes it for a byte-order mark and drops it). Bad sequences become U+FFFD.
QString textOfUtf8(QByteArrayView bytes);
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
inline const QString mixedEncoding = QStringLiteral("הקובץ מערב UTF-8 וקידוד אחר: לא ניתן לקרוא אותו נכון");
inline const QString replacedBytes = QStringLiteral("%1, %2 רצפי בתים שגויים הוחלפו");
} // namespace texts

} // namespace exchange
