#pragma once
// Drives the modal dialogs of an import or export through the real windows in tests.

#include "widgets/ImportPreviewDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the modal dialogs of one import or export as they come: the file dialog gets path,
// the preview is handed to body (which presses its buttons); a preview body left open is
// cancelled so that no test hangs.
class DialogDriver : public QObject
{
public:
    DialogDriver(QString path, std::function<void(ImportPreviewDialog*)> body)
        : m_path(std::move(path)), m_body(std::move(body))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start();
    }
    bool previewSeen = false;
    bool fileDialogSeen = false;

private:
    void step()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            fileDialogSeen = true;
            // Typed into the file name box, as a user would.
            auto* name = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!name)
                qFatal("the file dialog has no file name box");
            name->setText(m_path);
            static_cast<QDialog*>(files)->accept();
        } else if (auto* preview = qobject_cast<ImportPreviewDialog*>(modal); preview && !m_inBody) {
            previewSeen = true;
            m_inBody = true;
            QPointer<ImportPreviewDialog> p(preview);
            if (m_body)
                m_body(preview);
            if (p && p->isVisible())
                p->reject();
            m_inBody = false;
        }
    }
    QString m_path;
    std::function<void(ImportPreviewDialog*)> m_body;
    QTimer m_timer;
    bool m_inBody = false;
};
