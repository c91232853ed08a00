// The window icon's pixels, rendered from data/icons/quorvane.svg at build time by
// tools/iconpixels.
#pragma once

#include <cstdint>
#include <span>

namespace quorvane::platform {

struct IconPixels {
    int size;                     // width and height, in pixels
    const std::uint32_t* pixels;  // size * size premultiplied ARGB values, row by row
};

// The sizes Qt's X11 window sends the window manager for a scalable icon, smallest first.
std::span<const IconPixels> WindowIconPixels();

}  // namespace quorvane::platform
