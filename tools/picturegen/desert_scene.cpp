// Puts the desert scene together: land, pond, shadows, then the objects from
// far to near.

#include "desert_scene.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#include "image_effects.h"
#include "scene_parts.h"

namespace picturegen {

// Focal length in pixels: half the width divided by tan(fov/2). The factor pi/360 halves the angle
// and converts it to radians. For example, fov 90 gives tan 45° = 1, so the focal length equals
// kWidth / 2.
double Camera::Focal() const { return (kWidth / 2.0) / std::tan(fovDegrees * scene::kPi / 360.0); }

// Pinhole projection. x is offset from the image centre by f·x/z. Screen y is measured down from
// horizonY by how far the point lies below the eye, so a point at eye height lands on the horizon
// row. z must be positive.
QPointF Camera::Project(double x, double y, double z) const {
    const double f = Focal();
    return {kWidth / 2.0 + f * x / z, horizonY + f * (eyeHeight - y) / z};
}

namespace {

using namespace scene;

const QColor kShadowTint(46, 28, 40);

// Shadows are drawn into a mask at 1/pixel resolution and enlarged back with nearest-neighbour, so
// each mask pixel becomes a pixel-by-pixel block. The mask is optionally blurred and then cuts a
// flat tint, which is laid over the image at half opacity.
void DrawShadows(QImage& image, const SceneOptions& o) {
    // A zero or negative shadowPixel is treated as 1, full resolution.
    const int pixel = std::max(1, o.shadowPixel);
    QImage mask(kWidth / pixel, kHeight / pixel, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter p(&mask);
        // Antialiasing applies only at full resolution; coarser masks keep hard block edges.
        p.setRenderHint(QPainter::Antialiasing, o.antialias && pixel == 1);
        // Scaling the painter down lets DrawShadowShapes draw in full-size image coordinates.
        p.scale(1.0 / pixel, 1.0 / pixel);
        DrawShadowShapes(p, o);
    }
    if (pixel > 1) {
        mask = mask.scaled(kWidth, kHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    if (o.shadowSoftness > 0) {
        mask = Blurred(mask, o.shadowSoftness);
    }
    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(kShadowTint);
    {
        QPainter p(&tinted);
        // DestinationIn keeps the tint only where the mask has alpha, weighted by that alpha. The
        // shadow shape and its soft edge therefore carry over into the tint colour.
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    QPainter p(&image);
    p.setOpacity(0.5);
    p.drawImage(0, 0, tinted);
}

// Draws only the items with minZ < z <= maxZ, in list order. RenderScene calls this twice, split
// at nearSplit, so that a filter can run between the far and near items.
void DrawDrawables(QImage& image, const std::vector<Drawable>& list, double minZ, double maxZ,
                   bool antialias) {
    QPainter p(&image);
    for (const Drawable& d : list) {
        if (d.z > minZ && d.z <= maxZ) {
            p.setRenderHint(QPainter::Antialiasing, antialias);
            d.draw(p);
        }
    }
}

QImage NewCanvas() {
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(kSkyHorizon);
    return image;
}

void DrawSkyAndLand(QImage& image, const SceneOptions& o) {
    QPainter p(&image);
    scene::DrawSkyAndLand(p, o);
}

// What the pond mirrors: the world seen from below the water line, flipped.
QImage ReflectionOf(const SceneOptions& o) {
    // Negating the eye height puts the camera as far below the ground as it was above, which is
    // the view a flat mirror at ground level shows. The result is then flipped about the horizon
    // row.
    SceneOptions below = o;
    below.camera.eyeHeight = -o.camera.eyeHeight;
    QImage image = NewCanvas();
    DrawSkyAndLand(image, below);
    // Every item is drawn regardless of depth. The false argument to CollectDrawables is the other
    // difference from the main pass.
    DrawDrawables(image, CollectDrawables(below, false), 0.0, 1e9, o.antialias);
    return MirroredAbout(image, int(std::lround(o.camera.horizonY)));
}

// Each row is shifted sideways by a sine of its index, with an amplitude that grows with distance
// below the horizon. Rows at or above the horizon do not move. At 60 rows below, depth is 1 and
// the shift reaches ±2.6, which rounds to ±3 pixels. Samples past an edge repeat the edge pixel.
QImage WithRipples(const QImage& source, double horizonY) {
    QImage out = source.copy();
    for (int y = 0; y < out.height(); ++y) {
        const double depth = std::max(0.0, y - horizonY) / 60.0;
        const int shift = int(std::lround(2.6 * depth * std::sin(y * 0.9)));
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            to[x] = from[std::clamp(x + shift, 0, out.width() - 1)];
        }
    }
    return out;
}

// Four rings at each of two fixed ground spots. The radius grows by 0.55 per ring and the alpha
// falls by 28 per ring, from 122 down to 38.
void DrawRippleRings(QPainter& p, const Camera& camera) {
    p.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= 4; ++ring) {
        const double r = 0.55 * ring;
        p.setPen(QPen(QColor(255, 246, 226, 150 - 28 * ring), 1.2));
        p.drawPolygon(GroundPolygon(camera, EllipseOnGround(4.0, 11.0, r * 1.4, r, 48)));
        p.drawPolygon(GroundPolygon(camera, EllipseOnGround(9.5, 14.0, r * 1.2, r * 0.8, 48)));
    }
}

void DrawPond(QImage& image, const SceneOptions& o) {
    const Camera& c = o.camera;
    const QPolygonF shore =
        GroundPolygon(c, EllipseOnGround(kPond.x, kPond.z, kPond.rx, kPond.rz, 64));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, o.antialias);
    p.setPen(QPen(QColor(128, 92, 62, 160), 4.0));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(shore);
    // The shore outline is drawn first. Clipping to the same polygon keeps everything painted
    // afterwards inside the pond.
    QPainterPath clip;
    clip.addPolygon(shore);
    p.setClipPath(clip);
    const QRectF bounds = shore.boundingRect();
    // Plain water is only a flat gradient, with no reflection or tint, and returns early.
    if (o.water == Water::Plain) {
        QLinearGradient flat(0, bounds.top(), 0, bounds.bottom());
        flat.setColorAt(0.0, QColor(150, 168, 172));
        flat.setColorAt(1.0, QColor(86, 110, 122));
        p.fillRect(bounds, flat);
        return;
    }
    const QImage reflection = ReflectionOf(o);
    // The reflection is a full-canvas image drawn at 0,0, so it lines up with the scene, and the
    // clip keeps only the pond part.
    p.drawImage(0, 0, o.water == Water::Ripples ? WithRipples(reflection, c.horizonY) : reflection);
    QLinearGradient tint(0, bounds.top(), 0, bounds.bottom());
    tint.setColorAt(0.0, QColor(70, 100, 116, 60));
    tint.setColorAt(1.0, QColor(40, 70, 90, 130));
    p.fillRect(bounds, tint);
    if (o.water == Water::Ripples) {
        DrawRippleRings(p, c);
    }
}

// Blurs the ground below the horizon after it is drawn and before any object is painted, so the
// objects stay sharp.
void FilterGround(QImage& image, const SceneOptions& o) {
    const double horizon = o.camera.horizonY;
    if (o.ground == GroundDetail::Blurred) {
        const QImage soft = Blurred(image, 4);
        // Rows more than one pixel below the horizon take the blurred copy entirely; the sky is
        // left untouched.
        BlendRows(image, soft, [horizon](int y) { return y > horizon + 1 ? 1.0 : 0.0; });
    } else if (o.ground == GroundDetail::FarBlurred) {
        // Without anisotropic filtering the ground smears more the flatter it is seen.
        const QImage soft = Blurred(image, 6);
        // The blur fades out over 120 rows. Just below the horizon the weight is near 1. Sixty
        // rows down it is 0.5^0.8 ≈ 0.57, and from 120 rows down it is 0.
        const double end = horizon + 120;
        BlendRows(image, soft, [horizon, end](int y) {
            if (y <= horizon + 1) return 0.0;
            return std::pow(std::clamp((end - y) / (end - horizon), 0.0, 1.0), 0.8);
        });
    }
}

}  // namespace

// Order of layers: sky and land, ground, ground filter, pond, shadows, far objects, farFilter,
// near objects. Drawing the far objects (z > nearSplit) before farFilter runs lets a distance blur
// leave the near objects sharp.
QImage RenderScene(const SceneOptions& o) {
    QImage image = NewCanvas();
    DrawSkyAndLand(image, o);
    {
        QPainter p(&image);
        scene::DrawGround(p, o);
        if (o.gore) {
            scene::DrawGoreOnGround(p, o.camera);
        }
    }
    FilterGround(image, o);
    if (o.water != Water::None) {
        DrawPond(image, o);
    }
    if (o.shadows) {
        DrawShadows(image, o);
    }
    const std::vector<scene::Drawable> drawables = scene::CollectDrawables(o, true);
    DrawDrawables(image, drawables, o.nearSplit, 1e9, o.antialias);
    if (o.farFilter) {
        o.farFilter(image);
    }
    DrawDrawables(image, drawables, 0.0, o.nearSplit, o.antialias);
    return image;
}

}  // namespace picturegen
