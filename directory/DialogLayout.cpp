/*
 * Shared builders for the record dialogs. makeFrame sets up the dialog itself (right to left,
 * fixed size, font, window title) and adds the centred title label. makeCaption and makeBox place
 * the nth caption and its box at the layout's positions, and makeButtons creates the OK and cancel
 * picture buttons. Every widget is created with the dialog or parent as its Qt parent, which owns
 * and deletes it.
 */
#include "directory/DialogLayout.h"

#include "widgets/PictureButton.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>

namespace recorddialog
{

QLabel* makeFrame(QDialog* dialog, const QString& objectName, const QString& title)
{
    dialog->setObjectName(objectName);
    dialog->setLayoutDirection(Qt::RightToLeft);
    dialog->setFixedSize(twips::size(width, height));
    dialog->setFont(arialFont(12));
    dialog->setWindowTitle(title);
    auto* label = new QLabel(title, dialog);
    label->setObjectName(QStringLiteral("lblKoteret"));
    label->setGeometry(recorddialog::title());
    label->setFont(arialFont(14, true));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* makeCaption(QWidget* parent, const QString& objectName, const QString& text, int n)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    label->setGeometry(caption(n));
    return label;
}

QLineEdit* makeBox(QWidget* parent, const QString& objectName, int n, QLabel* caption)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setGeometry(box(n));
    // The caption must be created before its box, since the box becomes its buddy here.
    caption->setBuddy(edit);
    return edit;
}

void makeButtons(QDialog* dialog, PictureButton*& ok, PictureButton*& cancel)
{
    ok = new PictureButton(QStringLiteral(":/buttons/ok.svg"), QStringLiteral("אישור"), dialog);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(okButton());
    ok->setToolTip(QStringLiteral("אישור"));
    ok->setDefault(true);
    cancel = new PictureButton(QStringLiteral(":/buttons/cancel.svg"), QStringLiteral("ביטול"), dialog);
    cancel->setObjectName(QStringLiteral("cmdQuit"));
    cancel->setGeometry(cancelButton());
    cancel->setToolTip(QStringLiteral("ביטול"));
    // Enter on the focused cancel button cancels; OK stays the button that Enter in a text box
    // presses.
    cancel->setAutoDefault(true);
}

} // namespace recorddialog
