// The browser page's 9:16 picture: its place in the page, its pixels, its safe area.
#include "platform/host/page_fit.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(PageFit, PictureFitsThePageAtThePixelRatio) {
    struct Case {
        double w, h, ratio;
        double left, top, cssW, cssH;
        int pxW, pxH;
    };
    const Case cases[] = {
        {540, 960, 1, 0, 0, 540, 960, 540, 960},         // exactly 9:16
        {390, 844, 3, 0, 75, 390, 693.333, 1170, 2080},  // a tall phone: bars above and below
        {1920, 1080, 1, 656, 0, 607.5, 1080, 608, 1080}, // a desktop browser: bars beside
        {390, 844, 5, 0, 75, 390, 693.333, 1170, 2080},  // a ratio above the cap draws at the cap (3)
        {0, 0, 1, 0, 0, 0.5625, 1, 1, 1},                // a page of no size still gives a picture
    };
    for (const Case& c : cases) {
        const PageFit fit = PageFit::Of(c.w, c.h, c.ratio, 3.0, {});
        EXPECT_NEAR(fit.left, c.left, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.top, c.top, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.cssWidth, c.cssW, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(fit.cssHeight, c.cssH, 0.01) << c.w << "x" << c.h;
        EXPECT_EQ(fit.width, c.pxW) << c.w << "x" << c.h;
        EXPECT_EQ(fit.height, c.pxH) << c.w << "x" << c.h;
        EXPECT_EQ(fit.safeArea, (Rect{0, 0, float(fit.width), float(fit.height)})) << "no insets: the whole picture";
    }
}

TEST(PageFit, SafeAreaIsThePictureClearOfTheInsetsFromTheBottomLeft) {
    // A 9:16 phone page at ratio 2 with a notch of 30 CSS pixels on top and a bar of 20 below.
    const PageFit fit = PageFit::Of(360, 640, 2, 3, PageInsets{30, 0, 20, 0});
    EXPECT_EQ(fit.safeArea, (Rect{0, 40, 720, 1180}));
    // Insets that fall in the bars beside the picture leave it whole.
    const PageFit wide = PageFit::Of(1000, 640, 1, 3, PageInsets{0, 44, 0, 44});
    EXPECT_EQ(wide.safeArea, (Rect{0, 0, float(wide.width), float(wide.height)}));
    // Insets that cover everything (or are not numbers) are not believed.
    EXPECT_EQ(PageFit::Of(360, 640, 1, 3, PageInsets{400, 0, 400, 0}).safeArea, (Rect{0, 0, 360, 640}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(PageFit::Of(360, 640, nan, 3, PageInsets{nan, nan, nan, nan}).safeArea, (Rect{0, 0, 360, 640}));
}

TEST(PageFit, PagePointsBecomePicturePixelsFromTheBottomLeft) {
    const PageFit fit = PageFit::Of(390, 844, 3, 3, {});
    float x = 0, y = 0;
    fit.ToPixels(0, 75, x, y);  // the picture's top-left corner
    EXPECT_NEAR(x, 0, 0.01);
    EXPECT_NEAR(y, 2080, 0.01);
    fit.ToPixels(195, 75 + 693.333, x, y);  // the middle of its bottom edge
    EXPECT_NEAR(x, 585, 0.01);
    EXPECT_NEAR(y, 0, 0.1);
}

}  // namespace
}  // namespace platform
