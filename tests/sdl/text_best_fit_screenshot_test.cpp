// Every text the game ships, in its longest translation, drawn in the box it is shown in: with
// best fit on, no glyph may land outside its box. Drawn offscreen on the real font and renderer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/host/sdl_host.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

// One key of the localization file with the text that is hardest to fit.
struct Entry {
    std::string key;
    std::string text;  // the longest translation
};

// A label box (titles, buttons) and a message box (sentences), at the 540 x 960 window.
struct BoxKind {
    float width, height;
    int fontSize, minFontSize;
};
// Width, height, then the font size to start from and the smallest that best fit may choose.
constexpr BoxKind kLabel{240, 56, 30, 10};
constexpr BoxKind kMessage{500, 280, 24, 8};
// Texts longer than this (in characters) are sentences and shown in a message box.
constexpr std::size_t kSentence = 40;

// Counts decoded characters, not bytes: an "ü" takes two bytes in UTF-8 but counts once.
std::size_t Characters(const std::string& s) { return Text::Decode(s).size(); }

std::vector<Entry> ShippedTexts() {
    std::ifstream in(std::string(AXE_ASSETS_DIR) + "/Resources/DataLocalization.json");
    // A missing or broken file makes parse throw, and a missing field makes at() throw, so the
    // test fails instead of running on an empty list.
    const auto asset = nlohmann::json::parse(in);
    std::vector<Entry> out;
    for (const auto& word : asset.at("words")) {
        Entry e{word.at("key").get<std::string>(), ""};
        // Only a strictly longer translation replaces the current one, so the first of equal
        // length stays. Length is in characters and only stands in for the drawn width.
        for (const auto& t : word.at("translations"))
            if (Characters(t.get<std::string>()) > Characters(e.text)) e.text = t.get<std::string>();
        out.push_back(e);
    }
    return out;
}

struct Placed {
    Rect box;  // pixels, bottom-left origin
    std::string key;
};

// Opens a real but hidden SDL host for each test. DrawAll lays the texts out in a grid, Draw turns
// one gridful into a picture and Check searches its pixels.
class TextBestFitScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlHost::Options options;
        options.sound = false;
        options.visible = false;
        // A fixed frame time keeps the pictures independent of how fast the machine is.
        options.fixedFrameSeconds = 1.0f / 60.0f;
        options.dataDir = data.path();
        host = std::make_unique<SdlHost>(options);
        // If the host can't open, this ends SetUp and the test body isn't run.
        ASSERT_TRUE(host->Open());
        host->Start();
    }

    // Draws the boxes with their texts and returns the frame's picture.
    std::vector<std::uint8_t> Draw(const std::vector<std::pair<Placed, std::string>>& items, const BoxKind& kind) {
        GameObject* root = GameObject::Create<RectTransform>("Canvas");
        root->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
        for (const auto& [placed, text] : items) {
            GameObject* box = GameObject::Create<RectTransform>(placed.key);
            auto* rt = static_cast<RectTransform*>(&box->transform());
            rt->SetParent(&root->transform(), false);
            // With both anchors in the bottom-left corner, the size delta is the box's full size
            // and the anchored position is its distance from that corner, matching Placed.
            rt->SetAnchors({0, 0}, {0, 0});
            rt->SetPivot({0, 0});
            rt->SetSizeDelta({placed.box.width, placed.box.height});
            rt->SetAnchoredPosition({placed.box.x, placed.box.y});
            // Dark on purpose: red and green at 0.1 are about 26 of 255, far below the 160 above
            // which Check takes a pixel for text.
            box->AddComponent<Image>()->color = {0.1f, 0.1f, 0.45f, 1};
            GameObject* label = GameObject::Create<RectTransform>("Text");
            auto* lrt = static_cast<RectTransform*>(&label->transform());
            lrt->SetParent(rt, false);
            // Anchored to all four sides with no extra size, the label has exactly the box's
            // rectangle, so best fit works with the same limits that Check applies.
            lrt->SetAnchors({0, 0}, {1, 1});
            lrt->SetSizeDelta({0, 0});
            auto* t = label->AddComponent<Text>();
            t->text = text;
            t->fontSize = kind.fontSize;
            t->minFontSize = kind.minFontSize;
            t->bestFit = true;
            t->alignment = TextAnchor::MiddleCenter;
            t->color = {1, 1, 1, 1};
        }
        // The capture has to be asked for before the frame it should keep.
        host->CaptureNextFrame();
        EXPECT_TRUE(host->Frame());
        // AXE_TEST_SHOTS=DIR keeps the pictures for a look.
        if (const char* dir = std::getenv("AXE_TEST_SHOTS")) {
            EXPECT_TRUE(host->SaveCapture(std::string(dir) + "/fit_" + std::to_string(shots) + ".png"));
        }
        ++shots;
        Destroy(root);
        // One more frame lets the destroyed canvas go before the next picture is built. It asks
        // for no capture, so the picture returned is still the one with the texts.
        host->Frame();
        return host->capture();
    }

    // Bright pixels (text) outside every box, and the keys whose box shows no text at all.
    void Check(const std::vector<std::uint8_t>& rgba, const std::vector<Placed>& boxes) {
        const int w = host->drawableWidth(), h = host->drawableHeight();
        // Four bytes a pixel. A picture of another size would send the indexing below to wrong
        // pixels or past the end, so Check stops here.
        ASSERT_EQ(rgba.size(), std::size_t(w) * h * 4);
        std::vector<int> inside(boxes.size(), 0);
        int outside = 0;
        std::string firstSpill;
        for (int row = 0; row < h; ++row) {
            // Rows run from the top but boxes are measured from the bottom. In a picture 960 high,
            // row 0 has its centre at 959.5 and row 959 at 0.5.
            const float y = float(h - 1 - row) + 0.5f;
            for (int x = 0; x < w; ++x) {
                const std::uint8_t* p = &rgba[(std::size_t(row) * w + x) * 4];
                // White text is strong in both channels. The faint edge pixels of a glyph stay
                // under the limit and don't count as a spill.
                const bool bright = p[0] > 160 && p[1] > 160;
                if (!bright) continue;
                bool in = false;
                for (std::size_t b = 0; b < boxes.size(); ++b) {
                    const Rect& r = boxes[b].box;
                    if (float(x) + 0.5f >= r.x && float(x) + 0.5f <= r.xMax() && y >= r.y && y <= r.yMax()) {
                        ++inside[b];
                        in = true;
                    }
                }
                // The counter goes up only for pixels outside the boxes, and the position is noted
                // only for the first of them, scanning from the top.
                if (!in && outside++ == 0) firstSpill = "(" + std::to_string(x) + ", " + std::to_string(int(y)) + ")";
            }
        }
        EXPECT_EQ(outside, 0) << "text pixels outside their boxes, the first at " << firstSpill << " in picture " << shots;
        // A text that wasn't drawn at all has no pixels outside either, so each box must also show
        // more than a few bright ones.
        for (std::size_t b = 0; b < boxes.size(); ++b) EXPECT_GT(inside[b], 10) << boxes[b].key << " shows nothing";
    }

    void DrawAll(const std::vector<Entry>& entries, const BoxKind& kind) {
        const float margin = 16;
        // Labels: 524 / 256 gives 2 columns and 944 / 72 gives 13 rows, 26 to a picture. Messages:
        // 524 / 516 gives 1 column and 944 / 296 gives 3 rows. The max keeps a box larger than the
        // window from making the loop's step zero.
        const int columns = std::max(1, int((540 - margin) / (kind.width + margin)));
        const int rows = std::max(1, int((960 - margin) / (kind.height + margin)));
        for (std::size_t first = 0; first < entries.size(); first += std::size_t(columns * rows)) {
            std::vector<std::pair<Placed, std::string>> items;
            std::vector<Placed> boxes;
            for (std::size_t i = first; i < std::min(entries.size(), first + std::size_t(columns * rows)); ++i) {
                const int n = int(i - first);
                // Fills from the bottom left, row by row. Label 3 is in column 1 of row 1, at (16
                // + 256, 16 + 72) = (272, 88). The margin between boxes means a spill lands on
                // empty ground before it reaches a neighbour.
                const Rect r{margin + float(n % columns) * (kind.width + margin), margin + float(n / columns) * (kind.height + margin),
                             kind.width, kind.height};
                items.push_back({{r, entries[i].key}, entries[i].text});
                boxes.push_back({r, entries[i].key});
            }
            Check(Draw(items, kind), boxes);
        }
    }

    // Declared before the host, so it is destroyed after it and the data directory outlives the
    // host using it.
    axetest::TempDir data;
    std::unique_ptr<SdlHost> host;
    int shots = 0;
};

TEST_F(TextBestFitScreenshotTest, TheLongestTranslationOfEveryKeyStaysInItsBox) {
    std::vector<Entry> labels, messages;
    // A text of exactly 40 characters is still a label; one of 41 is a message.
    for (const Entry& e : ShippedTexts()) (Characters(e.text) > kSentence ? messages : labels).push_back(e);
    // DrawAll does nothing with an empty list and would pass, so both groups must have something
    // in them.
    ASSERT_FALSE(labels.empty());
    ASSERT_FALSE(messages.empty());
    DrawAll(labels, kLabel);
    DrawAll(messages, kMessage);
}

// Without best fit the same long label spills, so the check above can fail.
TEST_F(TextBestFitScreenshotTest, WithoutBestFitALongLabelSpillsOutOfItsBox) {
    const Rect r{150, 450, kLabel.width, kLabel.height};
    GameObject* root = GameObject::Create<RectTransform>("Canvas");
    root->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceOverlay;
    GameObject* box = GameObject::Create<RectTransform>("Box");
    auto* rt = static_cast<RectTransform*>(&box->transform());
    rt->SetParent(&root->transform(), false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({r.width, r.height});
    rt->SetAnchoredPosition({r.x, r.y});
    auto* t = box->AddComponent<Text>();
    t->text = "Käufe wiederherstellen";
    // Best fit isn't switched on, so the size stays 30. The 22 characters would have less than 11
    // pixels each on one line of a box 240 wide.
    t->fontSize = kLabel.fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    host->CaptureNextFrame();
    ASSERT_TRUE(host->Frame());
    const auto& rgba = host->capture();
    const int w = host->drawableWidth(), h = host->drawableHeight();
    int outside = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &rgba[(std::size_t(row) * w + x) * 4];
            const float y = float(h - 1 - row) + 0.5f;
            const bool in = float(x) >= r.x && float(x) <= r.xMax() && y >= r.y && y <= r.yMax();
            // The same brightness limit as in Check, so a spill found here is one that Check would
            // count too.
            if (!in && p[0] > 160 && p[1] > 160) ++outside;
        }
    EXPECT_GT(outside, 0);
}

}  // namespace
