#include "widgets/FieldBoxes.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace
{
class SelectAllFilter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn) {
            // After the press that gave the focus, which would otherwise place the caret.
            QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
            QTimer::singleShot(0, watched, [box] {
                if (box && box->hasFocus())
                    box->selectAll();
            });
        }
        return false;
    }
};
} // namespace

namespace
{
// The text without surrogate halves that have lost their partner.
QString withoutLoneHalves(const QString& text, int* cursor)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool paired = (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ||
                            (c.isLowSurrogate() && i > 0 && text.at(i - 1).isHighSurrogate());
        if (c.isSurrogate() && !paired) {
            if (i < *cursor)
                --*cursor;
            continue;
        }
        out.append(c);
    }
    return out;
}
} // namespace

void limitLength(QLineEdit* box, int limit)
{
    box->setMaxLength(limit);
    QObject::connect(box, &QLineEdit::textChanged, box, [box](const QString& text) {
        int cursor = box->cursorPosition();
        const QString whole = withoutLoneHalves(text, &cursor);
        if (whole.size() == text.size())
            return;
        box->setText(whole);
        box->setCursorPosition(cursor);
    });
}

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

TypingLimit::TypingLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit), m_allowed(limit) {}

QValidator::State TypingLimit::validate(QString& input, int& pos) const
{
    const qsizetype excess = input.size() - m_allowed;
    if (excess > 0) {
        // Typed or pasted beyond the limit: the end of what went in before the cursor is left
        // out, as a box's length limit does, but never half of a character.
        qsizetype from = pos - excess;
        if (from < 0)
            return Invalid;
        if (from > 0 && input.at(from).isLowSurrogate())
            --from;
        input.remove(from, pos - from);
        pos = int(from);
    }
    m_allowed = std::max(m_limit, int(input.size()));
    return Acceptable;
}
