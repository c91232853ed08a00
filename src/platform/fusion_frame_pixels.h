// The pixels of the image the Fusion style draws frames with, read from Qt's resources at build
// time by tools/framepixels.
#pragma once

#include <cstdint>

namespace quorvane::platform {

inline constexpr const char* kFusionFrameImage =
    ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

struct FramePixels {
    int width;
    int height;
    int format;                   // the QImage::Format the image was read in (32 bits a pixel)
    long long fileSize;           // the resource file's size and time, as Qt gave them at build
    long long modifiedSeconds;    // time: the image is used only while they are the same
    const std::uint32_t* pixels;  // width * height values, row by row
};

// None when the build could not read the image.
const FramePixels* FusionFramePixels();

}  // namespace quorvane::platform
