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

void selectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

TypingLimit::TypingLimit(int limit, QObject* parent) : QValidator(parent), m_limit(limit), m_allowed(limit) {}

QValidator::State TypingLimit::validate(QString& input, int&) const
{
    if (input.size() > m_allowed)
        return Invalid;
    m_allowed = std::max(m_limit, int(input.size()));
    return Acceptable;
}
