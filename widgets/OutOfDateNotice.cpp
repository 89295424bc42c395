/*
 * A warning label laid over the bottom of a list, shown and hidden as the change feed starts or
 * stops following. The constructor applies the feed's current state at once, so a feed that is
 * already lost shows the notice from the start.
 */
#include "widgets/OutOfDateNotice.h"

#include "store/ChangeFeed.h"

#include <QAbstractItemView>

OutOfDateNotice::OutOfDateNotice(ChangeFeed& feed, QAbstractItemView* list)
    : QLabel(text(), list->parentWidget()), m_list(list)
{
    setObjectName(QStringLiteral("lblOutOfDate"));
    setWordWrap(true);
    setMargin(4);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("background-color: #fff3c4; color: black; border: 1px solid #b08800;"));
    connect(&feed, &ChangeFeed::followingChanged, this, &OutOfDateNotice::follow);
    follow(feed.following());
}

QString OutOfDateNotice::text()
{
    return QStringLiteral("אין קשר לשרת: ייתכן שהרשימה אינה מעודכנת. החיבור יחודש מעצמו, והרשימה תתעדכן.");
}

void OutOfDateNotice::follow(bool following)
{
    if (following) {
        hide();
        return;
    }
    // Over the list's last rows, across its whole width.
    const QRect list = m_list->geometry();
    // Room for two wrapped lines: with a 16-pixel font and margin 4, 32 + 8 + 4 = 44 pixels;
    // bottom() is the last pixel row, hence the + 1.
    const int height = 2 * fontMetrics().height() + 2 * margin() + 4;
    setGeometry(list.x(), list.bottom() - height + 1, list.width(), height);
    raise();
    show();
}
