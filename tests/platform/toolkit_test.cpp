#include "platform/toolkit.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmapCache>
#include <QRect>
#include <QTableWidget>
#include <QWindow>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "platform/gui_application.h"
#include "platform/picture.h"

namespace quorvane::platform {
namespace {

TEST(Toolkit, CatalogueTextIsWindows1252AndFileNamesKeepTheirBytes) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 300, 200});
    const std::string catalogueText =
        "\xDC"
        "ber \x80 \x93quoted\x94";  // Windows-1252 bytes
    const std::string utf8Path =
        "/home/\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD/Fallout.ini";  // a Cyrillic name

    const int label = tk.CreateLabel(window, {0, 0, 100, 20}, catalogueText);
    EXPECT_EQ(tk.Text(label), catalogueText);

    // Shown as typed before the switch, the path's bytes come back unchanged after it.
    const int field = tk.CreateTextField(window, {0, 30, 200, 20}, utf8Path);
    tk.ShowFileNames(field);
    EXPECT_EQ(tk.Text(field), utf8Path);
    tk.SetText(field, utf8Path + ".bak");
    EXPECT_EQ(tk.Text(field), utf8Path + ".bak");

    const int list = tk.CreateList(window, {0, 60, 200, 100}, {{"Name", 100}});
    tk.ListAddRow(list, {utf8Path});
    tk.ShowFileNames(list);
    tk.ListAddRow(list, {"Medium"});
    EXPECT_EQ(tk.ListCell(list, 0, 0), utf8Path);
    EXPECT_EQ(tk.ListCell(list, 1, 0), "Medium");
    tk.CloseWindow(window);
}

template <typename T>
T* FindWidget(const std::function<bool(T*)>& match) {
    for (QWidget* widget : QApplication::allWidgets()) {
        if (auto* found = qobject_cast<T*>(widget); found && match(found)) return found;
    }
    return nullptr;
}

TEST(Toolkit, CatalogueTextIsPlainText) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 300, 200});
    // "&" is shown as it is and gives no keyboard mnemonic, on buttons, check boxes and frames.
    const int button = tk.CreateButton(window, {0, 0, 100, 20}, "Sound & music");
    const int check = tk.CreateCheckBox(window, {0, 20, 100, 20}, "Salt & pepper");
    const int frame = tk.CreateFrame(window, {0, 40, 100, 20}, "Tom & Jerry");
    EXPECT_EQ(tk.Text(button), "Sound & music");
    tk.SetText(button, "Light & shadow");
    EXPECT_EQ(tk.Text(button), "Light & shadow");
    EXPECT_EQ(tk.Text(check), "Salt & pepper");
    EXPECT_EQ(tk.Text(frame), "Tom & Jerry");
    for (const char* caption : {"Light", "Salt"}) {
        auto* widget = FindWidget<QAbstractButton>(
            [&](QAbstractButton* b) { return b->text().startsWith(caption); });
        ASSERT_NE(widget, nullptr) << caption;
        EXPECT_TRUE(QKeySequence::mnemonic(widget->text()).isEmpty()) << caption;
    }
    auto* group = FindWidget<QGroupBox>([](QGroupBox* g) { return g->title().startsWith("Tom"); });
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(QKeySequence::mnemonic(group->title()).isEmpty());

    // A description that starts like a tag is shown as the characters it is.
    const std::string tagged = "<b>Bold</b> claims & <i>more</i>";
    const int label = tk.CreateLabel(window, {0, 60, 100, 20}, tagged);
    const int description = tk.CreateScrollingText(window, {0, 80, 100, 20}, "");
    tk.SetText(description, tagged);
    EXPECT_EQ(tk.Text(label), tagged);
    EXPECT_EQ(tk.Text(description), tagged);
    int plainLabels = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* shown = qobject_cast<QLabel*>(widget);
        if (shown && shown->text() == QString::fromStdString(tagged)) {
            EXPECT_EQ(shown->textFormat(), Qt::PlainText);
            ++plainLabels;
        }
    }
    EXPECT_EQ(plainLabels, 2);
    tk.CloseWindow(window);
}

TEST(Toolkit, ColoursFollowADarkPaletteExceptOnTheProgramsOwnColours) {
    const QPalette before = QApplication::palette();
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Text, QColor(235, 235, 235));
    dark.setColor(QPalette::Button, QColor(55, 55, 55));
    dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, QColor(255, 255, 255));
    QApplication::setPalette(dark);
    {
        Toolkit tk;
        const int window = tk.OpenWindow({"Test", 400, 300});
        // The list is dark with light text, like the theme, not white with light text.
        const int list =
            tk.CreateList(window, {0, 0, 300, 100}, {{"Name", 200}, {"Value", 96}}, true);
        tk.ListAddRow(list, {"Gamma", "100.0 % *"});
        EXPECT_EQ(tk.ShownColours(list), (Colours{{25, 25, 25}, {235, 235, 235}}));
        EXPECT_EQ(tk.ListCellTextColour(list, 0, 1), (Rgb{235, 235, 235}));
        // On a cell tinted in a fixed light colour, the text is dark.
        tk.ListSetCellBackground(list, 0, 1, Rgb{220, 232, 232});
        EXPECT_EQ(tk.ListCellTextColour(list, 0, 1), (Rgb{0, 0, 0}));
        tk.ListSetCellBackground(list, 0, 1, std::nullopt);
        EXPECT_EQ(tk.ListCellTextColour(list, 0, 1), (Rgb{235, 235, 235}));
        // A label on a fixed light box (the setup window's) keeps dark text.
        const int label =
            tk.CreateLabel(window, {0, 110, 100, 20}, "Fallout.ini", false, Rgb{144, 238, 144});
        EXPECT_EQ(tk.ShownColours(label), (Colours{{144, 238, 144}, {0, 0, 0}}));
        // The pressed one of a pair of toggles is drawn in the selection colour; the other as a
        // button.
        const int on = tk.CreateButton(window, {0, 140, 80, 30}, "ON", true);
        const int off = tk.CreateButton(window, {90, 140, 80, 30}, "OFF", true);
        tk.SetChecked(on, true);
        EXPECT_EQ(tk.ShownColours(on), (Colours{{42, 130, 218}, {255, 255, 255}}));
        EXPECT_EQ(tk.ShownColours(off), (Colours{{55, 55, 55}, {240, 240, 240}}));
        tk.SetChecked(on, false);
        tk.SetChecked(off, true);
        EXPECT_EQ(tk.ShownColours(on), (Colours{{55, 55, 55}, {240, 240, 240}}));
        EXPECT_EQ(tk.ShownColours(off).background, (Rgb{42, 130, 218}));
        tk.CloseWindow(window);
    }
    QApplication::setPalette(before);
}

TEST(Toolkit, FittedListShowsItsWidestValueAndFillsItsWidth) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 1200, 400});
    const QString widest = QStringLiteral("125.0 thousand *");
    const int needed = QFontMetrics(QApplication::font()).horizontalAdvance(widest);
    // As wide as the list at a window width of 1200 and of 620.
    for (int width : {593, 220}) {
        const int list =
            tk.CreateList(window, {0, 0, width, 300}, {{"Name", 218}, {"Value", 96}}, true);
        tk.ListAddRow(list, {"Loaded area", "5"});
        tk.ListAddRow(list, {"Distant land distance", "125.0 thousand"});
        tk.ListSetCell(list, 1, 1, "125.0 thousand *");
        QApplication::processEvents();
        const std::vector<int> widths = tk.ListColumnWidths(list);
        ASSERT_EQ(widths.size(), 2u);
        SCOPED_TRACE(width);
        EXPECT_GT(widths[1], needed);
        EXPECT_GE(widths[1], 96);
        // Nothing scrolls sideways: the two columns fill the view, frame aside.
        EXPECT_LE(widths[0] + widths[1], width - 2);
        EXPECT_GE(widths[0] + widths[1], width - 6);
        tk.Destroy(list);
    }
    // Short values keep the given Value width, and Name takes the rest.
    const int list = tk.CreateList(window, {0, 0, 500, 300}, {{"Name", 218}, {"Value", 96}}, true);
    tk.ListAddRow(list, {"Loaded area", "5"});
    QApplication::processEvents();
    EXPECT_EQ(tk.ListColumnWidths(list)[1], 96);
    EXPECT_GE(tk.ListColumnWidths(list)[0], 218);
    // A list that does not fit keeps the widths it was given.
    const int fixed = tk.CreateList(window, {0, 0, 500, 300}, {{"Name", 229}, {"Date", 80}});
    tk.ListAddRow(fixed, {"A long preset name", "2026-12-13 04:00"});
    EXPECT_EQ(tk.ListColumnWidths(fixed), (std::vector<int>{229, 80}));
    tk.CloseWindow(window);
}

TEST(Toolkit, ListCellsDrawnAgainLookTheSame) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 420, 200});
    const int list = tk.CreateList(window, {0, 0, 400, 150}, {{"Name", 200}, {"Value", 96}}, true);
    tk.ListAddRow(list, {"Field of view", "75"});
    tk.ListAddRow(list, {"Weapon field of view", "55.0 deg *"});
    tk.ListAddRow(list, {"Fly / jump: fjyq W%", "1920 x 1080"});
    tk.ListSetCellBackground(list, 1, 1, Rgb{220, 232, 232});
    QApplication::processEvents();
    auto* view = FindWidget<QTableWidget>([](QTableWidget* t) { return t->rowCount() == 3; });
    ASSERT_NE(view, nullptr);
    // A cell's text is drawn as text the first times; drawn alike again, its pixels are kept and
    // copied: plain and tinted cells, on an opaque image (the window's own kind) and on one with
    // an alpha channel.
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        auto draw = [&] {
            QImage image(view->size(), format);
            image.fill(Qt::magenta);
            view->render(&image);
            return image;
        };
        const QImage asText = draw();
        for (int time = 2; time <= 4; ++time) EXPECT_TRUE(draw() == asText) << format << time;
    }
    tk.CloseWindow(window);
}

TEST(Toolkit, ListGridLinesStandWhereTheViewDrawsThem) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 420, 200});
    // Lists whose columns fill them, pass their width and end short of it, each with more rows
    // than show.
    const int fitted = tk.CreateList(window, {0, 0, 300, 90}, {{"Name", 200}, {"Value", 96}}, true);
    const int wide = tk.CreateList(window, {0, 100, 200, 90}, {{"Name", 150}, {"Date", 120}});
    const int narrow = tk.CreateList(window, {210, 100, 200, 90}, {{"Name", 90}, {"Date", 60}});
    for (int list : {fitted, wide, narrow}) {
        for (int row = 0; row < 8; ++row) tk.ListAddRow(list, {"Setting", "1"});
    }
    QApplication::processEvents();
    int views = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
        auto* view = qobject_cast<QTableWidget*>(widget);
        if (!view) continue;
        ++views;
        // The grid drawn by the list, against the view's own (its grid pen turned back on):
        // the whole view, and a part of it whose edges cut rows and columns.
        for (const QRegion& part : {QRegion(view->rect()), QRegion(37, 29, 150, 41)}) {
            auto draw = [&] {
                QImage image(view->size(), QImage::Format_RGB32);
                image.fill(Qt::magenta);
                view->render(&image, QPoint(), part);
                return image;
            };
            const QImage own = draw();
            view->setGridStyle(Qt::SolidLine);
            EXPECT_TRUE(draw() == own) << views << " " << part.boundingRect().width();
            view->setGridStyle(Qt::NoPen);
        }
    }
    EXPECT_EQ(views, 3);
    tk.CloseWindow(window);
}

TEST(Toolkit, ArrowKeysMoveTheListsSelectionByRows) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 300, 200});
    const int list = tk.CreateList(window, {0, 0, 300, 150}, {{"Name", 200}, {"Value", 96}}, true);
    for (const char* name : {"Screen resolution", "Full screen", "Field of view"})
        tk.ListAddRow(list, {name, "1"});
    auto* table = FindWidget<QTableWidget>([](QTableWidget*) { return true; });
    ASSERT_NE(table, nullptr);
    auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(table, &event);
        return tk.ListSelectedRow(list);
    };
    // Taking the focus makes the first cell current without choosing it; the first Down then
    // chooses that first row rather than skipping it.
    table->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
    ASSERT_EQ(tk.ListSelectedRow(list), -1);
    while (tk.PendingEvents() > 0) tk.WaitEvent(0);
    EXPECT_EQ(press(Qt::Key_Down), 0);
    EXPECT_EQ(tk.WaitEvent(0), (Event{EventKind::Control, window, list, EventType::Change}));
    EXPECT_EQ(press(Qt::Key_Down), 1);
    EXPECT_EQ(press(Qt::Key_Right), 1);  // whole rows: sideways keys change nothing
    EXPECT_EQ(press(Qt::Key_End), 2);
    EXPECT_EQ(press(Qt::Key_Home), 0);
    EXPECT_EQ(press(Qt::Key_Up), 0);
    EXPECT_FALSE(table->tabKeyNavigation());  // Tab leaves the list for the next control
    tk.CloseWindow(window);
}

// A frame fills its inside itself instead of having the style stretch its border image over
// it: it must still look exactly as the style draws a frame, title or none, large or too
// small to have an inside of its own.
TEST(Toolkit, AFrameLooksExactlyAsTheStyleDrawsIt) {
    const struct {
        QRect box;
        const char* title;
    } cases[] = {{{10, 10, 240, 120}, ""},
                 {{10, 10, 240, 120}, "Description"},
                 {{7, 13, 301, 403}, "Field of view"},
                 {{5, 5, 90, 40}, "Small"},
                 {{5, 5, 30, 20}, ""}};
    for (const auto& c : cases) {
        Toolkit tk;
        const int window = tk.OpenWindow({"Frames", 330, 430});
        tk.CreateFrame(window, {c.box.x(), c.box.y(), c.box.width(), c.box.height()}, c.title);
        QWidget* drawn = FindWidget<QWidget>(
            [](QWidget* w) { return w->isWindow() && w->windowTitle() == "Frames"; });
        ASSERT_NE(drawn, nullptr);

        QWidget style;
        style.resize(drawn->size());
        QGroupBox plain(QString::fromLatin1(c.title), &style);
        plain.setGeometry(c.box);

        EXPECT_EQ(drawn->grab().toImage(), style.grab().toImage())
            << c.title << " " << c.box.width() << "x" << c.box.height();
        tk.CloseWindow(window);
    }
}

TEST(Toolkit, TheMouseIsFollowedOverEveryControlAndWakesTheLoopAtTheWatchedEdge) {
    Toolkit tk;
    WindowOptions options{"Tracked", 400, 300};
    options.trackMouse = true;
    const int window = tk.OpenWindow(options);
    const int column = tk.CreateContainer(window, {20, 40, 120, 200}, std::nullopt);
    tk.CreateButton(column, {10, 10, 100, 30}, "Settings");
    tk.CreateFrame(window, {150, 10, 240, 120}, "Frame");
    const int list = tk.CreateList(window, {150, 140, 240, 150}, {{"Name", 150}, {"Value", 80}});
    tk.ListAddRow(list, {"Field of view", "75"});
    tk.WatchMouseArea(window, {30, 50, 100, 30});  // the button
    QWindow* handle = FindWidget<QWidget>([](QWidget* w) {
                          return w->isWindow() && w->windowTitle() == "Tracked";
                      })->windowHandle();
    ASSERT_NE(handle, nullptr);
    while (tk.PendingEvents() > 0) tk.WaitEvent(0);

    // The events go to the window system's window, as the mouse's do, and Qt hands them on to
    // the controls under the pointer. Leaving the button also makes Qt tell it that the hover
    // left, which must not move where the mouse is found.
    const struct {
        std::optional<Point> at;  // none: the mouse leaves the window
        bool wakes;
        const char* what;
    } steps[] = {{Point{250, 70}, false, "over a frame"},
                 {Point{60, 65}, true, "into the area, over a button in a container"},
                 {Point{61, 66}, false, "within the area"},
                 {Point{200, 190}, true, "out of the area, over a list's cells"},
                 {Point{200, 150}, false, "over a list's header"},
                 {Point{5, 280}, false, "over the window itself"},
                 {Point{129, 79}, true, "into the area at its last pixel"},
                 {std::nullopt, true, "out of the window from the area"}};
    for (const auto& step : steps) {
        if (step.at) {
            const QPointF at(step.at->x, step.at->y);
            QMouseEvent move(QEvent::MouseMove, at, handle->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(handle, &leave);
        }
        EXPECT_EQ(tk.MousePosition(window), step.at.value_or(Point{-1, -1})) << step.what;
        EXPECT_EQ(tk.PendingEvents(), step.wakes ? 1u : 0u) << step.what;
        if (step.wakes) {
            EXPECT_EQ(tk.WaitEvent(0), (Event{EventKind::Other, window, 0, EventType::None}));
        }
    }
    tk.CloseWindow(window);
}

TEST(Toolkit, EachTrackedWindowKeepsWhereTheMouseIsOverIt) {
    Toolkit tk;
    const auto open = [&](const char* title) {
        WindowOptions options{title, 200, 150};
        options.trackMouse = true;
        const int window = tk.OpenWindow(options);
        QWindow* handle = FindWidget<QWidget>([&](QWidget* w) {
                              return w->isWindow() && w->windowTitle() == title;
                          })->windowHandle();
        return std::pair{window, handle};
    };
    const auto moveOver = [](QWindow* handle, std::optional<Point> at) {
        if (at) {
            const QPointF to(at->x, at->y);
            QMouseEvent move(QEvent::MouseMove, to, handle->mapToGlobal(to), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(handle, &leave);
        }
    };
    auto [first, firstHandle] = open("First");
    auto [second, secondHandle] = open("Second");
    ASSERT_NE(firstHandle, nullptr);
    ASSERT_NE(secondHandle, nullptr);
    const Point none{-1, -1};

    // Moves over one window, then the other, then back: each keeps its own position.
    moveOver(firstHandle, Point{10, 20});
    moveOver(secondHandle, Point{30, 40});
    EXPECT_EQ(tk.MousePosition(first), (Point{10, 20}));
    EXPECT_EQ(tk.MousePosition(second), (Point{30, 40}));
    moveOver(firstHandle, std::nullopt);
    EXPECT_EQ(tk.MousePosition(first), none);
    EXPECT_EQ(tk.MousePosition(second), (Point{30, 40}));

    // A window closed while the mouse was last followed over it, and one opened after it.
    moveOver(secondHandle, Point{31, 41});
    tk.CloseWindow(second);
    auto [third, thirdHandle] = open("Third");
    ASSERT_NE(thirdHandle, nullptr);
    moveOver(thirdHandle, Point{50, 60});
    EXPECT_EQ(tk.MousePosition(third), (Point{50, 60}));
    EXPECT_EQ(tk.MousePosition(second), none);
    moveOver(firstHandle, Point{11, 21});
    EXPECT_EQ(tk.MousePosition(first), (Point{11, 21}));
    EXPECT_EQ(tk.MousePosition(third), (Point{50, 60}));
    tk.CloseWindow(first);
    tk.CloseWindow(third);
}

TEST(Toolkit, LongTextScrollsInsteadOfBeingCut) {
    Toolkit tk;
    const int window = tk.OpenWindow({"Test", 300, 300});
    const int text = tk.CreateScrollingText(window, {0, 0, 200, 60}, "Short.");
    QApplication::processEvents();
    EXPECT_FALSE(tk.CanScroll(text));
    std::string many;
    for (int i = 0; i < 20; ++i) many += "A line of description that wraps.\n";
    tk.SetText(text, many);
    QApplication::processEvents();
    EXPECT_TRUE(tk.CanScroll(text));
    tk.CloseWindow(window);
}

TEST(Canvas, DrawsAtThePixelRatioOfAScaledScreen) {
    Canvas canvas(75, 30, 2.0);
    canvas.FillBox({0, 0, 75, 30}, {1, 2, 3});
    canvas.FillBox({10, 10, 5, 5}, {200, 100, 50});
    const Picture picture = canvas.Finish();
    EXPECT_EQ(picture.Width(), 150);
    EXPECT_EQ(picture.Height(), 60);
    EXPECT_EQ(picture.PixelAt(20, 20), (Rgb{200, 100, 50}));
    EXPECT_EQ(picture.PixelAt(29, 29), (Rgb{200, 100, 50}));
    EXPECT_EQ(picture.PixelAt(30, 30), (Rgb{1, 2, 3}));
    EXPECT_EQ(picture.PixelAt(19, 19), (Rgb{1, 2, 3}));
}

// Each test runs in a process of its own, so nothing before it has loaded the plugins.
TEST(GuiApplication, FramesDrawnWithoutImagePluginsAndPicturesOfOtherFormatsStillLoad) {
    const auto imagePluginsLoaded = [] {
        std::ifstream maps("/proc/self/maps");
        std::ostringstream text;
        text << maps.rdbuf();
        return text.str().find("/imageformats/") != std::string::npos;
    };
    ASSERT_FALSE(imagePluginsLoaded());
    QPixmapCache::clear();
    GiveFusionItsFrameImage();
    QGroupBox frame(QStringLiteral("Frame"));
    frame.resize(160, 90);
    const QImage given = frame.grab().toImage();
    EXPECT_FALSE(imagePluginsLoaded());
    {
        // The program's own frames, which fill their inside with the colour of the image's middle.
        Toolkit tk;
        const int window = tk.OpenWindow({"Frames", 200, 130});
        tk.CreateFrame(window, {10, 10, 180, 110}, "Frame");
        FindWidget<QWidget>([](QWidget* w) {
            return w->isWindow() && w->windowTitle() == "Frames";
        })->grab();
        EXPECT_FALSE(imagePluginsLoaded());
    }
    QPixmapCache::clear();  // the style reads its image itself, as without the program's help
    EXPECT_EQ(frame.grab().toImage(), given);

    // A 1 x 1 GIF of a red pixel: Qt reads GIF through a plugin, which still loads when needed.
    const std::string gif(
        "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
        35);
    EXPECT_EQ(DecodePicture(gif, {590, 332}).PixelAt(0, 0), (Rgb{255, 0, 0}));
}

}  // namespace
}  // namespace quorvane::platform
