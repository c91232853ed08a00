/*
 * Turns a client size into LayoutMeasures and those into control rectangles. MeasureLayout derives
 * the picture scale from the size, while MeasureLayoutAtBuild fixes it at 1.0; both fill in the
 * margins and the right column through Measures. LayoutMainWindow derives every box from the
 * measures, and BuildLayout starts from it and overrides several boxes with fixed build-time
 * sizes. RoundToInt is the shared rounding and keeps results inside the int range.
 */
#include "ui/layout.h"

#include <algorithm>
#include <limits>

#include "gameconfig/number_text.h"

namespace quorvane::ui {

// NaN fails the self-comparison and gives 0; infinities and huge values clamp to the int limits
// before the cast.
int RoundToInt(double value) {
    const double rounded = gameconfig::RoundWhole(value);
    if (!(rounded == rounded)) return 0;
    return static_cast<int>(std::clamp<double>(rounded, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

namespace {

LayoutMeasures Measures(int width, int height, float scale) {
    LayoutMeasures m;
    m.width = width;
    m.height = height;
    m.marginX = width / 70;
    m.marginY = height / 50;
    m.scale = scale;
    // Int() drops the fraction, towards zero.
    m.rightColumnX = static_cast<int>(width - 295.0 * scale) - m.marginX - 1;
    return m;
}

}  // namespace

LayoutMeasures MeasureLayout(int width, int height) {
    // The scale grows with width, so width 1000 gives 1.2. It is cut when a picture 166 s high
    // would exceed height / 3.1: at 1000 x 465, 150 < 199.2, so s becomes 150 / 166, about 0.904.
    // The result is then capped at 2.
    float s = static_cast<float>(width / 1000.0 + 0.2);
    if (height / 3.1 < 166.0 * s) s = static_cast<float>(height / 3.1 / 166.0);
    s = std::min(s, 2.0f);
    if (s > 0.96f && s < 1.04f) s = 1.0f;  // keep the picture at its design size near 1
    return Measures(width, height, s);
}

LayoutMeasures MeasureLayoutAtBuild(int width, int height) { return Measures(width, height, 1.0f); }

int PictureWidth(float scale) { return RoundToInt(295.0 * scale); }
int PictureHeight(float scale) { return RoundToInt(166.0 * scale); }

// m.width is the current width; openingWidth only anchors the Play host.
MainLayout LayoutMainWindow(const LayoutMeasures& m, int openingWidth) {
    const int W = m.width;
    const int H = m.height;
    const double s = m.scale;
    MainLayout l;
    l.buttonColumn = {m.marginX, 77, 124, H - 80};
    l.settingsButton = {2, H - 80 - m.marginY - 120, 120, 30};
    l.presetsButton = {2, H - 80 - m.marginY - 80, 120, 30};
    l.applyButton = {2, H - 80 - m.marginY - 40, 120, 40};
    // The list takes the width left between the button column and the scaled picture column.
    l.settingsList = {2 * m.marginX + 123, 80, RoundToInt(W - 4.0 * m.marginX - 295.0 * s - 126),
                      H - m.marginY - 84};
    l.editorFrame = {m.rightColumnX, 75, W - m.rightColumnX - m.marginX, 80};
    l.descriptionFrame = {m.rightColumnX, 160, W - m.rightColumnX - m.marginX,
                          RoundToInt(H - 166.0 * s - m.marginY - 175)};
    l.descriptionText = {RoundToInt(W - 295.0 * s - m.marginX + 8), 182, RoundToInt(295.0 * s - 16),
                         RoundToInt(H - 166.0 * s - m.marginY - 200)};
    // The picture sits at the foot of the right column, 4 pixels above the bottom margin.
    l.pictureView = {m.rightColumnX, RoundToInt(H - m.marginY - 166.0 * s - 4),
                     PictureWidth(m.scale), PictureHeight(m.scale)};
    // Below the opening width the host is anchored at the window's own width instead, so the
    // Play button stays whole at the right edge rather than being clipped or vanishing.
    const int anchor = std::min(openingWidth, W);
    // For example, opened at 800 and now 1000 wide with marginX 14, the host starts at 709 and is
    // 300 wide, and the button sits at x 201 inside it.
    l.playHost = {anchor - 91, 0, W - anchor + 100, 62};
    l.playButtonX = (W - anchor + 100) - m.marginX - 85;
    return l;
}

MainLayout BuildLayout(const LayoutMeasures& m) {
    MainLayout l = LayoutMainWindow(m, m.width);
    // At build time the list width follows W / 3.2 rather than the picture; for example, W 800
    // with marginX 11 gives 800 - 250 - 44 - 183 = 323.
    l.settingsList.width = RoundToInt(m.width - m.width / 3.2 - 4.0 * m.marginX - 183);
    l.editorFrame.width = 295;
    l.descriptionFrame.width = 295;
    l.descriptionText.y = 180;
    l.descriptionText.height = 200;
    // The host starts 91 pixels before the right edge with the button at its left until the first
    // relayout moves both.
    l.playHost = {m.width - 91, 0, m.width, 62};
    l.playButtonX = 0;
    return l;
}

// Buttons are 30 tall and stack 40 apart from y 2.
Rect CategoryButtonBox(int index) { return {2, 2 + 40 * index, 120, 30}; }

Rect PlayButtonArea(const LayoutMeasures& m) {
    const int right = m.width - m.marginX;
    return {right - 74, 16, 74, 29};  // inside (right - 75, 15) to (right, 45), edges excluded
}

// A half-open test: the left and top edges count, the right and bottom do not. At width 1000 with
// marginX 14, x 912 to 985 and y 16 to 44 are over the button.
bool IsOverPlayButton(const LayoutMeasures& m, int x, int y) {
    const Rect area = PlayButtonArea(m);
    return area.x <= x && x < area.x + area.width && area.y <= y && y < area.y + area.height;
}

}  // namespace quorvane::ui
