#include "platform/window_icon.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace quorvane::platform {
namespace {

// The pixels built into the program must be the ones the SVG gives: a changed icon whose pixels
// were not made again, or pixels handed over in the wrong format, would show a different icon.
// Sizes and looks that are not built in come from the SVG itself.
TEST(WindowIcon, EverySizeAndLookIsTheSvgsOwn) {
    const QIcon svg(QStringLiteral(":/icons/quorvane.svg"));
    const QIcon icon = BuiltInWindowIcon();
    ASSERT_FALSE(svg.pixmap(QSize(16, 16)).isNull()) << "the SVG icon engine is missing";
    for (const int size : {16, 32, 64, 128, 24, 48, 256}) {
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
                for (const qreal scale : {1.0, 2.0}) {
                    const QImage built =
                        icon.pixmap(QSize(size, size), scale, mode, state).toImage();
                    const QImage rendered =
                        svg.pixmap(QSize(size, size), scale, mode, state).toImage();
                    EXPECT_EQ(built, rendered) << size << " px, mode " << mode << ", state "
                                               << state << ", scale " << scale;
                    EXPECT_EQ(built.devicePixelRatio(), rendered.devicePixelRatio());
                }
            }
        }
        EXPECT_EQ(icon.actualSize(QSize(size, size)), svg.actualSize(QSize(size, size)));
    }
    EXPECT_EQ(icon.availableSizes(), svg.availableSizes());
    EXPECT_FALSE(icon.isNull());
}

}  // namespace
}  // namespace quorvane::platform
