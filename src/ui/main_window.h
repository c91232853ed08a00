// The main window: its controls, its drawn header and Play images, the picture, and the state
// the event loop keeps between passes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "catalogue/model.h"
#include "platform/picture.h"
#include "platform/toolkit.h"
#include "ui/layout.h"

namespace quorvane::run {
class Program;
}

namespace quorvane::ui {

using platform::Picture;

inline constexpr platform::Rgb kHeaderColour{132, 147, 147};

struct MainWindow {
    explicit MainWindow(platform::Toolkit& toolkit) : toolkit(toolkit) {}

    platform::Toolkit& toolkit;

    // Controls.
    int window = 0;
    int buttonColumn = 0;
    std::array<int, catalogue::kMaxCategories> categoryButtons{};
    int settingsButton = 0;
    int presetsButton = 0;
    int applyButton = 0;
    int settingsList = 0;
    int editorFrame = 0;
    int descriptionFrame = 0;
    int descriptionText = 0;
    int pictureView = 0;
    int headerView = 0;
    int playHost = 0;
    int playButton = 0;
    int valueControl1 = 0;  // 0 when absent
    int valueControl2 = 0;

    // Drawing.
    platform::Font font0;
    // The picture's file is read only when the picture is shown, and scaled only while its view
    // is visible: with no setting open the view is hidden. Its bytes are kept and decoded again
    // when the window is resized: the decoded source (four bytes a pixel) is kept only from then
    // until the smooth scaling at rest, unless it is the smaller of the two.
    std::filesystem::path pictureFile;
    std::optional<std::string> pictureBytes;  // none when the file could not be read
    bool pictureRead = false;
    Picture pictureSource;            // null while not decoded
    bool pictureScaled = false;       // the view shows the source at the current measures
    platform::Size pictureShownSize;  // the size it was last scaled to
    Picture playImageNormal;
    Picture playImageHover;

    // Layout, recomputed on every pass of the event loop.
    int openingWidth = 0;
    LayoutMeasures measures;
    int laidOutWidth = 0;
    int laidOutHeight = 0;
    std::uint32_t lastStepRelayoutAt = 0;
    bool smoothPending = false;
    std::uint32_t smoothArmedAt = 0;
    bool playHover = false;

    // Settings list: the row index of the resolution row before the hidden height, or 999.
    int ghostRow = 999;

    // Editor panel.
    int pictureIndex = 0;
    std::optional<catalogue::SettingRef> loadedPicture;
    platform::Size desktopSize;  // as examined at start-up, for "<res>" in descriptions
};

// The largest size the picture is ever shown at (scale 2.0); pictures are decoded for it.
inline constexpr platform::Size kLargestPictureSize{590, 332};

// Opens the main window with its controls, fonts and drawn images.
void BuildMainWindow(run::Program& program, MainWindow& main);
// The order in which Tab visits the main window's controls, the open setting's included.
void SetMainTabOrder(MainWindow& main);
// Places every control by the layout rule for the measures of this pass. True when the picture
// is scaled fast (now or at an earlier step) and wants its smooth re-scaling once the size
// settles.
bool RelayoutMainWindow(run::Program& program, MainWindow& main);
// Shows the picture source stretched to the picture size, fast or smooth; nothing while the
// view is hidden (it is scaled when shown again).
void ShowScaledPicture(MainWindow& main, platform::Scaling scaling);
// Makes a picture file the picture source, decoded when it is first shown.
void SetPictureFile(MainWindow& main, std::filesystem::path file);
// Shows the hover or the normal Play image for the mouse at (x, y), changing it only when needed.
void UpdatePlayHover(MainWindow& main, platform::Point mouse);

// Drawn at the screen's pixel ratio, so that they are sharp on a scaled screen.
Picture DrawPlayImage(const platform::Font& font0, bool hover, double pixelRatio = 1.0);
Picture DrawHeaderImage(int width, const platform::Font& font0, float programVersion,
                        double pixelRatio = 1.0);
// The colour of diagonal stripe band i of the header.
platform::Rgb HeaderBandColour(int band);

}  // namespace quorvane::ui
