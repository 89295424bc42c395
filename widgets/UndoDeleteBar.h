#pragma once
// After a delete, the window offers to bring the record back: a bar naming what was deleted
// with a "בטל מחיקה" button, and Ctrl+Z anywhere in the window. The offer keeps the record as
// it was stored, every field, and stays until the window's next change.

#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QShortcut;

class UndoDeleteBar : public QWidget
{
    Q_OBJECT
public:
    // A bar inside window (placed by the window); Ctrl+Z works in the whole window.
    explicit UndoDeleteBar(QWidget* window);

    // Shows the offer for record, named to the user as what.
    void offer(const QString& what, const QStringList& record);
    // Takes the offer away (the next change, or the record brought back).
    void withdraw();
    bool isOffered() const { return m_offered; }
    const QStringList& record() const { return m_record; }

Q_SIGNALS:
    // The user asked for the deleted record back (the button or Ctrl+Z).
    void undoRequested(const QStringList& record);

private:
    void requestUndo();

    QLabel* m_text;
    QPushButton* m_undo;
    QShortcut* m_shortcut;
    QStringList m_record;
    bool m_offered = false;
};
