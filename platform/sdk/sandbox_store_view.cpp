/*
 * Passes unscaled frame time to the sandbox store and, while a purchase waits for an answer, draws
 * its confirm dialog. The product shown is looked up again in every OnGUI pass, and the button
 * pressed goes to the store's Answer, which closes the dialog.
 */
#include "platform/sdk/sandbox_store_view.h"

#include <algorithm>

#include "platform/app/screen.h"
#include "platform/core/time.h"
#include "platform/render/gui.h"
#include "platform/render/texture2d.h"
#include "platform/sdk/sandbox_purchasing.h"

namespace platform::sdk {
void SandboxStoreView::Update() {
    if (store != nullptr) store->Tick(Time::unscaledDeltaTime());
}

void SandboxStoreView::OnGUI() {
    const Product* product = store ? store->OpenDialog() : nullptr;
    if (product == nullptr) return;
    if (!_shade) _shade = Texture2D::Solid({0, 0, 0, 0.55f});
    if (!_panel) _panel = Texture2D::Solid({0.13f, 0.15f, 0.2f, 0.97f});
    const float w = float(Screen::width()), h = float(Screen::height());
    const float unit = std::min(w / 9.0f, h / 16.0f);  // a 9:16 grid however the window is shaped
    Gui::DrawTexture({0, 0, w, h}, _shade.get());
    // Centred, 8 by 5.2 units: a 900 by 1600 window has a unit of 100, so the panel starts at (50,
    // 540).
    const Rect panel{w / 2 - 4 * unit, h / 2 - 2.6f * unit, 8 * unit, 5.2f * unit};
    Gui::DrawTexture(panel, _panel.get());

    GuiStyle title;
    title.fontSize = int(unit * 0.42f);
    title.bold = true;
    title.alignment = TextAnchor::MiddleCenter;
    GuiStyle body = title;
    body.bold = false;
    body.fontSize = int(unit * 0.3f);
    body.wordWrap = true;
    body.textColor = {0.8f, 0.84f, 0.9f, 1};
    Gui::Label({panel.x, panel.y + 0.2f * unit, panel.width, 0.6f * unit}, "Sandbox store", body);
    Gui::Label({panel.x, panel.y + 0.8f * unit, panel.width, 0.8f * unit}, product->metadata.localizedTitle, title);
    Gui::Label({panel.x + 0.4f * unit, panel.y + 1.6f * unit, panel.width - 0.8f * unit, 1.2f * unit},
               product->metadata.localizedDescription, body);
    // Set after the name is drawn and after body was copied, so just the price takes this colour.
    title.textColor = {1.0f, 0.82f, 0.35f, 1};
    Gui::Label({panel.x, panel.y + 2.8f * unit, panel.width, 0.7f * unit}, product->metadata.localizedPriceString, title);

    GuiStyle button = Gui::buttonStyle();
    button.fontSize = int(unit * 0.34f);
    button.alignment = TextAnchor::MiddleCenter;
    // The buttons end 0.35 units above the panel's bottom edge.
    const float by = panel.y + panel.height - 1.3f * unit, bw = 3.4f * unit, bh = 0.95f * unit;
    // Answer can run the listener's callbacks before it returns, so neither product nor the store
    // is read afterwards.
    if (Gui::Button({panel.x + 0.4f * unit, by, bw, bh}, "Cancel", button)) store->Answer(false);
    else if (Gui::Button({panel.x + panel.width - 0.4f * unit - bw, by, bw, bh}, "Buy", button)) store->Answer(true);
}

}  // namespace platform::sdk
