#pragma once
// Watches the progress bar of an import as the user sees it: the highest value it showed in
// each stage (told apart by its label) and whether it was on screen; and presses its cancel
// button once the bar shows a given stage at or past a given value (on screen, unless the
// test says the work may be too quick for the bar to appear).

#include "widgets/ImportProgressDialog.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

class ProgressWatcher : public QObject
{
public:
    ProgressWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start();
    }

    // Press cancel in the stage whose label is stageText once the bar shows atValue (of 1000).
    void cancelIn(const QString& stageText, int atValue, bool onScreenOnly = true)
    {
        m_cancelStage = stageText;
        m_cancelAt = atValue;
        m_onScreenOnly = onScreenOnly;
    }
    void cancelNever() { m_cancelStage.clear(); }

    QHash<QString, int> highest;   // label -> highest value shown
    QHash<QString, bool> onScreen; // label -> the bar was seen on screen in that stage
    int cancelledAt = -1;          // the value the bar showed when cancel was pressed
    int maximum = 0;

private:
    void step()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* bar = qobject_cast<ImportProgressDialog*>(top);
            if (!bar || bar->objectName() != QStringLiteral("dlgImportProgress"))
                continue;
            if (m_watched != bar) {
                m_watched = bar;
                maximum = bar->maximum();
                auto* inner = bar->findChild<QProgressBar*>();
                QObject::connect(inner, &QProgressBar::valueChanged, this, [this, bar](int value) {
                    int& high = highest[bar->labelText()];
                    high = std::max(high, value);
                });
            }
            if (bar->isVisible())
                onScreen[bar->labelText()] = true;
            else if (m_onScreenOnly)
                continue;
            if (!m_cancelStage.isEmpty() && bar->labelText() == m_cancelStage && bar->value() >= m_cancelAt) {
                cancelledAt = bar->value();
                m_cancelStage.clear();
                bar->findChild<QPushButton*>(QStringLiteral("cmdCancelImport"))->click();
            }
        }
    }

    QTimer m_timer;
    QPointer<ImportProgressDialog> m_watched;
    QString m_cancelStage;
    int m_cancelAt = 0;
    bool m_onScreenOnly = true;
};
