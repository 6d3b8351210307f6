/*
 * Turns canvases and their graphics into UiItems, grouped in layers of a UiDrawList. Both canvas
 * passes walk the root canvases, pick those of one render mode and hand each canvas's graphics to
 * AddGraphic, which copies colour, rectangle and transform and then adds what the text or image
 * needs. Overlay canvases share one screen layer. World canvases are filtered by the camera's
 * layers, sorted, given one depth-tested layer and then culled item by item against its clip
 * matrix. Items are painted in list order, so the order of pushing is part of the result.
 */
#include "platform/render/canvas_draw_builder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "platform/render/camera.h"
#include "platform/render/texture2d.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Centre and start of a pie cut, in -1..1 across the rectangle; origins number the edges and
// corners the way the widgets' fillOrigin does.
glm::vec4 RadialFill(Image::FillMethod method, int origin, bool clockwise, float amount) {
    // The double modulo folds negative origins into 0..3 as well, so the tables below are never
    // read out of bounds: -1 becomes 3 and 5 becomes 1.
    origin = ((origin % 4) + 4) % 4;
    glm::vec2 centre(0.0f);
    float inward = 0, sweep = 2 * kPi;
    switch (method) {
        case Image::FillMethod::Radial360: {
            static constexpr float start[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
            // A full circle turns about the middle, so the origin picks only the starting angle.
            // Angles grow counter-clockwise from the right, and a clockwise fill therefore gets a
            // negative sweep.
            return {0, 0, start[origin], (clockwise ? -1.0f : 1.0f) * sweep * amount};
        }
        case Image::FillMethod::Radial180: {
            static constexpr glm::vec2 centres[4] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // bottom, left, top, right
            static constexpr float inwards[4] = {kPi / 2, 0, -kPi / 2, kPi};
            centre = centres[origin];
            inward = inwards[origin];
            sweep = kPi;
            break;
        }
        default: {  // Radial90
            static constexpr glm::vec2 centres[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // bl, tl, tr, br
            static constexpr float inwards[4] = {kPi / 4, -kPi / 4, -3 * kPi / 4, 3 * kPi / 4};
            centre = centres[origin];
            inward = inwards[origin];
            sweep = kPi / 2;
            break;
        }
    }
    // `inward` points from the centre into the rectangle, and the fill starts half a sweep to one
    // side of it. Radial180 from the bottom has inward = pi/2, so a clockwise fill starts at pi
    // (left); with amount 0.5 it turns by -pi/2 and ends pointing straight up.
    const float start = clockwise ? inward + sweep / 2 : inward - sweep / 2;
    return {centre, start, (clockwise ? -1.0f : 1.0f) * sweep * amount};
}

// False when the fill leaves nothing to draw.
bool ApplyFill(const Image& image, UiItem& item) {
    if (image.type != Image::Type::Filled) return true;
    // std::clamp would let a NaN through, so an amount that isn't finite counts as a full image.
    const float amount = std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
    if (amount <= 0) return false;
    if (amount >= 1) return true;
    const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
    if (horizontal || image.fillMethod == Image::FillMethod::Vertical) {
        // Rectangle and uv are cut by the same share, so the picture is cropped and not squeezed.
        // With width 100, amount 0.25 and origin 1, x moves by 75 and the width becomes 25, while
        // uv keeps the last quarter of its range.
        float& pos = horizontal ? item.rect.x : item.rect.y;
        float& size = horizontal ? item.rect.width : item.rect.height;
        float& uvPos = horizontal ? item.uv.x : item.uv.y;
        float& uvSize = horizontal ? item.uv.width : item.uv.height;
        if (image.fillOrigin == 1) {  // from the right or the top
            pos += size * (1 - amount);
            uvPos += uvSize * (1 - amount);
        }
        size *= amount;
        uvSize *= amount;
        return true;
    }
    item.radialFill = RadialFill(image.fillMethod, image.fillOrigin, image.fillClockwise, amount);
    return true;
}

// Shrinks the rectangle to the texture's proportions and keeps it centred. A square texture in a
// 200 x 100 rectangle gives width 100 and moves x by 50. An empty rectangle is left alone, which
// also keeps its height out of the division.
void PreserveAspect(const Texture2D& t, Rect& r) {
    const float aspect = float(t.width()) / float(t.height());
    if (r.width <= 0 || r.height <= 0) return;
    if (r.width / r.height > aspect) {
        const float w = r.height * aspect;
        r.x += (r.width - w) * 0.5f;
        r.width = w;
    } else {
        const float h = r.width / aspect;
        r.y += (r.height - h) * 0.5f;
        r.height = h;
    }
}

// True when every corner lies beyond one side of the view (or behind the eye).
bool OffView(const UiItem& item, const glm::mat4& viewProjection) {
    // The comparisons stay in clip space, against w and without dividing, because a corner behind
    // the eye of a perspective camera has a negative w and a division would mirror it into view.
    // The test errs toward keeping: corners that lie beyond different sides don't add up, so an
    // item much larger than the view survives.
    const Rect& r = item.rect;
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    int left = 0, right = 0, below = 0, above = 0, behind = 0, beyond = 0;
    for (const glm::vec2& c : corners) {
        const glm::vec4 p = viewProjection * (item.transform * glm::vec4(c, 0, 1));
        left += p.x < -p.w;
        right += p.x > p.w;
        below += p.y < -p.w;
        above += p.y > p.w;
        behind += p.z < -p.w;
        beyond += p.z > p.w;
    }
    return left == 4 || right == 4 || below == 4 || above == 4 || behind == 4 || beyond == 4;
}

// Appends to what is already in `out`, so canvases added one after another paint over the earlier
// ones.
void AddCanvas(std::vector<UiItem>& out, const Canvas& canvas) {
    for (const Graphic* g : canvas.GraphicsInDrawOrder()) CanvasDrawBuilder::AddGraphic(out, *g);
}

}  // namespace

void CanvasDrawBuilder::AddGraphic(std::vector<UiItem>& out, const Graphic& graphic) {
    const RectTransform* rt = graphic.rectTransform();
    if (!rt) return;
    const glm::vec4 color = graphic.drawColor();
    // Written as a negated test so that a NaN alpha is dropped too.
    if (!(color.a > 0)) return;
    UiItem item;
    item.rect = rt->rect();
    item.transform = rt->localToWorldMatrix();
    item.hasTransform = true;
    item.color = color;
    if (graphic.graphicKind() == GraphicKind::Text) {
        // The cast is unchecked and relies on graphicKind() matching the real class, as does the
        // one for images below.
        const auto* text = static_cast<const Text*>(&graphic);
        item.kind = UiItem::Kind::Text;
        item.text = text->displayedText();
        if (item.text.empty() || text->fontSize <= 0) return;
        item.fontSize = float(text->fontSize);
        item.bold = text->fontStyle == FontStyle::Bold || text->fontStyle == FontStyle::BoldAndItalic;
        item.alignment = text->alignment;
        item.wrap = text->wrap;
        item.lineSpacing = text->lineSpacing;
        // Keeps the lower bound between 1 and the wanted size: a minimum of 40 with size 24
        // becomes 24, and 0 becomes 1. A positive minFontSize is what makes the font's layout
        // search for a fitting size.
        if (text->bestFit) item.minFontSize = float(std::max(1, std::min(text->minFontSize, text->fontSize)));
        // Text leaves before the empty-rectangle test at the end, so a label whose rectangle has
        // no size is still added.
        out.push_back(std::move(item));
        return;
    }
    if (graphic.graphicKind() == GraphicKind::Image) {
        const auto* image = static_cast<const Image*>(&graphic);
        // The item holds a plain pointer, so the texture has to outlive the draw list's use of it.
        item.texture = image->texture.get();
        item.radius = std::max(0.0f, image->cornerRadius);
        // Must come before ApplyFill: the fill cuts a share of the fitted rectangle. The other way
        // round, the already cropped piece would be fitted to the whole texture's proportions.
        if (item.texture && image->preserveAspect) PreserveAspect(*item.texture, item.rect);
        if (!ApplyFill(*image, item)) return;
    }
    if (item.rect.width <= 0 || item.rect.height <= 0) return;
    out.push_back(std::move(item));
}

void CanvasDrawBuilder::AddOverlayCanvases(UiDrawList& out, int screenWidth, int screenHeight) {
    UiLayer* layer = nullptr;
    for (const Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        if (c->renderMode != RenderMode::ScreenSpaceOverlay) continue;
        // Created at the first overlay canvas, so a screen without one gets no layer. The pointer
        // stays good because nothing else is added to `out` during the loop.
        if (!layer) layer = &out.AddScreenLayer(screenWidth, screenHeight);
        AddCanvas(layer->items, *c);
    }
}

void CanvasDrawBuilder::AddWorldCanvases(UiDrawList& out, const Camera& camera) {
    const glm::mat4 view = camera.worldToCameraMatrix();
    struct Entry {
        const Canvas* canvas;
        float distance;
    };
    // Kept between calls to reuse its storage, one per thread. The canvas pointers left in it are
    // stale by the next call, hence the clear before anything is read.
    static thread_local std::vector<Entry> canvases;
    canvases.clear();
    for (const Canvas* c : Canvas::RootCanvasesInDrawOrder()) {
        if (c->renderMode != RenderMode::WorldSpace) continue;
        if ((camera.cullingMask & (1u << c->gameObject()->layer())) == 0) continue;
        // Eye space looks down -Z: distance grows as z falls.
        canvases.push_back({c, -(view * glm::vec4(c->transform()->position(), 1)).z});
    }
    if (canvases.empty()) return;
    // Farther first, so nearer bars blend over farther ones; sortingOrder still comes first.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.distance > b.distance;
    });
    UiLayer& layer = out.AddLayer();
    layer.toClip = camera.projectionMatrix() * view;
    layer.depthTest = true;
    layer.viewport = camera.pixelRect();
    for (const Entry& e : canvases) AddCanvas(layer.items, *e.canvas);
    // Needs toClip, which is set above. `layer` must not be touched after RemoveLastLayer, as it
    // refers to the layer being removed.
    std::erase_if(layer.items, [&](const UiItem& item) { return OffView(item, layer.toClip); });
    if (layer.items.empty()) out.RemoveLastLayer();
}

}  // namespace platform
