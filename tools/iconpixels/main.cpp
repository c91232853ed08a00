// Renders the program's SVG icon at the sizes the X11 window icon is sent in and writes them as
// a C++ source file of premultiplied ARGB pixels, so that the program can show its window icon
// without loading the SVG library and its icon engine at every start.
//
//   quorvane_iconpixels <icon.svg> <output.cpp>
//
// The pixels come from the same call the program made at start (QIcon of the SVG file, asked
// for a pixmap of each size), so they are the ones it would have drawn itself.
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

#include "common/pixel_source.h"

namespace {

// Qt's X11 window sends a scalable icon (one without sizes of its own) in these sizes.
constexpr int kSizes[] = {16, 32, 64, 128};

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: quorvane_iconpixels <icon.svg> <output.cpp>\n");
        return 2;
    }
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    QString text;
    QTextStream out(&text);
    out << "// Made by quorvane_iconpixels from the program's SVG icon at build time.\n"
           "#include \"platform/window_icon_pixels.h\"\n\n"
           "namespace quorvane::platform {\n\nnamespace {\n\n";
    for (const int size : kSizes) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        if (image.isNull() || image.size() != QSize(size, size) ||
            image.format() != QImage::Format_ARGB32_Premultiplied) {
            std::fprintf(stderr,
                         "quorvane_iconpixels: could not render %s at %d px (is the Qt SVG icon "
                         "engine installed?)\n",
                         argv[1], size);
            return 1;
        }
        out << "constexpr std::uint32_t kPixels" << size << "[] = {";
        quorvane::tools::WritePixelRows(out, image);
        out << "\n};\n\n";
    }
    out << "}  // namespace\n\nstd::span<const IconPixels> WindowIconPixels() {\n"
           "    static constexpr IconPixels kSizes[] = {\n";
    for (const int size : kSizes) out << "        {" << size << ", kPixels" << size << "},\n";
    out << "    };\n    return kSizes;\n}\n\n}  // namespace quorvane::platform\n";
    out.flush();

    return quorvane::tools::SaveSource("quorvane_iconpixels", argv[2], text) ? 0 : 1;
}
