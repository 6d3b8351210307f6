/*
 * Centres the largest 9:16 rectangle in a browser page and converts between page coordinates and
 * picture pixels. Of works in CSS pixels from the top-left until the end, then scales to device
 * pixels and turns the y axis over for the safe area. ToPixels applies the same scale and flip to
 * a single point, so both agree on where the picture lies.
 */
#include "platform/host/page_fit.h"

#include <algorithm>
#include <cmath>

namespace platform {

PageFit PageFit::Of(double pageWidth, double pageHeight, double pixelRatio, double maxPixelRatio, const PageInsets& insets) {
    const double pageW = std::max(1.0, pageWidth), pageH = std::max(1.0, pageHeight);
    // A ratio that is not finite counts as 1, and the inner max keeps clamp's upper bound from
    // falling below its lower one.
    const double ratio = std::clamp(std::isfinite(pixelRatio) ? pixelRatio : 1.0, 0.5, std::max(0.5, maxPixelRatio));
    PageFit fit;
    fit.cssWidth = pageW;
    fit.cssHeight = pageW * 16.0 / 9.0;
    if (fit.cssHeight > pageH) {
        fit.cssHeight = pageH;
        fit.cssWidth = pageH * 9.0 / 16.0;
    }
    // A 1920 x 1080 page gives a 607.5 x 1080 picture with left = floor(656.25) = 656.
    fit.left = std::floor((pageW - fit.cssWidth) / 2);
    fit.top = std::floor((pageH - fit.cssHeight) / 2);
    fit.width = std::max(1, int(std::lround(fit.cssWidth * ratio)));
    fit.height = std::max(1, int(std::lround(fit.cssHeight * ratio)));

    auto inset = [](double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; };
    // Insets are measured from the page's edges, so one that ends in the margin beside the picture
    // costs nothing.
    const double safeLeft = std::max(fit.left, inset(insets.left));
    const double safeRight = std::min(fit.left + fit.cssWidth, pageW - inset(insets.right));
    const double safeTop = std::max(fit.top, inset(insets.top));
    const double safeBottom = std::min(fit.top + fit.cssHeight, pageH - inset(insets.bottom));
    const double sx = fit.width / fit.cssWidth, sy = fit.height / fit.cssHeight;
    if (safeRight > safeLeft && safeBottom > safeTop) {
        fit.safeArea = Rect{float((safeLeft - fit.left) * sx), float((fit.top + fit.cssHeight - safeBottom) * sy),
                            float((safeRight - safeLeft) * sx), float((safeBottom - safeTop) * sy)};
    } else {
        fit.safeArea = Rect{0, 0, float(fit.width), float(fit.height)};  // insets that leave nothing are ignored
    }
    return fit;
}

void PageFit::ToPixels(double pageX, double pageY, float& x, float& y) const {
    const double sx = cssWidth > 0 ? width / cssWidth : 1, sy = cssHeight > 0 ? height / cssHeight : 1;
    x = float((pageX - left) * sx);
    y = float(height - (pageY - top) * sy);
}

}  // namespace platform
