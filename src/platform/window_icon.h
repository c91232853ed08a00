// The program's own window icon.
#pragma once

class QIcon;

namespace quorvane::platform {

// The icon of data/icons/quorvane.svg: its pixels at the window icon's sizes are built into the
// program; any other size or look is rendered from the SVG copy built in beside them.
QIcon BuiltInWindowIcon();

}  // namespace quorvane::platform
