/*
 * Switches the axe between held and flying by toggling the components it refers to, each skipped
 * if its reference is empty. Enabling puts it in the held state. Player starts a flight through
 * StartFLy, and the callback passed there leads back to ResetAxe.
 */
#include "game/player/axe.h"

#include "game/player/axe_rotation.h"
#include "game/player/trajectory_mover.h"
#include "game/player/transfrom_copy.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Sources {

void Axe::Awake() {
    if (m_cachedTransform == nullptr) m_cachedTransform = transform();
}

void Axe::OnEnable() { ResetAxe(); }

void Axe::ResetAxe() {
    if (platform::BoxCollider* box = m_boxCollider.get()) box->SetEnabled(false);
    if (AxeRotation* rotation = m_axeRotation.get()) rotation->SetEnabled(false);
    if (TrajectoryMover* mover = m_trajectoryMover.get()) {
        // Stopped first, so no later tick moves the object off the zero pose set here.
        mover->Stop();
        mover->transform()->SetLocalPosition(glm::vec3(0.0f));
        mover->transform()->SetLocalEulerAngles(glm::vec3(0.0f));
    }
    if (platform::GameObject* hologram = m_axeGologramm.get()) hologram->SetActive(false);
    if (TransfromCopy* copy = m_transfromCopy.get()) copy->SetEnabled(true);
}

void Axe::StartFLy(std::vector<glm::vec3>& trajectory, std::function<void()> onComplete) {
    if (platform::BoxCollider* box = m_boxCollider.get()) box->SetEnabled(true);
    if (TransfromCopy* copy = m_transfromCopy.get()) copy->SetEnabled(false);
    if (AxeRotation* rotation = m_axeRotation.get()) rotation->SetEnabled(true);
    if (platform::GameObject* hologram = m_axeGologramm.get()) hologram->SetActive(true);
    platform::Transform* self = m_cachedTransform != nullptr ? m_cachedTransform : transform();
    // Appended before Play, which sets the height of the points already in the list: two drawn
    // points become three, the last being the axe's present place.
    trajectory.push_back(self->position());
    if (TrajectoryMover* mover = m_trajectoryMover.get()) mover->Play(&trajectory, std::move(onComplete));
}

}  // namespace Sources
