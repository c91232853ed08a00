// Reads the image the Fusion style draws every frame (group box) with, from Qt's resources, and
// writes its pixels as a C++ source file, with the size and time Qt gives the resource file, so
// that the program can hand the style that image without reading a PNG at every start.
//
//   quorvane_framepixels <output.cpp>
//
// When the image cannot be read (a Qt without the style), the file holds no pixels and the
// program lets the style read its image itself.
#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTextStream>

#include <cstdio>

#include "common/pixel_source.h"
#include "platform/fusion_frame_pixels.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvane_framepixels <output.cpp>\n");
        return 2;
    }
    const QString path = QString::fromLatin1(quorvane::platform::kFusionFrameImage);
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    const QFileInfo file(path);
    const bool usable = !image.isNull() && image.depth() == 32;

    QString text;
    QTextStream out(&text);
    out << "// Made by quorvane_framepixels from Qt's resources at build time.\n"
           "#include \"platform/fusion_frame_pixels.h\"\n\n"
           "namespace quorvane::platform {\n\n";
    if (usable) {
        out << "namespace {\n\nconstexpr std::uint32_t kPixels[] = {";
        quorvane::tools::WritePixelRows(out, image);
        out << "\n};\n\n}  // namespace\n\n"
               "const FramePixels* FusionFramePixels() {\n"
               "    static constexpr FramePixels kFrame{"
            << image.width() << ", " << image.height() << ", " << static_cast<int>(image.format())
            << ", " << file.size() << "LL, " << file.lastModified().toSecsSinceEpoch()
            << "LL, kPixels};\n    return &kFrame;\n}\n\n";
    } else {
        out << "const FramePixels* FusionFramePixels() { return nullptr; }\n\n";
    }
    out << "}  // namespace quorvane::platform\n";
    out.flush();

    return quorvane::tools::SaveSource("quorvane_framepixels", argv[1], text) ? 0 : 1;
}
