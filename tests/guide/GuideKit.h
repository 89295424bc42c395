#pragma once
// Reaching the guide window's parts from a test: each part is found by its object name, and a
// part that is missing stops the test run at once.

#include "guide/GuideWindow.h"
#include "guide/InstructionPanel.h"
#include "widgets/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QtTest>

namespace guidekit
{

template <typename T = QWidget> T* child(const QObject* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no child named %s", qPrintable(name));
    return found;
}

inline QLabel* titleLabel(const GuideWindow* w)
{
    return child<QLabel>(w, QStringLiteral("lblKot"));
}
inline QTreeWidget* featureTree(const GuideWindow* w)
{
    return child<QTreeWidget>(w, QStringLiteral("TVW1"));
}
inline QStackedWidget* panels(const GuideWindow* w)
{
    return child<QStackedWidget>(w, QStringLiteral("panels"));
}
inline InstructionPanel* instructions(const GuideWindow* w)
{
    return child<InstructionPanel>(w, QStringLiteral("picText"));
}
inline InstructionPanel* programmingPanel(const GuideWindow* w)
{
    return child<InstructionPanel>(w, QStringLiteral("picProgB"));
}
inline QWidget* modelsPanel(const GuideWindow* w)
{
    return child(w, QStringLiteral("picTel"));
}
inline QWidget* demoPanel(const GuideWindow* w)
{
    return child(w, QStringLiteral("picDemo1"));
}
inline QWidget* buttonsPanel(const GuideWindow* w)
{
    return child(w, QStringLiteral("picButt7636"));
}
inline QPushButton* systemButton(const GuideWindow* w)
{
    return child<QPushButton>(w, QStringLiteral("cmd7730"));
}
inline QPushButton* ordinaryButton(const GuideWindow* w)
{
    return child<QPushButton>(w, QStringLiteral("cmdSimple"));
}
inline QPushButton* letterButton(const GuideWindow* w)
{
    return child<QPushButton>(w, QStringLiteral("cmdShowL"));
}
inline FlexGrid* letterTable(const GuideWindow* w)
{
    return child<FlexGrid>(w, QStringLiteral("GridLetters"));
}
inline QLabel* letterCaption(const GuideWindow* w)
{
    return child<QLabel>(w, QStringLiteral("lblGridLetters"));
}
inline FlexGrid* buttonsTable(const GuideWindow* w)
{
    return child<FlexGrid>(w, QStringLiteral("GridButtons"));
}
inline FlexGrid* codesTable(const GuideWindow* w)
{
    return child<FlexGrid>(w, QStringLiteral("GridCodes"));
}
// Types a text into a line edit key by key, Hebrew included (QTest::keyClicks knows only
// Latin-1); characters no key makes, such as direction marks, come in as pasted.
inline void typeText(QLineEdit* box, const QString& text)
{
    for (const QChar c : text) {
        if (!c.isPrint()) {
            box->insert(QString(c));
            continue;
        }
        QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The callouts and the pointer lines on the system telephone's picture.
inline QList<QLabel*> demoCallouts(const GuideWindow* w)
{
    return demoPanel(w)->findChildren<QLabel*>(QRegularExpression(QStringLiteral("^demoCallout_")));
}
inline QList<QWidget*> demoPointers(const GuideWindow* w)
{
    return demoPanel(w)->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^demoPointer_")));
}

} // namespace guidekit
