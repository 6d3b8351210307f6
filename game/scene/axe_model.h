#pragma once
// The axe: a gold-edged blade on a wooden haft, a glowing hologram and trail while it flies,
// and its whoosh.

namespace platform {
class Transform;
}

namespace Sources {
class Axe;
}

namespace Sources::AxeModel {

/// The axe, held by `hand`, with every part of its flight set up.
Axe* Build(platform::Transform* hand);

}  // namespace Sources::AxeModel
