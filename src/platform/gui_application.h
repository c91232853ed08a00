// Sets up and releases the Qt application for one run of the program.
#pragma once

#include <memory>

class QApplication;

namespace quorvane::platform {

// Maps the Windows fonts the program names to installed fonts of the same widths.
void UseMetricStandIns();

// The Fusion style draws every frame (group box) with a PNG from Qt's resources, and Qt reading
// a PNG file first asks every image format plugin whether it reads PNG, loading each (the SVG one
// with the SVG library), before its own PNG reader takes it. The program hands the style that
// image instead: the pixels its build read from the same resource of the same Qt (checked by the
// file's size and time), or else the file read with the format named, which runs Qt's PNG reader
// alone. It is put where Qt looks before it reads the file, its pixmap cache under the key it
// makes from the file's path, time and size. Should the key not match (another Qt version), the
// style reads the file itself as before: the pixels are the same either way, and the plugins
// still load when a picture needs one.
void GiveFusionItsFrameImage();

class GuiApplication {
public:
    // Uses the existing application object when there is one (tests start several runs in one
    // process); creates it otherwise.
    GuiApplication(int& argc, char** argv);
    ~GuiApplication();
    GuiApplication(const GuiApplication&) = delete;
    GuiApplication& operator=(const GuiApplication&) = delete;

private:
    std::unique_ptr<QApplication> owned_;
};

}  // namespace quorvane::platform
