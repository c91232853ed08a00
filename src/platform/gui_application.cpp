#include "platform/gui_application.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>
#include <QStyle>

#include "platform/fusion_frame_pixels.h"
#include "platform/window_icon.h"

namespace quorvane::platform {

namespace {

// The desktop id scripts/install names the menu entry and the themed icon after.
constexpr const char* kDesktopId = "io.github.quorvane.Quorvane";

// Hexadecimal digits of a value's bytes in memory order, low digit first, as Qt writes them
// into its pixmap cache keys.
template <typename T>
QString CacheKeyDigits(T value) {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    QString digits;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        digits += QChar(kDigits[bytes[i] & 0xF]);
        digits += QChar(kDigits[bytes[i] >> 4]);
    }
    return digits;
}

}  // namespace

void GiveFusionItsFrameImage() {
    if (QApplication::style()->name().compare(u"fusion", Qt::CaseInsensitive) != 0) return;
    const QString path = QString::fromLatin1(kFusionFrameImage);
    const QFileInfo file(path);
    QImage image;
    const FramePixels* built = FusionFramePixels();
    if (built && built->fileSize == file.size() &&
        built->modifiedSeconds == file.lastModified().toSecsSinceEpoch()) {
        // The image the build read from this Qt: no PNG reader, no libpng pages.
        image = QImage(reinterpret_cast<const uchar*>(built->pixels), built->width, built->height,
                       built->width * 4, static_cast<QImage::Format>(built->format));
    } else {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        image = reader.read();
    }
    if (image.isNull()) return;
    QPixmapCache::insert(
        QStringLiteral("qt_pixmap") + file.absoluteFilePath() +
            CacheKeyDigits(static_cast<uint>(file.lastModified().toSecsSinceEpoch())) +
            CacheKeyDigits(static_cast<quint64>(file.size())) + CacheKeyDigits(uint{0}),
        QPixmap::fromImage(image));
}

void UseMetricStandIns() {
#ifndef _WIN32
    // The program asks for Windows fonts by name; elsewhere fonts with the same widths stand in,
    // so that texts fit the fixed sizes of the controls.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed"));
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"));
#endif
}

GuiApplication::GuiApplication(int& argc, char** argv) {
    UseMetricStandIns();
    if (!QApplication::instance()) {
        owned_ = std::make_unique<QApplication>(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Quorvane"));
        QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
        // The installed icon of the desktop's theme; the copy built into the program elsewhere.
        QApplication::setWindowIcon(
            QIcon::fromTheme(QString::fromLatin1(kDesktopId), BuiltInWindowIcon()));
        // The program itself decides when to end: closing its last window must not quit Qt.
        QApplication::setQuitOnLastWindowClosed(false);
        GiveFusionItsFrameImage();
    }
}

GuiApplication::~GuiApplication() = default;

}  // namespace quorvane::platform
