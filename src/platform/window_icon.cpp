#include "platform/window_icon.h"

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPixmap>

#include <optional>

#include "platform/window_icon_pixels.h"

namespace quorvane::platform {

namespace {

// Loading the SVG icon engine and rendering the icon cost every start time and memory, and the
// window manager is only sent the sizes rendered at build time. What else is asked of the icon
// goes to the SVG, loaded the first time it is needed.
class BuiltInIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        if (mode == QIcon::Normal && state == QIcon::Off && size.width() == size.height()) {
            for (const IconPixels& built : WindowIconPixels()) {
                if (built.size == size.width()) {
                    return QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(built.pixels),
                                                     built.size, built.size,
                                                     QImage::Format_ARGB32_Premultiplied));
                }
            }
        }
        // The size asked of an engine is already in device pixels.
        return Svg().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Svg().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Svg().actualSize(size, mode, state);
    }
    QIconEngine* clone() const override { return new BuiltInIconEngine(*this); }

private:
    QIcon& Svg() {
        if (!svg_) svg_.emplace(QStringLiteral(":/icons/quorvane.svg"));
        return *svg_;
    }

    std::optional<QIcon> svg_;
};

}  // namespace

QIcon BuiltInWindowIcon() { return QIcon(new BuiltInIconEngine); }

}  // namespace quorvane::platform
