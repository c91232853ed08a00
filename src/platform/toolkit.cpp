#include "platform/toolkit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QBackingStore>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFrame>
#include <QGlyphRun>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "platform/cp1252.h"
#include "platform/fusion_frame_pixels.h"
#include "platform/qt_convert.h"

namespace quorvane::platform {

namespace {

// Text is Windows-1252 unless the control shows file names, which are in the system's 8-bit
// encoding (UTF-8 on Linux) so that any name the file system allows shows and comes back intact.
constexpr const char* kLocal8BitProperty = "quorvaneLocal8Bit";

bool UsesLocal8Bit(const QObject* control) {
    return control && control->property(kLocal8BitProperty).toBool();
}

QString Decode(const QObject* control, std::string_view text) {
    return UsesLocal8Bit(control)
               ? QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()))
               : FromCp1252(text);
}

std::string Encode(const QObject* control, const QString& text) {
    return UsesLocal8Bit(control) ? text.toLocal8Bit().toStdString() : ToCp1252(text);
}

// Centres the client area of `window` over that of `anchor`. Both positions are client areas
// (geometry, not move), so the title bar does not push the window down by its height.
void CentreClientOver(QWidget* window, const QWidget* anchor) {
    QRect box(QPoint(), window->size());
    box.moveCenter(anchor->geometry().center());
    window->setGeometry(box);
}

// A top-level window: its close box asks the program instead of closing.
class TopWindow : public QWidget {
public:
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        if (onClose) onClose();
    }
};

// Captions of buttons, check boxes and frames come from the catalogue and the program's own
// texts: an "&" in them is a character to show, never a keyboard mnemonic.
QString Caption(std::string_view text) {
    return FromCp1252(text).replace(u'&', QStringLiteral("&&"));
}
std::string FromCaption(const QString& caption) {
    return ToCp1252(QString(caption).replace(QStringLiteral("&&"), QStringLiteral("&")));
}

// Black or white, whichever reads better on `background`: text on the program's fixed colours
// (tint, setup boxes) must not take the desktop theme's text colour, which may be light.
QColor TextColourOn(const QColor& background) {
    return qGray(background.rgb()) >= 128 ? QColor(Qt::black) : QColor(Qt::white);
}

// An image control that reports clicks; as a keyboard button it also takes the focus and
// reports Space and Enter as a click.
class PictureLabel : public QLabel {
public:
    std::function<void(EventType)> onClick;
    Picture picture;

    void MakeKeyboardButton() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const int key = event->key();
        if (focusPolicy() != Qt::NoFocus &&
            (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
            Report(EventType::LeftClick);
            return;
        }
        QLabel::keyPressEvent(event);
    }
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        if (!hasFocus()) return;
        QStylePainter painter(this);
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, option);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Report(EventType::LeftClick);
        if (event->button() == Qt::RightButton) Report(EventType::RightClick);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) Report(EventType::LeftDoubleClick);
        if (event->button() == Qt::RightButton) Report(EventType::RightDoubleClick);
    }

private:
    void Report(EventType type) {
        if (onClick) onClick(type);
    }
};

// A one-line text field that can report the user moving the focus into it. Focus given by
// the program or by the window becoming active is no user event.
class TextField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    std::function<void()> onUserFocus;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        const Qt::FocusReason reason = event->reason();
        if (onUserFocus &&
            (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
             reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)) {
            onUserFocus();
        }
    }
};

// A push button that stays pressed: while pressed it is drawn in the selection colour of the
// palette, so that the chosen one of a pair reads as chosen and not as greyed out.
class ToggleButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    void Restyle() {
        QPalette chosen;  // the application's palette
        if (isChecked()) {
            chosen.setColor(QPalette::Button, chosen.color(QPalette::Active, QPalette::Highlight));
            chosen.setColor(QPalette::ButtonText,
                            chosen.color(QPalette::Active, QPalette::HighlightedText));
        }
        setPalette(chosen);
    }

protected:
    void checkStateSet() override {
        QPushButton::checkStateSet();
        Restyle();
    }
    void nextCheckState() override {
        QPushButton::nextCheckState();
        Restyle();
    }
};

// Paints `control` by `paint` (its own painting, told the box of the band in the control's
// coordinates) in bands of rows, each clipped to itself, leaving out `leftOut`. Qt hands a blend
// over more than about a hundred rows to its thread pool and waits for it, which costs more than
// the blend: the Fusion style's smoothed stretch of a frame's border image is such a blend, and a
// window being resized draws its frames at every step. Clipped to fewer rows, the same blends are
// worked out in place: every pixel as before, once.
constexpr int kRowsPerBand = 64;

void PaintInBands(QWidget* control, const std::function<void(const QRect&)>& paint,
                  const QRect& leftOut = QRect()) {
    QPaintEngine* engine = nullptr;
    QTransform toDevice;
    {
        QPainter probe(control);
        engine = probe.isActive() ? probe.paintEngine() : nullptr;
        toDevice = probe.deviceTransform();
    }
    const QRegion whole = engine ? engine->systemClip() : QRegion();
    if (whole.isEmpty()) {
        paint(control->rect());
        return;
    }
    const QRegion shown = whole - toDevice.map(QRegion(leftOut));
    const QRect bounds = shown.boundingRect();
    for (int top = bounds.top(); top <= bounds.bottom(); top += kRowsPerBand) {
        // An empty system clip would be no clip at all.
        const QRegion band = shown & QRect(bounds.left(), top, bounds.width(), kRowsPerBand);
        if (band.isEmpty()) continue;
        engine->setSystemClip(band);
        paint(toDevice.inverted().mapRect(band.boundingRect()));
    }
    engine->setSystemClip(whole);
}

// The middle of the Fusion style's frame image when it is all one colour. The style stretches
// that middle smoothly over the frame's inside, which then gets that colour at every pixel.
std::optional<QRgb> FusionFrameMiddle() {
    static const std::optional<QRgb> middle = []() -> std::optional<QRgb> {
        // Through QPixmap, as the style loads it: the pixmap the program gave the style at
        // start, without a PNG read and the image plugins that a read would load.
        const QImage image = QPixmap(QString::fromLatin1(kFusionFrameImage))
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        // The style keeps 6 pixels at each edge unstretched; a smoothed stretch also reads the
        // pixel next to the middle.
        constexpr int kEdge = 5;
        if (image.width() <= 2 * kEdge || image.height() <= 2 * kEdge) return std::nullopt;
        const QRgb first = image.pixel(kEdge, kEdge);
        for (int y = kEdge; y < image.height() - kEdge; ++y) {
            for (int x = kEdge; x < image.width() - kEdge; ++x) {
                if (image.pixel(x, y) != first) return std::nullopt;
            }
        }
        return first;
    }();
    return middle;
}

// A frame. In the Fusion style its title, border and edges are drawn by the style, and its
// inside is filled with the one colour the style's smoothed stretch would lay there: a plain
// fill instead of a stretch worked out pixel by pixel, with the same pixels.
class Frame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* event) override {
        const std::optional<QRgb> middle = FusionFrameMiddle();
        const QRect inside = middle ? Inside() : QRect();
        if (inside.isEmpty()) {
            PaintInBands(this, [&](const QRect&) { QGroupBox::paintEvent(event); });
            return;
        }
        // Drawn as QGroupBox draws itself, but the title (laid out anew each time it is drawn)
        // only in the bands it may reach.
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        constexpr int kGlyphRoom = 8;  // for glyphs that reach out of the title's box
        const QRect title =
            style()
                ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this)
                .adjusted(-kGlyphRoom, -kGlyphRoom, kGlyphRoom, kGlyphRoom);
        PaintInBands(
            this,
            [&](const QRect& band) {
                QStylePainter painter(this);
                QStyleOptionGroupBox drawn = option;
                if (!band.intersects(title)) drawn.subControls &= ~QStyle::SC_GroupBoxLabel;
                painter.drawComplexControl(QStyle::CC_GroupBox, drawn);
            },
            inside);
        QPainter painter(this);
        const QColor colour = QColor::fromRgba(*middle);
        for (int top = inside.top(); top <= inside.bottom(); top += kRowsPerBand) {
            painter.fillRect(inside & QRect(inside.left(), top, inside.width(), kRowsPerBand),
                             colour);
        }
    }

private:
    // A box well inside the stretched middle: below the title and the room the style leaves
    // for it, clear of the unstretched edges. Empty where the style may draw otherwise.
    QRect Inside() const {
        const QStyle* look = style();
        if (look->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0 ||
            devicePixelRatioF() != 1.0)
            return {};
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        const auto part = [&](QStyle::SubControl which) {
            return look->subControlRect(QStyle::CC_GroupBox, &option, which, this);
        };
        const QRect frame = part(QStyle::SC_GroupBoxFrame);
        const int titleRoom =
            std::max(look->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, &option, this),
                     option.fontMetrics.height());
        constexpr int kEdge = 8;  // the image's 6 unstretched pixels and 2 to spare
        const int top = std::max({frame.top(), part(QStyle::SC_GroupBoxLabel).bottom() + 1,
                                  part(QStyle::SC_GroupBoxCheckBox).bottom() + 1}) +
                        titleRoom + 2 * kEdge;
        const QRect inside(QPoint(frame.left() + kEdge, top),
                           QPoint(frame.right() - kEdge, frame.bottom() - kEdge));
        return inside.isValid() ? inside : QRect();
    }
};

// Rows are chosen whole: the focus frame belongs to the selected row only, never to a cell of
// a row that is not selected.
//
// A cell's text is laid out once and kept: the style lays it out (shapes it) anew on every
// paint, and a window being resized paints every cell at every step. A kept layout is drawn
// where and as the Fusion style draws a cell's text, on the cell the style draws without it;
// cells that draw otherwise (text too wide for the cell, which the style elides, the selected
// or focused cell, other styles) are left to the style.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QWidget* widget = cell.widget;
        const QStyle* style = widget ? widget->style() : QApplication::style();
        // The style's text box: the whole cell, less the focus frame's margin at each side.
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect textBox = cell.rect.adjusted(margin, 0, -margin, 0);
        const QTextLayout* text = DrawsAsFusion(cell, style) ? KeptLayout(cell) : nullptr;
        if (!text || text->lineCount() != 1 ||
            text->lineAt(0).naturalTextWidth() > textBox.width() ||
            text->boundingRect().height() > textBox.height()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // Without its text, a plain cell with no background of its own is nothing the style
        // draws (the view has filled it already), and the style's drawing of nothing still
        // measures the cell's parts: it is asked only for cells with a background.
        if (cell.backgroundBrush.style() != Qt::NoBrush) {
            QStyleOptionViewItem withoutText = cell;
            withoutText.text.clear();
            style->drawControl(QStyle::CE_ItemViewItem, &withoutText, painter, widget);
        }
        painter->save();
        painter->setClipRect(cell.rect, Qt::IntersectClip);
        // The style's pen and place for the text of an unselected cell.
        QPalette::ColorGroup group =
            (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
            group = QPalette::Inactive;
        const QColor pen = cell.palette.color(group, QPalette::Text);
        const QRect lines = QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment,
                                                text->boundingRect().size().toSize(), textBox);
        const QPoint at(textBox.x(), lines.top());
        // What the cell shows under its text: its own background, or the view's that the view
        // has filled it with.
        const QBrush& under = cell.backgroundBrush.style() != Qt::NoBrush
                                  ? cell.backgroundBrush
                                  : cell.palette.brush(group, QPalette::Base);
        if (!DrawKeptPixels(painter, cell, *text, at, pen, under)) {
            painter->setPen(pen);
            text->draw(painter, at);
        }
        painter->restore();
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected)) option->state &= ~QStyle::State_HasFocus;
    }

private:
    // A plain, unselected cell of one left-aligned line, in the Fusion style.
    static bool DrawsAsFusion(const QStyleOptionViewItem& cell, const QStyle* style) {
        constexpr auto kOwnDrawing = QStyleOptionViewItem::WrapText |
                                     QStyleOptionViewItem::HasCheckIndicator |
                                     QStyleOptionViewItem::HasDecoration;
        return style->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 &&
               cell.showDecorationSelected && !(cell.features & kOwnDrawing) &&
               !(cell.state & (QStyle::State_Selected | QStyle::State_HasFocus)) &&
               cell.direction == Qt::LeftToRight &&
               (cell.displayAlignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft &&
               !cell.text.isEmpty();
    }

    // The cell's text laid out as the style lays it out, with its shaping kept. The kept
    // layouts are few (the list's cells) and renewed when the font changes.
    const QTextLayout* KeptLayout(const QStyleOptionViewItem& cell) const {
        if (cell.font != keptFont_) {
            kept_.clear();
            ForgetPixels();
            keptFont_ = cell.font;
        }
        auto found = kept_.find(cell.text);
        if (found != kept_.end()) return found->second.get();
        constexpr std::size_t kMostKept = 4096;
        constexpr qreal kAnyWidth = 1e6;
        if (kept_.size() >= kMostKept) kept_.clear();
        auto layout = std::make_unique<QTextLayout>(cell.text, cell.font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(QTextOption::ManualWrap);
        option.setTextDirection(Qt::LeftToRight);
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        qreal height = 0;
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            // Left-aligned and broken only at line breaks, as the list's text is: where the line
            // ends decides nothing, so the layout serves every width of its column.
            line.setLineWidth(kAnyWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout->endLayout();
        return kept_.emplace(cell.text, std::move(layout)).first->second.get();
    }

    // The pixels of a cell's text drawn on its background, from the cell's left edge to past
    // the text's last ink, kept so that a cell drawn again alike is copied, not blended glyph
    // by glyph. They are the same pixels: drawn by the same layout, pen and font engine into
    // an image of the window's own format, at the same whole-pixel place in the cell.
    struct Pixels {
        QSize size;
        QPoint at;  // the text's place in the image
        QRgb pen = 0;
        QRgb under = 0;
        QPainter::RenderHints hints;
        QImage::Format format = QImage::Format_Invalid;
        int drawn = 1;  // times drawn as text
        QImage image;   // made when a cell is drawn alike a third time
    };
    struct TextPixels {
        int inkEnd = 0;  // see InkEnd
        std::vector<Pixels> looks;
    };

    // How far right of its place the text's ink may reach: its glyphs' own bounds (a glyph's
    // ink may pass its advance, and a fallback font's glyphs have bounds of their own), and a
    // pixel more each side of a glyph between pixels.
    static int InkEnd(const QTextLayout& text) {
        qreal right = text.lineAt(0).naturalTextWidth();
        for (const QGlyphRun& run : text.glyphRuns())
            right = std::max(right, run.boundingRect().right());
        return static_cast<int>(std::ceil(right)) + 2;
    }

    // Copies the cell's kept pixels, or keeps them for the next time. False when the cell is to
    // be drawn as text: painted otherwise than onto the window's own image at whole pixels, on
    // a background of no single opaque colour, or not yet drawn alike often enough.
    bool DrawKeptPixels(QPainter* painter, const QStyleOptionViewItem& cell,
                        const QTextLayout& text, QPoint at, const QColor& pen,
                        const QBrush& under) const {
        QPaintEngine* engine = painter->paintEngine();
        const QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
        if (!device || engine->type() != QPaintEngine::Raster ||
            device->devType() != QInternal::Image || device->devicePixelRatio() != 1.0 ||
            under.style() != Qt::SolidPattern || under.color().alpha() != 255 ||
            painter->opacity() != 1.0 ||
            painter->compositionMode() != QPainter::CompositionMode_SourceOver)
            return false;
        const QTransform toDevice = painter->deviceTransform();
        if (toDevice.type() > QTransform::TxTranslate ||
            toDevice.dx() != std::floor(toDevice.dx()) ||
            toDevice.dy() != std::floor(toDevice.dy()))
            return false;
        const QImage::Format format = static_cast<const QImage*>(device)->format();
        if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
            return false;
        auto found = pixels_.find(cell.text);
        if (found == pixels_.end()) {
            // Texts come and go (a value dragged along its slider is a new text at each step).
            constexpr std::size_t kMostTexts = 4096;
            if (pixels_.size() >= kMostTexts) ForgetPixels();
            found = pixels_.emplace(cell.text, TextPixels{InkEnd(text), {}}).first;
        }
        TextPixels& kept = found->second;
        const QPoint inImage = at - cell.rect.topLeft();
        const QSize size(std::min(cell.rect.width(), inImage.x() + kept.inkEnd),
                         cell.rect.height());
        if (size.isEmpty()) return false;
        std::vector<Pixels>& looks = kept.looks;
        auto same = std::find_if(looks.begin(), looks.end(), [&](const Pixels& look) {
            return look.size == size && look.at == inImage && look.pen == pen.rgba() &&
                   look.under == under.color().rgba() && look.hints == painter->renderHints() &&
                   look.format == format;
        });
        if (same == looks.end()) {
            // A text is kept in a few looks (a cell as narrow as its text changes with its
            // column); the oldest gives way.
            constexpr std::size_t kMostLooks = 4;
            if (looks.size() == kMostLooks) {
                keptBytes_ -= looks.front().image.sizeInBytes();
                looks.erase(looks.begin());
            }
            looks.push_back({size, inImage, pen.rgba(), under.color().rgba(),
                             painter->renderHints(), format, 1, QImage()});
            return false;
        }
        // A window shows its list twice as it opens; the pixels are kept from the third time
        // on (a resize, a scroll), so that a start does not hold them for nothing.
        constexpr int kDrawnAsText = 2;
        if (same->image.isNull() && same->drawn < kDrawnAsText) {
            ++same->drawn;
            return false;
        }
        if (same->image.isNull()) {
            constexpr qsizetype kMostBytes = 1 << 20;
            const qsizetype bytes = qsizetype(size.width()) * size.height() * 4;
            if (keptBytes_ + bytes > kMostBytes) {
                // Full: start again with this cell's look, so the cells shown now come back.
                TextPixels again{kept.inkEnd, {*same}};
                ForgetPixels();
                same = pixels_.emplace(cell.text, std::move(again)).first->second.looks.begin();
            }
            QImage image(size, format);
            image.fill(under.color());
            QPainter drawer(&image);
            drawer.setRenderHints(painter->renderHints());
            drawer.setPen(pen);
            text.draw(&drawer, inImage);
            drawer.end();
            same->image = std::move(image);
            keptBytes_ += same->image.sizeInBytes();
        }
        painter->drawImage(cell.rect.topLeft(), same->image);
        return true;
    }

    void ForgetPixels() const {
        pixels_.clear();
        keptBytes_ = 0;
    }

    mutable QFont keptFont_;
    mutable std::unordered_map<QString, std::unique_ptr<QTextLayout>> kept_;
    mutable std::unordered_map<QString, TextPixels> pixels_;
    mutable qsizetype keptBytes_ = 0;
};

// The report view. Tab leaves it for the next control; the arrow keys, Home and End move the
// selection by rows, and with no row selected the first Down or Home selects the first row.
class ListView : public QTableWidget {
public:
    ListView(std::vector<int> widths, bool fitColumns)
        : widths_(std::move(widths)), fitColumns_(fitColumns) {
        setTabKeyNavigation(false);
        setItemDelegate(new RowDelegate(this));
        // The grid is drawn by paintEvent below; the view keeps its room (showGrid).
        setGridStyle(Qt::NoPen);
    }

    // The last column is at least its given width and wide enough for its widest cell; the
    // first column takes the rest of the view. Lists that do not fit keep their given widths.
    void FitColumns() {
        if (!fitColumns_ || columnCount() < 2) return;
        const int last = columnCount() - 1;
        int others = 0;
        for (int i = 1; i < last; ++i) others += columnWidth(i);
        const int lastWidth = std::max(widths_.back(), widestLast_ + (showGrid() ? 1 : 0));
        constexpr int kNarrowestFirst = 40;
        const int firstWidth = std::max(viewport()->width() - others - lastWidth, kNarrowestFirst);
        if (columnWidth(last) == lastWidth && columnWidth(0) == firstWidth) return;
        {
            // Told of a new width, the view would draw itself once more on a later timer, after
            // the frame it is drawn in for a new size: it is brought up to date here instead.
            const QSignalBlocker quiet(horizontalHeader());
            setColumnWidth(last, lastWidth);
            setColumnWidth(0, firstWidth);
        }
        updateGeometries();
        viewport()->update();
    }

    // The widest last cell is kept up to date as rows come and cells change; every row counts,
    // also those scrolled out of sight (unlike sizeHintForColumn).
    void RowAdded(int row) {
        widestLast_ = std::max(widestLast_, LastCellWidth(row));
        FitColumns();
    }
    void CellChanged() {
        widestLast_ = 0;
        for (int row = 0; row < rowCount(); ++row)
            widestLast_ = std::max(widestLast_, LastCellWidth(row));
        FitColumns();
    }

protected:
protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Nothing selected yet: the first step chooses the first row (the last for End),
        // whatever cell the view calls current.
        const int key = event->key();
        const bool step = key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_Home ||
                          key == Qt::Key_End || key == Qt::Key_PageDown || key == Qt::Key_PageUp;
        if (step && rowCount() > 0 && selectionModel()->selectedRows().isEmpty()) {
            const int row = key == Qt::Key_End ? rowCount() - 1 : 0;
            setCurrentCell(row, 0);
            selectRow(row);
            return;
        }
        QTableWidget::keyPressEvent(event);
    }
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
        const QModelIndex current = currentIndex();
        if (rowCount() == 0 || !current.isValid())
            return QTableWidget::moveCursor(action, modifiers);
        switch (action) {
            case MoveHome: return model()->index(0, current.column());
            case MoveEnd: return model()->index(rowCount() - 1, current.column());
            case MoveLeft:
            case MoveRight: return current;  // whole rows: there is no cell to move to
            default: return QTableWidget::moveCursor(action, modifiers);
        }
    }
    bool viewportEvent(QEvent* event) override {
        const bool handled = QTableWidget::viewportEvent(event);
        if (event->type() == QEvent::Resize) FitColumns();
        return handled;
    }
    // The view draws its grid line by line, a pixel at a time, and a window being resized draws
    // the whole list at every step. With its own grid pen off, the same lines are filled here as
    // rectangles one pixel thick: where and in the colour the view draws them, after the cells.
    void paintEvent(QPaintEvent* event) override {
        QTableWidget::paintEvent(event);
        if (!showGrid() || gridStyle() != Qt::NoPen || !isLeftToRight()) return;
        const QHeaderView* across = horizontalHeader();
        const QHeaderView* down = verticalHeader();
        if (across->count() == 0 || down->count() == 0) return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const QColor colour = QColor::fromRgba(
            static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
        const bool leftTopLines =
            style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this);
        const int lastX = across->length() - across->offset() - 1;
        const int lastY = down->length() - down->offset() - 1;
        QPainter painter(viewport());
        for (QRect dirty : event->region()) {
            dirty.setBottom(std::min(dirty.bottom(), lastY));
            dirty.setRight(std::min(dirty.right(), lastX));
            if (!dirty.isValid()) continue;
            int left = across->visualIndexAt(dirty.left());
            int right = across->visualIndexAt(dirty.right());
            if (left == -1) left = 0;
            if (right == -1) right = across->count() - 1;
            int bottom = down->visualIndexAt(dirty.bottom());
            if (bottom == -1) bottom = down->count() - 1;
            const int top = down->visualIndexAt(dirty.top());
            if (top == -1 || top > bottom) continue;
            while (down->isSectionHidden(down->logicalIndex(bottom))) --bottom;
            for (int visual = top; visual <= bottom; ++visual) {
                const int row = down->logicalIndex(visual);
                if (down->isSectionHidden(row)) continue;
                const int y = rowViewportPosition(row) + rowHeight(row) - 1;
                painter.fillRect(QRect(dirty.left(), y, dirty.width(), 1), colour);
            }
            for (int visual = left; visual <= right; ++visual) {
                const int column = across->logicalIndex(visual);
                if (across->isSectionHidden(column)) continue;
                const int x = columnViewportPosition(column) + columnWidth(column) - 1;
                painter.fillRect(QRect(x, dirty.top(), 1, dirty.height()), colour);
            }
            if (leftTopLines && across->isHidden()) {
                const int row = down->logicalIndex(top);
                if (!down->isSectionHidden(row) && rowViewportPosition(row) == dirty.top())
                    painter.fillRect(QRect(dirty.left(), dirty.top(), dirty.width(), 1), colour);
            }
            if (leftTopLines && down->isHidden()) {
                const int column = across->logicalIndex(left);
                if (!across->isSectionHidden(column) &&
                    columnViewportPosition(column) == dirty.left())
                    painter.fillRect(QRect(dirty.left(), dirty.top(), 1, dirty.height()), colour);
            }
        }
    }

private:
    int LastCellWidth(int row) const {
        if (!fitColumns_) return 0;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        return itemDelegate()->sizeHint(option, model()->index(row, columnCount() - 1)).width();
    }

    std::vector<int> widths_;
    bool fitColumns_;
    int widestLast_ = 0;
};

// Wrapped text that keeps its heights for the last few widths: whenever the scroll area is
// resized it asks for the text's height several times (for its width with and without the
// scroll bar, to size the text and again as the text is resized), and laying out a paragraph
// is most of each.
class WrappedText : public QLabel {
public:
    using QLabel::QLabel;

    int heightForWidth(int width) const override {
        const auto laidOut = std::tuple(text(), font(), contentsMargins(), margin(), indent(),
                                        alignment(), wordWrap(), layoutDirection(), style());
        if (laidOut != keptFor_) {
            kept_.clear();
            keptFor_ = laidOut;
        }
        for (const auto& [keptWidth, height] : kept_) {
            if (keptWidth == width) return height;
        }
        constexpr std::size_t kMostKept = 4;
        if (kept_.size() == kMostKept) kept_.pop_front();
        kept_.emplace_back(width, QLabel::heightForWidth(width));
        return kept_.back().second;
    }

private:
    mutable std::tuple<QString, QFont, QMargins, int, int, Qt::Alignment, bool, Qt::LayoutDirection,
                       const QStyle*>
        keptFor_;
    mutable std::deque<std::pair<int, int>> kept_;
};

// Text that scrolls when it does not fit its box, instead of being cut mid-line.
class ScrollingText : public QScrollArea {
public:
    explicit ScrollingText(const QString& text) : label_(new WrappedText(text)) {
        label_->setTextFormat(Qt::PlainText);
        label_->setWordWrap(true);
        label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setWidget(label_);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setBackgroundRole(QPalette::Window);
        viewport()->setAutoFillBackground(false);
        label_->setAutoFillBackground(false);
    }
    QLabel* Label() const { return label_; }

private:
    QLabel* label_;
};

}  // namespace

struct Toolkit::State : public QObject {
    std::unordered_map<int, QPointer<QWidget>> widgets;
    std::unordered_set<int> trackedWindows;
    std::deque<Event> queue;
    // One loop and one timer for every wait, made once.
    QEventLoop waitLoop;
    QTimer waitTimer;
    bool waiting = false;      // waitLoop runs
    bool inWaitEvent = false;  // WaitEvent handles the window system's events
    std::optional<Font> defaultFont;
    std::optional<Point> mouseOverride;
    // Where the mouse last was over each tracked window, from its own events (asking the
    // display server on every pass would cost a round trip each time), and its watched area.
    struct MouseOver {
        std::optional<QPoint> at;   // none: the mouse is not over the window
        std::optional<QRect> area;  // see WatchMouseArea
        bool InArea() const { return at && area && area->contains(*at); }
    };
    std::unordered_map<int, MouseOver> mouseOver;
    // The window system's window whose moves were last followed, its tracked window and that
    // window's entry: a move is then matched without looking anything up.
    QPointer<QWindow> followedHandle;
    int followedWindow = 0;
    MouseOver* followed = nullptr;
    std::unordered_map<int, std::function<void()>> resizeHandlers;
    std::unordered_map<int, qint64> backingRoom;  // see MakeBackingRoom
    int nextId = 1;

    State() {
        waitTimer.setSingleShot(true);
        QObject::connect(&waitTimer, &QTimer::timeout, &waitLoop, &QEventLoop::quit);
        qApp->installEventFilter(this);
    }
    ~State() override { qApp->removeEventFilter(this); }

    void Push(const Event& event) {
        // Wake-ups and file changes carry nothing; one waiting in the queue is enough.
        const bool plain = event.kind == EventKind::Other || event.kind == EventKind::FilesChanged;
        if (plain && !queue.empty() && queue.back() == event) return;
        queue.push_back(event);
        if (waiting) waitLoop.quit();
    }

    int WindowIdOf(const QWidget* widget) const {
        const QWidget* top = widget ? widget->window() : nullptr;
        for (int id : trackedWindows) {
            auto it = widgets.find(id);
            if (it != widgets.end() && it->second == top) return id;
        }
        return 0;
    }

    // Size changes of any window wake the program's loop so that layout follows without
    // polling, and so does the mouse going into or out of a tracked window's watched area.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseMove:
            case QEvent::Enter:
            case QEvent::Leave:
                if (watched->isWindowType()) FollowMouse(static_cast<QWindow*>(watched), event);
                break;
            case QEvent::Resize:
            case QEvent::WindowStateChange:
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    if (int window = WindowIdOf(widget)) {
                        if (event->type() == QEvent::Resize && widget == widget->window()) {
                            MakeBackingRoom(window, widget);
                            Resized(window);
                        }
                        Push({EventKind::Other, window, 0, EventType::None});
                    }
                }
                break;
            default: break;
        }
        return false;
    }

    // The mouse is followed on the window system's window, which sees every move, entering and
    // leaving first and in the window's own coordinates: by the time Qt hands a move on to a
    // control, handing a hover's leaving to the control left may have changed the move's scene
    // position. No control tracks the mouse: with tracking, the controls under the pointer
    // would handle every move (a frame measures its title at each one, a list redraws the rows
    // the pointer crosses) for nothing that shows.
    void FollowMouse(QWindow* handle, QEvent* event) {
        if (handle != followedHandle || !followed) {
            StopFollowing();
            for (int id : trackedWindows) {
                if (QWidget* top = Widget(id); top && top->windowHandle() == handle) {
                    followedHandle = handle;
                    followedWindow = id;
                    followed = &mouseOver[id];  // stays valid until the window's entry goes
                }
            }
            if (!followed) return;
        }
        MouseOver& over = *followed;
        const bool wasInArea = over.InArea();
        if (event->type() == QEvent::Leave)
            over.at.reset();
        else if (event->isSinglePointEvent())
            over.at = static_cast<const QSinglePointEvent*>(event)->position().toPoint();
        if (over.InArea() != wasInArea)
            Push({EventKind::Other, followedWindow, 0, EventType::None});
    }

    void StopFollowing() {
        followedHandle = nullptr;
        followedWindow = 0;
        followed = nullptr;
    }

    // Qt's X11 backing store draws into a shared-memory image, and makes a new one of the
    // window's size whenever the window outgrows the one it has; the kernel then clears each
    // page of it as it is first drawn. A window made larger step by step would pay for a new
    // image at every step. Outgrown, the store is first given twice the area, as a vector
    // grows; Qt then fits it to the window inside that image, which it keeps for as long as
    // the window needs more than half of it (and then makes one of the window's size).
    void MakeBackingRoom(int window, QWidget* top) {
        QBackingStore* store = top->backingStore();
        if (!store || QGuiApplication::platformName() != QLatin1String("xcb")) return;
        const QSize size = top->size() * top->devicePixelRatio();
        const qint64 needed = qint64(size.width()) * size.height();
        qint64& room = backingRoom[window];
        if (needed <= room) {
            if (room / 2 >= needed) room = needed;
            return;
        }
        // 1.41 x 1.41: just under twice the area, so that the image is kept at the size asked.
        const QSize roomy(size.width() * 141 / 100, size.height() * 141 / 100);
        store->resize(roomy / top->devicePixelRatio());
        room = qint64(roomy.width()) * roomy.height();
    }

    void Resized(int window) {
        auto handler = resizeHandlers.find(window);
        if (inWaitEvent && handler != resizeHandlers.end()) handler->second();
    }

    QWidget* Widget(int id) const {
        auto it = widgets.find(id);
        return it == widgets.end() ? nullptr : it->second.data();
    }

    template <typename T>
    T* As(int id) const {
        return qobject_cast<T*>(Widget(id));
    }

    int Register(QWidget* widget) {
        int id = nextId++;
        widgets[id] = widget;
        return id;
    }

    void GiveDefaultFont(QWidget* control) const {
        if (defaultFont) control->setFont(ToQFont(*defaultFont));
    }

    // Places a new control in its parent window or container, with the default font.
    int Adopt(QWidget* control, int parent, Rect box) {
        QWidget* parentWidget = Widget(parent);
        control->setParent(parentWidget);
        control->setGeometry(ToQRect(box));
        GiveDefaultFont(control);
        control->show();
        return Register(control);
    }

    int OriginOf(const QObject* control) const {
        for (const auto& [id, widget] : widgets) {
            if (widget == control) return id;
        }
        return 0;
    }

    void Report(QWidget* control, EventType type) {
        int id = OriginOf(control);
        if (id != 0) {
            Push({EventKind::Control, WindowIdOfAny(control), id, type});
        }
    }

    int WindowIdOfAny(const QWidget* widget) const {
        return OriginOf(widget ? widget->window() : nullptr);
    }
};

Toolkit::Toolkit() : state_(std::make_unique<State>()) {}

Toolkit::~Toolkit() {
    for (auto& [id, widget] : state_->widgets) {
        if (widget && widget->isWindow()) delete widget.data();
    }
}

int Toolkit::OpenWindow(const WindowOptions& options) {
    QWidget* owner = state_->Widget(options.owner);
    auto* window = new TopWindow;
    window->setParent(owner);  // an owned window goes with its owner
    // An owned window is a non-modal dialog: that is what makes it transient for its owner
    // (WM_TRANSIENT_FOR on X11, an owned window on Windows), so it stays above it.
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (options.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
    if (options.resizable) flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    window->setWindowTitle(FromCp1252(options.title));
    window->resize(options.clientWidth, options.clientHeight);
    if (!options.resizable) window->setFixedSize(options.clientWidth, options.clientHeight);
    if (owner) {
        CentreClientOver(window, owner);
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->availableGeometry();
        window->move(area.center() - window->rect().center());
    }
    int id = state_->Register(window);
    if (options.trackMouse) state_->trackedWindows.insert(id);
    window->onClose = [this, id] { state_->Push({EventKind::Close, id, 0, EventType::None}); };
    window->show();
    return id;
}

void Toolkit::CloseWindow(int window) {
    QWidget* widget = state_->Widget(window);
    state_->trackedWindows.erase(window);
    if (state_->followedWindow == window) state_->StopFollowing();
    state_->mouseOver.erase(window);
    state_->backingRoom.erase(window);
    if (!widget) return;
    delete widget;  // its controls go with it; their QPointers turn null
    for (auto it = state_->widgets.begin(); it != state_->widgets.end();) {
        it = it->second.isNull() ? state_->widgets.erase(it) : std::next(it);
    }
}

bool Toolkit::Exists(int id) const { return state_->Widget(id) != nullptr; }

void Toolkit::SetMinimumClientSize(int window, int width, int height) {
    if (QWidget* widget = state_->Widget(window)) widget->setMinimumSize(width, height);
}

Size Toolkit::ClientSize(int window) const {
    QWidget* widget = state_->Widget(window);
    return widget ? Size{widget->width(), widget->height()} : Size{};
}

void Toolkit::ResizeClient(int window, int width, int height) {
    if (QWidget* widget = state_->Widget(window)) widget->resize(width, height);
}

void Toolkit::CentreOver(int window, int over) {
    QWidget* widget = state_->Widget(window);
    QWidget* anchor = state_->Widget(over);
    if (widget && anchor) CentreClientOver(widget, anchor);
}

void Toolkit::SetDefaultFont(std::optional<Font> font) { state_->defaultFont = std::move(font); }

int Toolkit::CreateButton(int parent, Rect box, std::string_view caption, bool toggle) {
    QPushButton* button =
        toggle ? new ToggleButton(Caption(caption)) : new QPushButton(Caption(caption));
    button->setCheckable(toggle);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, state_.get(),
                     [this, button] { state_->Report(button, EventType::LeftClick); });
    return state_->Adopt(button, parent, box);
}

int Toolkit::CreateCheckBox(int parent, Rect box, std::string_view caption) {
    auto* checkBox = new QCheckBox(Caption(caption));
    QObject::connect(checkBox, &QCheckBox::clicked, state_.get(),
                     [this, checkBox] { state_->Report(checkBox, EventType::LeftClick); });
    return state_->Adopt(checkBox, parent, box);
}

int Toolkit::CreateLabel(int parent, Rect box, std::string_view text, bool alignRight,
                         std::optional<Rgb> background) {
    auto* label = new QLabel(FromCp1252(text));
    label->setTextFormat(Qt::PlainText);  // a text that starts like a tag is still just text
    label->setWordWrap(true);
    label->setAlignment((alignRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
    int id = state_->Adopt(label, parent, box);
    if (background) SetBackground(id, *background);
    return id;
}

int Toolkit::CreateFrame(int parent, Rect box, std::string_view caption) {
    auto* frame = new Frame(Caption(caption));
    int id = state_->Adopt(frame, parent, box);
    frame->lower();  // a frame surrounds controls; it never covers them
    return id;
}

int Toolkit::CreateContainer(int parent, Rect box, std::optional<Rgb> background, bool border) {
    auto* container = new QFrame;
    container->setFrameShape(border ? QFrame::Box : QFrame::NoFrame);
    int id = state_->Adopt(container, parent, box);
    if (background) SetBackground(id, *background);
    return id;
}

int Toolkit::CreateList(int parent, Rect box,
                        const std::vector<std::pair<std::string, int>>& columns, bool fitColumns) {
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const auto& column : columns) widths.push_back(column.second);
    auto* list = new ListView(widths, fitColumns);
    // The rows are as high as the application's font asks, set while the list has that font:
    // the list's own would also raise the least height a row may have.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    // The header measures each column as it comes, in the bold of its font: given the list's
    // font first, so that the application's font is not loaded in bold for nothing.
    state_->GiveDefaultFont(list);
    list->setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (const auto& column : columns) titles << FromCp1252(column.first);
    list->setHorizontalHeaderLabels(titles);
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        list->setColumnWidth(i, columns[i].second);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setSectionsClickable(false);
    list->verticalHeader()->hide();
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    // The list's colours are the palette's (a dark theme gives a dark list with light text);
    // the selection stays visible while the list has no focus.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    list->setPalette(palette);
    QObject::connect(list, &QTableWidget::itemSelectionChanged, state_.get(),
                     [this, list] { state_->Report(list, EventType::Change); });
    // A click on the row already selected changes nothing, yet the user has chosen it again.
    QObject::connect(list, &QTableWidget::clicked, state_.get(),
                     [this, list] { state_->Report(list, EventType::LeftClick); });
    return state_->Adopt(list, parent, box);
}

int Toolkit::CreateSlider(int parent, Rect box, int minimum, int maximum, bool tickMarks) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(tickMarks ? QSlider::TicksBelow : QSlider::NoTicks);
    slider->setTickInterval(1);
    QObject::connect(slider, &QSlider::valueChanged, state_.get(),
                     [this, slider] { state_->Report(slider, EventType::Change); });
    return state_->Adopt(slider, parent, box);
}

int Toolkit::CreateTextField(int parent, Rect box, std::string_view text, bool reportFocus) {
    auto* field = new TextField(FromCp1252(text));
    QObject::connect(field, &QLineEdit::textEdited, state_.get(),
                     [this, field] { state_->Report(field, EventType::Change); });
    if (reportFocus)
        field->onUserFocus = [this, field] { state_->Report(field, EventType::Focus); };
    return state_->Adopt(field, parent, box);
}

int Toolkit::CreateComboBox(int parent, Rect box, const std::vector<std::string>& items,
                            bool editable) {
    auto* combo = new QComboBox;
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& item : items) combo->addItem(FromCp1252(item));
    combo->setCurrentIndex(-1);
    if (editable) {
        QObject::connect(combo, &QComboBox::editTextChanged, state_.get(),
                         [this, combo] { state_->Report(combo, EventType::Change); });
    } else {
        QObject::connect(combo, &QComboBox::currentIndexChanged, state_.get(),
                         [this, combo] { state_->Report(combo, EventType::Change); });
    }
    return state_->Adopt(combo, parent, box);
}

int Toolkit::CreatePictureView(int parent, Rect box, bool keyboardButton) {
    auto* view = new PictureLabel;
    if (keyboardButton) view->MakeKeyboardButton();
    view->setScaledContents(false);
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    view->onClick = [this, view](EventType type) { state_->Report(view, type); };
    return state_->Adopt(view, parent, box);
}

int Toolkit::CreateScrollingText(int parent, Rect box, std::string_view text) {
    return state_->Adopt(new ScrollingText(FromCp1252(text)), parent, box);
}

bool Toolkit::CanScroll(int control) const {
    auto* area = state_->As<QAbstractScrollArea>(control);
    return area && area->verticalScrollBar()->maximum() > 0;
}

void Toolkit::SetTabOrder(const std::vector<int>& controls) {
    QWidget* previous = nullptr;
    for (int control : controls) {
        QWidget* widget = state_->Widget(control);
        if (!widget) continue;
        if (previous) QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

std::vector<int> Toolkit::TabOrder(int window) const {
    std::vector<int> order;
    QWidget* top = state_->Widget(window);
    if (!top) return order;
    // The focus chain from the window round to it again, keeping the controls Tab can reach.
    for (QWidget* w = top->nextInFocusChain(); w && w != top; w = w->nextInFocusChain()) {
        if (w->window() != top || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() ||
            !w->isVisibleTo(top))
            continue;
        if (int id = state_->OriginOf(w)) order.push_back(id);
    }
    return order;
}

Colours Toolkit::ShownColours(int control) const {
    QWidget* widget = state_->Widget(control);
    if (!widget) return {};
    QPalette::ColorRole back = widget->backgroundRole();
    QPalette::ColorRole text = widget->foregroundRole();
    if (qobject_cast<QAbstractScrollArea*>(widget) && !dynamic_cast<ScrollingText*>(widget)) {
        back = QPalette::Base;
        text = QPalette::Text;
    }
    if (qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QCheckBox*>(widget)) {
        back = QPalette::Button;
        text = QPalette::ButtonText;
    }
    const QColor b = widget->palette().color(QPalette::Active, back);
    const QColor t = widget->palette().color(QPalette::Active, text);
    return {{b.red(), b.green(), b.blue()}, {t.red(), t.green(), t.blue()}};
}

Rgb Toolkit::ListCellTextColour(int list, int row, int column) const {
    auto* table = state_->As<QTableWidget>(list);
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    if (!item) return {};
    const QBrush brush = item->foreground();
    const QColor c =
        brush.style() == Qt::NoBrush ? table->palette().color(QPalette::Text) : brush.color();
    return {c.red(), c.green(), c.blue()};
}

double Toolkit::PixelRatio(int window) const {
    QWidget* widget = state_->Widget(window);
    return widget ? widget->devicePixelRatioF() : 1.0;
}

void Toolkit::Destroy(int control) {
    auto it = state_->widgets.find(control);
    if (it == state_->widgets.end()) return;
    delete it->second.data();
    state_->widgets.erase(it);
}

void Toolkit::Move(int control, Rect box) {
    if (QWidget* widget = state_->Widget(control)) widget->setGeometry(ToQRect(box));
}

Rect Toolkit::Geometry(int control) const {
    QWidget* widget = state_->Widget(control);
    if (!widget) return {};
    QRect r = widget->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void Toolkit::SetText(int control, std::string_view text) {
    QWidget* widget = state_->Widget(control);
    const QSignalBlocker blocker(widget);
    const QString value = Decode(widget, text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(QString(value).replace(u'&', QStringLiteral("&&")));
    else if (auto* text = dynamic_cast<ScrollingText*>(widget))
        text->Label()->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(value);
    else if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setText(value);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(value);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(QString(value).replace(u'&', QStringLiteral("&&")));
    else if (widget && widget->isWindow())
        widget->setWindowTitle(value);
}

std::string Toolkit::Text(int control) const {
    QWidget* widget = state_->Widget(control);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromCaption(button->text());
    if (auto* text = dynamic_cast<ScrollingText*>(widget))
        return Encode(widget, text->Label()->text());
    if (auto* label = qobject_cast<QLabel*>(widget)) return Encode(widget, label->text());
    if (auto* field = qobject_cast<QLineEdit*>(widget)) return Encode(widget, field->text());
    if (auto* combo = qobject_cast<QComboBox*>(widget)) return Encode(widget, combo->currentText());
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) return FromCaption(frame->title());
    if (widget && widget->isWindow()) return Encode(widget, widget->windowTitle());
    return {};
}

void Toolkit::ShowFileNames(int control) {
    QWidget* widget = state_->Widget(control);
    if (!widget || UsesLocal8Bit(widget)) return;
    // What the control holds was decoded as Windows-1252, which keeps every byte: take the bytes
    // back and read them in the system's encoding.
    auto reread = [](const QString& shown) {
        const std::string bytes = ToCp1252(shown);
        return QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    const QSignalBlocker blocker(widget);
    if (auto* field = qobject_cast<QLineEdit*>(widget)) field->setText(reread(field->text()));
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(reread(label->text()));
    if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int row = 0; row < table->rowCount(); ++row) {
            for (int column = 0; column < table->columnCount(); ++column) {
                if (QTableWidgetItem* item = table->item(row, column))
                    item->setText(reread(item->text()));
            }
        }
    }
    widget->setProperty(kLocal8BitProperty, true);
}

void Toolkit::SetEnabled(int control, bool enabled) {
    if (QWidget* widget = state_->Widget(control)) widget->setEnabled(enabled);
}

bool Toolkit::IsEnabled(int control) const {
    QWidget* widget = state_->Widget(control);
    return widget && widget->isEnabled();
}

void Toolkit::SetVisible(int control, bool visible) {
    if (QWidget* widget = state_->Widget(control)) widget->setVisible(visible);
}

bool Toolkit::IsVisible(int control) const {
    QWidget* widget = state_->Widget(control);
    return widget && !widget->isHidden();
}

void Toolkit::SetFont(int control, const Font& font) {
    if (QWidget* widget = state_->Widget(control)) widget->setFont(ToQFont(font));
}

Font Toolkit::FontOf(int control) const {
    QWidget* widget = state_->Widget(control);
    if (!widget) return {};
    QFont font = widget->font();
    return {ToCp1252(font.family()), font.pointSize()};
}

void Toolkit::SetChecked(int control, bool checked) {
    if (auto* button = state_->As<QAbstractButton>(control)) {
        const QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
}

bool Toolkit::IsChecked(int control) const {
    auto* button = state_->As<QAbstractButton>(control);
    return button && button->isChecked();
}

void Toolkit::SetFocus(int control) {
    if (QWidget* widget = state_->Widget(control)) widget->setFocus(Qt::OtherFocusReason);
}

bool Toolkit::HasFocus(int control) const {
    QWidget* widget = state_->Widget(control);
    return widget && QApplication::focusWidget() == widget;
}

void Toolkit::SetTooltip(int control, std::string_view text) {
    if (QWidget* widget = state_->Widget(control)) widget->setToolTip(FromCp1252(text));
}

std::string Toolkit::Tooltip(int control) const {
    QWidget* widget = state_->Widget(control);
    return widget ? ToCp1252(widget->toolTip()) : std::string();
}

void Toolkit::SetBackground(int control, Rgb colour) {
    QWidget* widget = state_->Widget(control);
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(widget->backgroundRole(), ToQColor(colour));
    palette.setColor(widget->foregroundRole(), TextColourOn(ToQColor(colour)));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

std::optional<Rgb> Toolkit::Background(int control) const {
    QWidget* widget = state_->Widget(control);
    if (!widget || !widget->autoFillBackground()) return std::nullopt;
    const QColor c = widget->palette().color(widget->backgroundRole());
    return Rgb{c.red(), c.green(), c.blue()};
}

void Toolkit::SetSliderPosition(int slider, int position) {
    if (auto* widget = state_->As<QSlider>(slider)) {
        const QSignalBlocker blocker(widget);
        widget->setValue(position);
    }
}

int Toolkit::SliderPosition(int slider) const {
    auto* widget = state_->As<QSlider>(slider);
    return widget ? widget->value() : 0;
}

std::pair<int, int> Toolkit::SliderRange(int slider) const {
    auto* widget = state_->As<QSlider>(slider);
    return widget ? std::pair{widget->minimum(), widget->maximum()} : std::pair{0, 0};
}

bool Toolkit::SliderHasTickMarks(int slider) const {
    auto* widget = state_->As<QSlider>(slider);
    return widget && widget->tickPosition() != QSlider::NoTicks;
}

std::vector<std::string> Toolkit::ComboItems(int combo) const {
    std::vector<std::string> items;
    if (auto* widget = state_->As<QComboBox>(combo)) {
        for (int i = 0; i < widget->count(); ++i) items.push_back(ToCp1252(widget->itemText(i)));
    }
    return items;
}

void Toolkit::SetPicture(int view, const Picture& picture) {
    auto* label = dynamic_cast<PictureLabel*>(state_->Widget(view));
    if (!label) return;
    label->picture = picture;
    label->setPixmap(picture.IsNull() ? QPixmap() : QPixmap::fromImage(*picture.Image()));
}

Picture Toolkit::PictureOf(int view) const {
    auto* label = dynamic_cast<PictureLabel*>(state_->Widget(view));
    return label ? label->picture : Picture();
}

void Toolkit::ListClear(int list) {
    if (auto* table = state_->As<QTableWidget>(list)) {
        const QSignalBlocker blocker(table);
        table->clearSelection();
        table->setRowCount(0);
        if (auto* view = dynamic_cast<ListView*>(table)) view->CellChanged();
    }
}

void Toolkit::ListAddRow(int list, const std::vector<std::string>& cells) {
    auto* table = state_->As<QTableWidget>(list);
    if (!table) return;
    const QSignalBlocker blocker(table);
    int row = table->rowCount();
    table->insertRow(row);
    for (int column = 0; column < table->columnCount(); ++column) {
        auto* item =
            new QTableWidgetItem(column < static_cast<int>(cells.size())
                                     ? Decode(table, cells[static_cast<std::size_t>(column)])
                                     : QString());
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        table->setItem(row, column, item);
    }
    if (auto* view = dynamic_cast<ListView*>(table)) view->RowAdded(row);
}

int Toolkit::ListRowCount(int list) const {
    auto* table = state_->As<QTableWidget>(list);
    return table ? table->rowCount() : 0;
}

std::string Toolkit::ListCell(int list, int row, int column) const {
    auto* table = state_->As<QTableWidget>(list);
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    return item ? Encode(table, item->text()) : std::string();
}

void Toolkit::ListSetCell(int list, int row, int column, std::string_view text) {
    auto* table = state_->As<QTableWidget>(list);
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    if (!item) return;
    const QSignalBlocker blocker(table);
    item->setText(Decode(table, text));
    if (auto* view = dynamic_cast<ListView*>(table)) view->CellChanged();
}

void Toolkit::ListSetCellBackground(int list, int row, int column, std::optional<Rgb> colour) {
    auto* table = state_->As<QTableWidget>(list);
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    if (!item) return;
    const QSignalBlocker blocker(table);
    item->setBackground(colour ? QBrush(ToQColor(*colour)) : QBrush());
    item->setForeground(colour ? QBrush(TextColourOn(ToQColor(*colour))) : QBrush());
}

std::optional<Rgb> Toolkit::ListCellBackground(int list, int row, int column) const {
    auto* table = state_->As<QTableWidget>(list);
    QTableWidgetItem* item = table ? table->item(row, column) : nullptr;
    if (!item || item->background().style() == Qt::NoBrush) return std::nullopt;
    QColor c = item->background().color();
    return Rgb{c.red(), c.green(), c.blue()};
}

int Toolkit::ListSelectedRow(int list) const {
    auto* table = state_->As<QTableWidget>(list);
    if (!table) return -1;
    const auto rows = table->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Toolkit::ListSelectRow(int list, int row) {
    auto* table = state_->As<QTableWidget>(list);
    if (!table) return;
    const QSignalBlocker blocker(table);
    if (row < 0)
        table->clearSelection();
    else
        table->selectRow(row);
}

std::vector<int> Toolkit::ListColumnWidths(int list) const {
    std::vector<int> widths;
    if (auto* table = state_->As<QTableWidget>(list)) {
        for (int i = 0; i < table->columnCount(); ++i) widths.push_back(table->columnWidth(i));
    }
    return widths;
}

Event Toolkit::WaitEvent(int timeoutMs) {
    // Sizes that arrive here, in the first look at the window system's events as well as in
    // the wait, are laid out before they are drawn (OnResizeWhileWaiting).
    state_->inWaitEvent = true;
    if (state_->queue.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents);
    if (state_->queue.empty() && timeoutMs != 0) {
        if (timeoutMs > 0) state_->waitTimer.start(timeoutMs);
        state_->waiting = true;
        state_->waitLoop.exec();
        state_->waiting = false;
        state_->waitTimer.stop();
    }
    state_->inWaitEvent = false;
    if (state_->queue.empty()) return {};
    Event event = state_->queue.front();
    state_->queue.pop_front();
    return event;
}

void Toolkit::PostEvent(const Event& event) { state_->Push(event); }

void Toolkit::PostEventFromAnyThread(const Event& event) {
    State* state = state_.get();
    QMetaObject::invokeMethod(
        state, [state, event] { state->Push(event); }, Qt::QueuedConnection);
}

std::size_t Toolkit::PendingEvents() const { return state_->queue.size(); }

void Toolkit::OnResizeWhileWaiting(int window, std::function<void()> handler) {
    state_->resizeHandlers[window] = std::move(handler);
}

Point Toolkit::MousePosition(int window) const {
    if (state_->mouseOverride) return *state_->mouseOverride;
    QWidget* widget = state_->Widget(window);
    if (!widget) return {-1, -1};
    auto over = state_->mouseOver.find(window);
    if (over == state_->mouseOver.end() || !over->second.at) return {-1, -1};
    const QPoint local = *over->second.at;
    if (!widget->rect().contains(local)) return {-1, -1};
    return {local.x(), local.y()};
}

void Toolkit::WatchMouseArea(int window, Rect area) {
    state_->mouseOver[window].area = ToQRect(area);
}

void Toolkit::OverrideMousePosition(std::optional<Point> position) {
    state_->mouseOverride = position;
}

Size Toolkit::DesktopSize() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? Size{screen->size().width(), screen->size().height()} : Size{};
}

bool Toolkit::SaveScreenshot(int window, const std::filesystem::path& pngPath) const {
    QWidget* widget = state_->Widget(window);
    return widget && widget->grab().save(QString::fromStdString(pngPath.string()), "PNG");
}

}  // namespace quorvane::platform
