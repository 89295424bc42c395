// The keyboard through the real main window: right after start and after returning to the
// guide its search key works; Tab stays on the window shown; Enter presses the focused
// button, Enter or a double click on a row opens it for editing, Delete asks before deleting.

#include "directory/DirectoryWindow.h"
#include "guide/GuideWindow.h"
#include "phonebook/PhoneBookWindow.h"
#include "shell/AppInfo.h"
#include "shell/MainWindow.h"
#include "tests/support/MsgResponder.h"
#include "tests/support/TempStore.h"
#include "widgets/GridView.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace
{
enum class Section { Guide, Directory, PhoneBook };

// Runs act and closes each modal dialog that comes up meanwhile (except the message dialog,
// which MsgResponder answers); answers the class name of the first one, empty when none came.
QString dialogOpenedBy(const std::function<void()>& act)
{
    QString seen;
    QTimer watch;
    watch.setInterval(20);
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!modal || modal->inherits("MessageDialog"))
            return;
        if (seen.isEmpty())
            seen = QString::fromLatin1(modal->metaObject()->className());
        modal->reject();
    });
    watch.start();
    act();
    QTest::qWait(100); // a dialog opened by a deferred click
    return seen;
}
} // namespace

Q_DECLARE_METATYPE(Section)

class TestKeyboardPath : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<MainWindow> m_main;

    void openMain()
    {
        m_store = std::make_unique<TempStore>();
        m_store->insert(QStringLiteral("stations"),
                        {{QStringLiteral("101"), QStringLiteral("אבי לוי"), QStringLiteral("מכירות")}});
        m_store->insert(QStringLiteral("my_phone"),
                        {{QStringLiteral("דנה"), QStringLiteral("+972-52-1112222"), QString(), QString(),
                          QString(), QString()}});
        m_main = std::make_unique<MainWindow>(SqlCipherStore::open(m_store->path(), appinfo::storePassword));
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        QApplication::setActiveWindow(m_main.get());
        QTRY_COMPARE(part<QLabel>("lblPBXtype")->text(), QStringLiteral("מרכזיות KV"));
    }
    template <class T = QWidget> T* part(const char* name) const
    {
        auto* w = m_main->findChild<T*>(QString::fromLatin1(name));
        if (!w)
            qFatal("the main window has no %s", name);
        return w;
    }
    // Opens a section with its button, as a mouse user does.
    QWidget* open(Section section)
    {
        const char* button = section == Section::Guide       ? "cmdKVR"
                             : section == Section::Directory ? "cmdList"
                                                             : "cmdPhoneB";
        QTest::mouseClick(part<QPushButton>(button), Qt::LeftButton);
        if (section == Section::Directory)
            return m_main->directory();
        if (section == Section::PhoneBook)
            return m_main->phoneBook();
        return m_main->guide();
    }
    // The list of the section: the directory grid or the phone book's names.
    QWidget* listOf(QWidget* window) const
    {
        if (auto* grid = window->findChild<GridView*>(QStringLiteral("GridData")))
            return grid;
        return window->findChild<QListView*>(QStringLiteral("List1"));
    }
    void chooseFirstRow(QWidget* list)
    {
        if (auto* grid = qobject_cast<GridView*>(list)) {
            QTRY_VERIFY(grid->rows() > 1);
            grid->setCurrentGridRow(1);
        } else if (auto* names = qobject_cast<QListView*>(list)) {
            QTRY_VERIFY(names->model()->rowCount() > 0);
            names->setCurrentIndex(names->model()->index(0, 0));
        }
        list->setFocus();
    }

private Q_SLOTS:
    void cleanup()
    {
        m_main.reset();
        m_store.reset();
    }
    void guideKeysWork_data();
    void guideKeysWork();
    void guideTabGoesRightToLeft();
    void tabStaysOnTheShownWindow_data();
    void tabStaysOnTheShownWindow();
    void keysOnButtonsAndRows_data();
    void keysOnButtonsAndRows();
    void unlabelledControlsAreNamed();
};

void TestKeyboardPath::guideKeysWork_data()
{
    QTest::addColumn<Section>("before"); // the section open before the guide
    QTest::newRow("right after start") << Section::Guide;
    QTest::newRow("back from the directory") << Section::Directory;
    QTest::newRow("back from the phone book") << Section::PhoneBook;
}

void TestKeyboardPath::guideKeysWork()
{
    QFETCH(Section, before);
    openMain();
    if (before != Section::Guide) {
        open(before);
        open(Section::Guide);
    }
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QVERIFY2(m_main->guide()->isAncestorOf(focus), focus->metaObject()->className());
    QTest::keyClick(focus, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), part("txtSearch"));
}

void TestKeyboardPath::guideTabGoesRightToLeft()
{
    openMain();
    part("cmd7730")->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now && now->isVisible());
        if (!visited.contains(now->objectName()))
            visited.append(now->objectName());
    }
    // The telephone choice, the search box, the tree and the instruction panel, in this order.
    QStringList wanted{QStringLiteral("cmd7730"), QStringLiteral("cmdSimple"), QStringLiteral("txtSearch"),
                       QStringLiteral("TVW1"), QStringLiteral("picText")};
    qsizetype at = -1;
    for (const QString& name : wanted) {
        const qsizetype found = visited.indexOf(name);
        QVERIFY2(found > at, qPrintable(visited.join(QStringLiteral(" → "))));
        at = found;
    }
}

void TestKeyboardPath::tabStaysOnTheShownWindow_data()
{
    QTest::addColumn<Section>("section");
    QTest::newRow("directory") << Section::Directory;
    QTest::newRow("phone book") << Section::PhoneBook;
}

void TestKeyboardPath::tabStaysOnTheShownWindow()
{
    QFETCH(Section, section);
    openMain();
    QWidget* window = open(section);
    listOf(window)->setFocus();
    QVERIFY(listOf(window)->hasFocus());
    // Round the whole tab chain and more: every stop is a control the user can see.
    for (int i = 0; i < 30; ++i) {
        QWidget* before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        QVERIFY2(now->isVisible(), qPrintable(now->objectName()));
        QVERIFY2(!m_main->guide()->isAncestorOf(now), qPrintable(now->objectName()));
    }
}

void TestKeyboardPath::keysOnButtonsAndRows_data()
{
    QTest::addColumn<Section>("section");
    QTest::addColumn<QString>("target"); // a button's name, or "row" for the list
    QTest::addColumn<int>("key");        // Qt::Key, or 0 for a double click
    QTest::addColumn<QString>("opened"); // the dialog that comes up
    QTest::addColumn<bool>("asked");     // the delete question is asked
    const QString add = QStringLiteral("AddRecordDialog"), edit = QStringLiteral("EditRecordDialog"),
                  book = QStringLiteral("BookEntryDialog");
    QTest::newRow("directory: Enter on add")
        << Section::Directory << "cmdAddData" << int(Qt::Key_Return) << add << false;
    QTest::newRow("directory: Enter on edit")
        << Section::Directory << "cmdEditData" << int(Qt::Key_Enter) << edit << false;
    QTest::newRow("directory: Enter on delete")
        << Section::Directory << "cmdDelData" << int(Qt::Key_Return) << QString() << true;
    QTest::newRow("directory: Enter on a row")
        << Section::Directory << "row" << int(Qt::Key_Return) << edit << false;
    QTest::newRow("directory: double click on a row") << Section::Directory << "row" << 0 << edit << false;
    QTest::newRow("directory: Delete on a row")
        << Section::Directory << "row" << int(Qt::Key_Delete) << QString() << true;
    QTest::newRow("phone book: Enter on add")
        << Section::PhoneBook << "cmdAddData" << int(Qt::Key_Return) << book << false;
    QTest::newRow("phone book: Enter on edit")
        << Section::PhoneBook << "cmdEditData" << int(Qt::Key_Return) << book << false;
    QTest::newRow("phone book: Enter on a name")
        << Section::PhoneBook << "row" << int(Qt::Key_Return) << book << false;
    QTest::newRow("phone book: double click on a name") << Section::PhoneBook << "row" << 0 << book << false;
    QTest::newRow("phone book: Delete on a name")
        << Section::PhoneBook << "row" << int(Qt::Key_Delete) << QString() << true;
}

void TestKeyboardPath::keysOnButtonsAndRows()
{
    QFETCH(Section, section);
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(QString, opened);
    QFETCH(bool, asked);
    openMain();
    QWidget* window = open(section);
    QWidget* list = listOf(window);
    chooseFirstRow(list);
    QWidget* pressed = target == QLatin1String("row") ? list : window->findChild<QPushButton*>(target);
    QVERIFY(pressed);
    pressed->setFocus();
    QVERIFY(pressed->hasFocus());
    MsgResponder answers;
    answers.queue(MsgResponder::PressCancel); // nothing is deleted
    const QString seen = dialogOpenedBy([&] {
        if (key != 0) {
            QTest::keyClick(pressed, Qt::Key(key));
        } else {
            auto* view = qobject_cast<QAbstractItemView*>(list);
            const QRect cell = view->visualRect(view->currentIndex());
            // The press and release of a double click's first click, then its second.
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
        }
    });
    QCOMPARE(seen, opened);
    QCOMPARE(answers.seen().size(), asked ? 1 : 0);
    if (asked)
        QVERIFY(answers.seen().first().cancelVisible);
}

// What a screen reader says for the controls that show no words of their own.
void TestKeyboardPath::unlabelledControlsAreNamed()
{
    openMain();
    auto* search = part<QLineEdit>("txtSearch");
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("KX"));
    QStringList buttonNames;
    for (QToolButton* button : search->findChildren<QToolButton*>())
        buttonNames << button->accessibleName();
    QVERIFY2(buttonNames.contains(QStringLiteral("ניקוי החיפוש")), qPrintable(buttonNames.join(u'|')));

    QWidget* directory = open(Section::Directory);
    QWidget* grid = listOf(directory);
    QCOMPARE(grid->accessibleName(), QStringLiteral("רשימת השלוחות"));
    QTest::mouseClick(directory->findChild<QPushButton*>(QStringLiteral("cmdList1")), Qt::LeftButton);
    QCOMPARE(grid->accessibleName(), QStringLiteral("רשימת הקווים"));
}

QTEST_MAIN(TestKeyboardPath)
#include "test_keyboard_path.moc"
