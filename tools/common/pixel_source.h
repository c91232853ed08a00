// What the build tools that write pixels into the program's sources share.
#pragma once

#include <QImage>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

#include <cstdio>

namespace quorvane::tools {

// An image's 32-bit pixels as the values of a C++ array, a line per row.
inline void WritePixelRows(QTextStream& out, const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        out << "\n   ";
        for (int x = 0; x < image.width(); ++x)
            out << " 0x" << QString::number(line[x], 16) << "u,";
    }
}

// Writes the source whole or not at all; false, with a message naming the tool, when it cannot.
inline bool SaveSource(const char* tool, const char* path, const QString& text) {
    QSaveFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        std::fprintf(stderr, "%s: could not write %s\n", tool, path);
        return false;
    }
    return true;
}

}  // namespace quorvane::tools
