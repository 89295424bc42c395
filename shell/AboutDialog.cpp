/*
 * Builds the about dialog from three parts: a heading with the program's name and logo, a form
 * with the version, the open store and where its backups go, and an OK button. A null store shows
 * placeholder texts. A store whose file() is null is treated as a database server: the store
 * caption changes, and the backups line says the server keeps its own backups. A file store shows
 * its path in native separators and the backup folder with the number of backups kept.
 */
#include "shell/AboutDialog.h"

#include "shell/AppInfo.h"
#include "store/Store.h"
#include "store/StoreBackup.h"

#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
QLabel* valueLabel(const QString& text, const char* name, QWidget* parent)
{
    // Plain text keeps paths from being read as markup. Mouse selection lets the user copy them,
    // and word wrap keeps long paths inside the dialog.
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setTextFormat(Qt::PlainText);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setWordWrap(true);
    return l;
}
} // namespace

AboutDialog::AboutDialog(Store* store, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgAbout"));
    setWindowTitle(QStringLiteral("אודות %1").arg(QGuiApplication::applicationDisplayName()));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumWidth(520);
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QHBoxLayout;
    auto* logo = new QLabel(this);
    // The SVG logo is rendered at a fixed 120 by 52 pixels.
    logo->setPixmap(QIcon(QStringLiteral(":/logo.svg")).pixmap(QSize(120, 52)));
    auto* name =
        new QLabel(QStringLiteral("%1 (kvrdesk)").arg(QGuiApplication::applicationDisplayName()), this);
    name->setObjectName(QStringLiteral("lblProgram"));
    QFont big = name->font();
    // The program's name is shown at one and a half times the label's default point size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    name->setFont(big);
    // The stretch factor lets the name take the spare width, so the logo keeps its size at the
    // row's far end.
    heading->addWidget(name, 1);
    heading->addWidget(logo);
    layout->addLayout(heading);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("גרסה:"), valueLabel(QStringLiteral(KVR_VERSION_STRING), "lblVersion", this));
    const QString location = store ? store->location() : QString();
    QString storeText;
    if (!store)
        storeText = QStringLiteral("קובץ הנתונים עדיין נפתח");
    else
        storeText = (store->file() ? QDir::toNativeSeparators(location) : location) +
                    (store->isReadOnly() ? QStringLiteral("\n(לקריאה בלבד)") : QString());
    const bool onServer = store && !store->file();
    form->addRow(onServer ? QStringLiteral("שרת הנתונים:") : QStringLiteral("קובץ הנתונים:"),
                 valueLabel(storeText, "lblStore", this));
    const QString folder =
        store && store->file() ? storebackup::folderFor(store->file()->filePath()) : QString();
    QString backupText;
    if (!store)
        backupText = QStringLiteral("—");
    else if (folder.isEmpty())
        backupText = QStringLiteral("השרת שומר את הגיבויים שלו; התוכנה אינה מגבה אותו");
    else
        backupText = QStringLiteral("%1\n(גיבוי אחד ליום, %2 האחרונים נשמרים)")
                         .arg(QDir::toNativeSeparators(folder))
                         .arg(storebackup::keptBackups);
    form->addRow(QStringLiteral("גיבויים:"), valueLabel(backupText, "lblBackups", this));
    layout->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("אישור"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK is pressed by Enter and closes the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
}
