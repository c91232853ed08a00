/*
 * Turns picture bytes into Pictures, scales them, and draws shapes and text onto a Canvas that
 * yields its result as a Picture. A Picture holds a shared pointer to a const QImage, so copies
 * share the pixels and nothing can change them. JPEG data goes through libjpeg, which is asked to
 * shrink the image while decoding to no less than the largest size it will be shown at. Any other
 * format goes through Qt. Both paths give RGB32 images. A Canvas begins one painter at its first
 * shape and keeps it until Finish, which must end it before the image is handed out.
 */
#include "platform/picture.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include <jpeglib.h>

#include "platform/cp1252.h"
#include "platform/file_bytes.h"
#include "platform/qt_convert.h"

namespace quorvane::platform {

Picture::Picture(QImage image) : image_(std::make_shared<const QImage>(std::move(image))) {}

// A default-constructed Picture has no image, so every accessor below answers zero or a default
// Rgb.
bool Picture::IsNull() const { return !image_ || image_->isNull(); }
int Picture::Width() const { return IsNull() ? 0 : image_->width(); }
int Picture::Height() const { return IsNull() ? 0 : image_->height(); }

std::size_t Picture::ByteCount() const {
    return IsNull() ? 0 : static_cast<std::size_t>(image_->sizeInBytes());
}

Rgb Picture::PixelAt(int x, int y) const {
    if (IsNull() || !image_->valid(x, y)) return {};
    QRgb pixel = image_->pixel(x, y);
    return {qRed(pixel), qGreen(pixel), qBlue(pixel)};
}

namespace {

// The manager comes first so that info->err, which points at it, can be cast back to the whole
// struct in OnJpegError.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's default error_exit ends the process; this jumps back to the setjmp in DecodeJpeg
// instead.
[[noreturn]] void OnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Warnings are dropped rather than printed.
void IgnoreJpegMessage(j_common_ptr) {}

// The largest DCT reduction (1/8, 1/4, 1/2) that still leaves the picture at least as large as
// it will ever be shown; 1 when it is less than twice that size.
unsigned ReductionFor(unsigned width, unsigned height, Size shown) {
    // Worked example: a 4000 by 3000 photo shown at most at 800 by 600. At 1/8 the width is 500,
    // which is too small; at 1/4 it is 1000 by 750, so the answer is 4. A shown size of zero in
    // either dimension always gives 1.
    for (unsigned denominator : {8u, 4u, 2u}) {
        if (shown.width > 0 && shown.height > 0 &&
            width / denominator >= static_cast<unsigned>(shown.width) &&
            height / denominator >= static_cast<unsigned>(shown.height)) {
            return denominator;
        }
    }
    return 1;
}

// At 4 bytes a pixel this caps the buffer at 256 MiB.
constexpr std::size_t kLargestPixelCount = 64u * 1024u * 1024u;  // refuses absurd headers

}  // namespace

Picture DecodeJpeg(const unsigned char* data, std::size_t size, Size largestShown) {
    // Between setjmp and a longjmp from libjpeg nothing with a destructor may come to life in
    // this frame: the decoded rows go into plain memory first.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    // It is volatile so that the setjmp branch sees the pointer that was stored after setjmp first
    // returned.
    unsigned char* volatile pixels = nullptr;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = OnJpegError;
    errors.manager.output_message = IgnoreJpegMessage;
    // Every libjpeg error comes back here through longjmp. Freeing a still-null buffer does
    // nothing.
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;  // the byte order of QImage::Format_RGB32 in memory
    info.scale_num = 1;
    // libjpeg applies this reduction while decoding, so output_width and output_height below are
    // the reduced size.
    info.scale_denom = ReductionFor(info.image_width, info.image_height, largestShown);
    jpeg_start_decompress(&info);
    const std::size_t width = info.output_width;
    const std::size_t height = info.output_height;
    // The dimensions are checked before the allocation, so a corrupt header cannot ask for an
    // enormous buffer.
    if (width == 0 || height == 0 || width * height > kLargestPixelCount) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    const std::size_t stride = width * 4;
    pixels = static_cast<unsigned char*>(std::malloc(stride * height));
    if (!pixels) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    while (info.output_scanline < info.output_height) {
        // Each scanline is written straight into its place in the buffer.
        JSAMPROW row = pixels + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);

    // The QImage is made only after libjpeg is done, so no longjmp can skip its destructor.
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB32);
    for (std::size_t y = 0; y < height; ++y) {
        std::copy_n(pixels + stride * y, stride, image.scanLine(static_cast<int>(y)));
    }
    std::free(pixels);
    return Picture(std::move(image));
}

Picture DecodePicture(std::string_view bytes, Size largestShown) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) {
        return DecodeJpeg(data, bytes.size(), largestShown);
    }
    QImage image;
    // loadFromData takes an int length, so larger inputs are refused. For non-JPEG data,
    // largestShown plays no part.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        !image.loadFromData(data, static_cast<int>(bytes.size()))) {
        return {};
    }
    return Picture(image.convertToFormat(QImage::Format_RGB32));
}

Picture LoadPicture(const std::filesystem::path& path, Size largestShown) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    return bytes ? DecodePicture(*bytes, largestShown) : Picture();
}

Picture ScalePicture(const Picture& picture, int width, int height, Scaling scaling) {
    // The aspect ratio is not kept. A zero or negative target size gives a null Picture.
    if (picture.IsNull() || width <= 0 || height <= 0) return {};
    return Picture(picture.Image()->scaled(
        width, height, Qt::IgnoreAspectRatio,
        scaling == Scaling::Smooth ? Qt::SmoothTransformation : Qt::FastTransformation));
}

struct Canvas::State {
    QImage image;
    // One painter for all the drawing, begun at the first shape and ended by Finish: starting a
    // painter per shape costs more than most shapes do.
    std::optional<QPainter> painter;

    QPainter& Painter() {
        if (!painter) painter.emplace(&image);
        return *painter;
    }
};

Canvas::Canvas(int width, int height, double pixelRatio) : state_(std::make_unique<State>()) {
    // Ratios outside 1 to 8 fall back to 1. For example, 100 by 50 at 1.5 gives a 150 by 75 image
    // while drawing still uses 100 by 50 coordinates.
    const double ratio = pixelRatio >= 1.0 && pixelRatio <= 8.0 ? pixelRatio : 1.0;
    if (width > 0 && height > 0) {
        state_->image = QImage(static_cast<int>(std::ceil(width * ratio)),
                               static_cast<int>(std::ceil(height * ratio)), QImage::Format_RGB32);
    }
    if (!state_->image.isNull()) {
        state_->image.setDevicePixelRatio(ratio);
        state_->image.fill(Qt::black);
    }
}

Canvas::~Canvas() = default;

bool Canvas::IsValid() const { return !state_->image.isNull(); }

void Canvas::FillBox(Rect box, Rgb colour) {
    // Every drawing call does nothing on a canvas whose image could not be made.
    if (!IsValid()) return;
    QPainter& painter = state_->Painter();
    painter.fillRect(box.x, box.y, box.width, box.height, ToQColor(colour));
}

void Canvas::FillRoundedBox(Rect box, int radiusX, int radiusY, Rgb colour) {
    if (!IsValid()) return;
    QPainter& painter = state_->Painter();
    // With no pen, the box is filled without an outline.
    painter.setPen(Qt::NoPen);
    painter.setBrush(ToQColor(colour));
    painter.drawRoundedRect(QRectF(box.x, box.y, box.width, box.height), radiusX, radiusY);
}

void Canvas::Line(int x1, int y1, int x2, int y2, Rgb colour) {
    if (!IsValid()) return;
    QPainter& painter = state_->Painter();
    painter.setPen(QPen(ToQColor(colour), 1));
    painter.drawLine(x1, y1, x2, y2);
}

void Canvas::Text(std::string_view text, int x, int y, const Font& font, Rgb colour) {
    if (!IsValid()) return;
    QPainter& painter = state_->Painter();
    QFont qfont = ToQFont(font);
    painter.setFont(qfont);
    painter.setPen(ToQColor(colour));
    // (x, y) is the top-left corner of the text, as with the toolkit's text controls.
    painter.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), FromCp1252(text));
}

int Canvas::TextWidth(std::string_view text, const Font& font) const {
    return QFontMetrics(ToQFont(font)).horizontalAdvance(FromCp1252(text));
}

// The height is that of one line in the font, whatever the text.
int Canvas::TextHeight(std::string_view, const Font& font) const {
    return QFontMetrics(ToQFont(font)).height();
}

Picture Canvas::Finish() {
    // The painter has to end before the image is copied into the Picture. Any later shape begins a
    // new painter.
    state_->painter.reset();
    return IsValid() ? Picture(state_->image) : Picture();
}

}  // namespace quorvane::platform
