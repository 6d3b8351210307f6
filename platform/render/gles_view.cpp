#include "platform/render/gles_view.h"

#include <filesystem>

#include "platform/render/canvas_draw_builder.h"
#include "platform/render/gles_font.h"
#include "platform/render/gles_ui_renderer.h"
#include "platform/render/gui.h"
#include "platform/render/ui_draw_list.h"

namespace platform {

struct GlesView::State {
    // Destroyed in reverse: the renderer refers to the UI renderer, which refers to the font.
    std::unique_ptr<GlesFont> font;
    std::unique_ptr<GlesUiRenderer> ui;
    std::unique_ptr<GlesRenderer> renderer;
    UiDrawList overlay;
};

GlesView::GlesView() : _s(std::make_unique<State>()) {}

GlesView::~GlesView() {
    _s->renderer.reset();
    _s->ui.reset();
    _s->font.reset();
}

bool GlesView::Init(int multisample) {
    _s->renderer = std::make_unique<GlesRenderer>();
    if (!_s->renderer->Init()) return false;
    _s->renderer->SetMultisample(multisample);
    // Without the font the game still runs; its text is missing and the log says why.
    _s->font = std::make_unique<GlesFont>();
    const std::filesystem::path fonts = std::filesystem::path(AXE_ASSETS_DIR) / "fonts";
    _s->font->Load(fonts / "DejaVuSans.ttf", fonts / "DejaVuSans-Bold.ttf");
    _s->ui = std::make_unique<GlesUiRenderer>();
    if (!_s->ui->Init(_s->font.get())) return false;
    _s->renderer->SetUiRenderer(_s->ui.get());
    return true;
}

void GlesView::DrawScene(int width, int height) {
    _s->renderer->DrawScene(width, height);
    _s->overlay.Clear();
    CanvasDrawBuilder::AddOverlayCanvases(_s->overlay, width, height);
    _s->ui->Draw(_s->overlay, width, height);
}

void GlesView::DrawGui(int width, int height) { _s->ui->Draw(Gui::drawList(), width, height); }

GlesRenderer& GlesView::renderer() { return *_s->renderer; }

bool GlesView::ready() const { return _s->renderer && _s->ui; }

}  // namespace platform
