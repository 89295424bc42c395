#include "guide/GuideSearchPane.h"

#include "widgets/Twips.h"

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>

GuideSearchPane::GuideSearchPane(QWidget* window, QWidget* featureTree)
    : QObject(window), m_featureTree(featureTree)
{
    // Below the telephone choice, since what it finds depends on that choice.
    m_box = new QLineEdit(window);
    m_box->setObjectName(QStringLiteral("txtSearch"));
    m_box->setGeometry(twips::rect(12570, 5520, 2115, 375));
    m_box->setFont(arialFont(12));
    m_box->setPlaceholderText(QStringLiteral("חיפוש בהוראות"));
    m_box->setAccessibleName(QStringLiteral("חיפוש בהוראות"));
    m_box->installEventFilter(this);
    // The button that empties the box shows only while there is text; it is set up with the
    // first letter typed, since finding its picture costs the start a search of the icon themes.
    connect(m_box, &QLineEdit::textChanged, this, [this] {
        if (!m_box->isClearButtonEnabled()) {
            m_box->setClearButtonEnabled(true);
            nameClearButton();
        }
    });
    connect(m_box, &QLineEdit::textChanged, this, &GuideSearchPane::search);

    // The hits stand in the place of the tree while there are words to find: the subjects that
    // contain them, each with the line that does.
    m_hits = new QListWidget(window);
    m_hits->setObjectName(QStringLiteral("lstSearchHits"));
    m_hits->setGeometry(featureTree->geometry());
    m_hits->setFont(arialFont(10));
    m_hits->setAccessibleName(QStringLiteral("תוצאות החיפוש"));
    m_hits->setTextElideMode(Qt::ElideRight);
    m_hits->setWordWrap(false);
    m_hits->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hits->setAlternatingRowColors(true);
    m_hits->installEventFilter(this);
    m_hits->hide();
    connect(m_hits, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openHit(m_hits->row(item)); });
    connect(m_hits, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { openHit(m_hits->row(item)); });
    QWidget::setTabOrder(m_box, m_hits);
}

GuideSearchPane::~GuideSearchPane() = default;

void GuideSearchPane::setTelephone(guide::Telephone telephone)
{
    m_telephone = telephone;
    if (!m_box->text().isEmpty())
        search(m_box->text()); // the hits of the telephone now chosen
}

void GuideSearchPane::focusBox()
{
    m_box->setFocus(Qt::ShortcutFocusReason);
    m_box->selectAll();
}

void GuideSearchPane::clear()
{
    m_box->clear();
}

void GuideSearchPane::search(const QString& query)
{
    if (!m_index || m_index->telephone() != m_telephone)
        m_index = std::make_unique<guide::GuideSearchIndex>(m_telephone);
    m_shownHits = query.isEmpty() ? QList<guide::SearchHit>() : m_index->find(query);
    m_hits->clear();
    // Each hit is as wide as the list (its line is cut short at the list's edge) and two lines
    // high: the title above, the line below.
    const QSize hitSize(m_hits->width() - 2 * m_hits->frameWidth() -
                            m_hits->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_hits),
                        2 * m_hits->fontMetrics().height() + 6);
    for (const guide::SearchHit& hit : m_shownHits) {
        QString line = hit.lineText.trimmed();
        if (hit.lineIndex >= 0) {
            // the list is narrow: start the line shortly before what was found
            const int skip = int(hit.lineText.indexOf(line));
            const int at = std::max(0, hit.start - skip - 12);
            if (at > 0)
                line = QChar(0x2026) + line.mid(at);
        }
        auto* item = new QListWidgetItem(
            hit.lineIndex >= 0 ? hit.title + QLatin1Char('\n') + line : hit.title, m_hits);
        item->setData(Qt::UserRole, hit.nodeText);
        item->setSizeHint(hitSize);
        item->setToolTip(hit.lineIndex >= 0 ? hit.title + QLatin1Char('\n') + hit.lineText.trimmed()
                                            : hit.title);
    }
    const bool searching = !query.isEmpty();
    m_hits->setVisible(searching);
    m_featureTree->setVisible(!searching);
    if (searching)
        m_hits->raise();
}

void GuideSearchPane::openHit(int index)
{
    if (index < 0 || index >= m_shownHits.size())
        return;
    // a copy: the receiver may change the hits (by choosing another telephone)
    const guide::SearchHit hit = m_shownHits.at(index);
    Q_EMIT hitChosen(hit);
}

bool GuideSearchPane::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, e);
    auto* key = static_cast<QKeyEvent*>(e);
    if (watched == m_box) {
        switch (key->key()) {
        case Qt::Key_Escape:
            clear();
            return true;
        case Qt::Key_Down:
            if (m_hits->count() > 0) {
                m_hits->setFocus(Qt::TabFocusReason);
                m_hits->setCurrentRow(0);
            }
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            openHit(0);
            return true;
        default:
            break;
        }
    }
    if (watched == m_hits && key->key() == Qt::Key_Escape) {
        clear();
        m_box->setFocus(Qt::TabFocusReason);
        return true;
    }
    return QObject::eventFilter(watched, e);
}

void GuideSearchPane::nameClearButton()
{
    // The line edit makes the button for an action of its own, the only button in the box; a
    // screen reader reads the button's name.
    const QString name = QStringLiteral("ניקוי החיפוש");
    if (auto* action = m_box->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"))) {
        action->setText(name);
        action->setToolTip(name);
    }
    for (QToolButton* button : m_box->findChildren<QToolButton*>())
        button->setAccessibleName(name);
}
