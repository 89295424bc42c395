#include "widgets/SvgIcon.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace
{
// Draws the picture at each size asked for, its proportions kept, and keeps the last drawing
// of each mode: a button asks for the same size at every paint.
class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(const QString& path) : m_path(path), m_renderer(path) {}

    bool isNull() override { return !m_renderer.isValid(); }
    QIconEngine* clone() const override { return new SvgIconEngine(m_path); }
    QString key() const override { return QStringLiteral("kvrdesk-svg"); }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return fitted(size); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize drawnSize = fitted(size);
        if (drawnSize.isEmpty())
            return {};
        Drawn& drawn = m_drawn[std::size_t(mode)];
        if (drawn.pixmap.isNull() || drawn.pixmap.size() != drawnSize || drawn.state != state) {
            QImage image(drawnSize, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                m_renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(drawnSize)));
            }
            QPixmap pixmap = QPixmap::fromImage(std::move(image));
            // A disabled or selected button shows the picture as the style changes it.
            if (mode != QIcon::Normal) {
                QStyleOption option;
                option.palette = QApplication::palette();
                pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
            }
            drawn = {pixmap, state};
        }
        return drawn.pixmap;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
        drawn.setDevicePixelRatio(ratio);
        const QSize shown = drawn.deviceIndependentSize().toSize();
        painter->drawPixmap(QRect(rect.topLeft() + QPoint((rect.width() - shown.width()) / 2,
                                                          (rect.height() - shown.height()) / 2),
                                  shown),
                            drawn);
    }

private:
    // The size the picture takes inside size, its proportions kept.
    QSize fitted(const QSize& size) const
    {
        const QSize own = m_renderer.defaultSize();
        return own.isEmpty() ? size : own.scaled(size, Qt::KeepAspectRatio);
    }

    struct Drawn {
        QPixmap pixmap;
        QIcon::State state = QIcon::Off;
    };
    QString m_path;
    QSvgRenderer m_renderer;
    Drawn m_drawn[4]; // by mode: normal, disabled, active, selected
    static_assert(QIcon::Normal == 0 && QIcon::Disabled == 1 && QIcon::Active == 2 && QIcon::Selected == 3);
};
} // namespace

namespace svgicon
{
QIcon fromFile(const QString& path)
{
    auto* engine = new SvgIconEngine(path);
    if (engine->isNull()) {
        delete engine;
        return {};
    }
    return QIcon(engine);
}
} // namespace svgicon
