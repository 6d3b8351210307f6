/*
 * Turns a drag across the screen into a list of ground points for the throw. OnBeginDrag starts
 * the list at the player, OnDrag appends points that pass the direction and spacing checks, and
 * OnEndDrag hands the list to the OnComplete listeners. Each of the three does nothing while the
 * player is busy.
 */
#include "game/player/trajectory_builder.h"

#include <glm/geometric.hpp>

#include "framework/common/scene_object_pool.h"
#include "game/config/game_config.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/scene/transform.h"

namespace Sources {

std::shared_ptr<TrajectoryBuilder> Game::TrajectoryBuilder() {
    static platform::Ref<Sources::TrajectoryBuilder> cache;
    return Cached(cache);
}

namespace {
// Ground farther than this along the ray counts as not hit.
constexpr float kGroundRayLength = 100.0f;
}

void TrajectoryBuilder::OnEnable() { ResetBuilder(); }

void TrajectoryBuilder::ResetBuilder() {
    m_isBeginDrag = false;
    m_trajectoryPoints.clear();
    ReleaseDots();
}

// Without a player the answer is false.
bool TrajectoryBuilder::PlayerBusy() {
    auto player = Game::Player();
    return player && player->WasBussy;
}

void TrajectoryBuilder::ReleaseDots() {
    if (SceneObjectPool* pool = m_pointsPool.get()) pool->ReleaseAll();
}

void TrajectoryBuilder::OnBeginDrag(platform::PointerEventData&) {
    if (PlayerBusy() || m_isBeginDrag) return;
    m_isBeginDrag = true;
    OnStart.Invoke();
    m_trajectoryPoints.clear();
    ReleaseDots();
    // With this first point in place, the spacing check in OnDrag measures the first dragged point
    // from the player.
    if (auto player = Game::Player()) m_trajectoryPoints.push_back(player->transform()->position());
}

void TrajectoryBuilder::OnDrag(platform::PointerEventData& eventData) {
    if (PlayerBusy() || !m_isBeginDrag) return;
    auto player = Game::Player();
    platform::Camera* camera = platform::Camera::main();
    if (!player || camera == nullptr) return;

    const glm::vec3 screen(eventData.position.x, eventData.position.y, 0.0f);
    // Off the ground the candidate is the world's origin; the checks below judge it like any other.
    glm::vec3 candidate(0.0f);
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(camera->ScreenPointToRay(screen), hit, kGroundRayLength, m_groundMask))
        candidate = hit.point;

    const float playerZ = player->transform()->position().z;
    // Drops points behind the player, as seen along the field. With the player at z 2 and
    // direction 1, a candidate at z 1 gives -1 and is dropped; with direction -1 it gives 1 and
    // passes.
    if ((candidate.z - playerZ) * m_fieldDirectionZ < 0.0f) return;
    const float step = Balance().TrajectoryStepLenght;
    // Measured from the last stored point, not the last drag event, so slow movement adds up: with
    // a step of 0.5, a candidate 0.3 away is skipped and one 0.6 away is kept.
    if (!m_trajectoryPoints.empty() && glm::distance(candidate, m_trajectoryPoints.back()) < step) return;

    // The dot is placed in screen coordinates, while the stored point is in world space.
    if (SceneObjectPool* pool = m_pointsPool.get())
        if (platform::GameObject* dot = pool->Get()) dot->transform().SetPosition(screen);
    m_trajectoryPoints.push_back(candidate);
}

void TrajectoryBuilder::OnEndDrag(platform::PointerEventData&) {
    if (PlayerBusy() || !m_isBeginDrag) return;
    m_isBeginDrag = false;
    // Listeners receive the list itself and may change it; the next drag clears it before use.
    OnComplete.Invoke(m_trajectoryPoints);
    ReleaseDots();
}

}  // namespace Sources
