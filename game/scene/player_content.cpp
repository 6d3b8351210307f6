#include "game/player/player.h"
#include "game/player/trajectory_builder.h"
#include "game/player/trajectory_line_builder.h"
#include "game/scene/field_layout.h"
#include "game/scene/game_scene_builder.h"
#include "game/scene/model_kit.h"
#include "platform/scene/game_object.h"

namespace Sources {

void BuildPlayerContent() {
    using namespace FieldLayout;
    ModelKit::Empty("Player", kPlayerPosition)->AddComponent<Player>();
    ModelKit::Empty("TrajectoryBuilder", {})->AddComponent<TrajectoryBuilder>();
    ModelKit::Empty("TrajectoryLineBuilder", {})->AddComponent<TrajectoryLineBuilder>();
}

}  // namespace Sources
