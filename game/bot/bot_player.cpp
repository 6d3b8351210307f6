#include "game/bot/bot_player.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "framework/ads/common/window_ads_consent.h"
#include "framework/ui/game_ui_component.h"
#include "game/config/game_config.h"
#include "game/defences/barricade.h"
#include "game/defences/home.h"
#include "game/bot/robot_census.h"
#include "game/enemies/enemy.h"
#include "game/enemies/shield.h"
#include "game/enemies/shields_controller.h"
#include "game/player/player.h"
#include "game/round/game.h"
#include "game/scene/field_layout.h"
#include "game/session/session.h"
#include "platform/app/screen.h"
#include "platform/render/camera.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Sources {
namespace {

// Where a drag starts: on the ground just in front of the thrower.
constexpr float kDragStartAhead = 1.3f;
// A throw goes on this far past its last robot, so the axe passes through it, not up to it.
constexpr float kFollowThrough = 1.5f;
// Robots within this of the one before join the same throw.
constexpr float kChainReach = 2.5f;
constexpr int kMostRobotsPerThrow = 6;
// The defences are weighed this often, also while the axe flies.
constexpr float kDefenceLookSeconds = 0.25f;
// Windows that cover the field are looked for this often.
constexpr float kWindowLookSeconds = 1.0f;
// A release that threw nothing is given up after this long.
constexpr float kThrowGrace = 0.1f;
// Robots this close to the home shoot it (a little over their own range, for their next steps).
constexpr float kShootingRange = 8.0f;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

float DistanceToHome(glm::vec3 p) {
    const glm::vec3 d = p - FieldLayout::kHomePosition;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

BotSkill BotSkill::FromLevel(float level) {
    const float t = std::clamp(level, 0.0f, 1.0f);
    BotSkill skill;
    skill.reactionSeconds = Lerp(1.5f, 0.15f, t);
    skill.aimError = Lerp(1.2f, 0.05f, t);
    return skill;
}

BotPlayer::BotPlayer(BotSkill skill, unsigned seed, std::function<void(const BotInput&)> input, RoundActions& actions)
    : _skill(skill), _random(seed), _input(std::move(input)), _actions(actions) {}

void BotPlayer::Reset() {
    if (_pressed) Post(BotInput::Kind::Up, _lastPointer);
    _pressed = _waitingForAxe = false;
    _drag.clear();
    _reaction = _skill.reactionSeconds;
    _defenceCooldown = 0;
}

void BotPlayer::Update(float dt) {
    _reaction -= dt;
    _defenceCooldown -= dt;
    _windowCheck -= dt;
    if (AnswerWindows()) return;
    if (_defenceCooldown <= 0) {
        _defenceCooldown = kDefenceLookSeconds;
        UseDefences(Look());
    }
    if (!_drag.empty()) {
        const glm::vec3 next = _drag.front();
        _drag.erase(_drag.begin());
        Post(BotInput::Kind::Move, next);
        return;
    }
    if (_pressed) {
        Post(BotInput::Kind::Up, _lastPointer);
        _waitingForAxe = true;
        _waitedForAxe = 0;
        return;
    }
    auto player = Game::Player();
    const bool busy = player && player->WasBussy;
    if (_waitingForAxe) {
        _waitedForAxe += dt;
        if (busy || _waitedForAxe < kThrowGrace) return;
        _waitingForAxe = false;
        _reaction = _skill.reactionSeconds;
    }
    if (_reaction > 0 || busy || !player) return;
    PlanThrow(Look());
}

std::vector<BotPlayer::Sight> BotPlayer::Look() const {
    std::vector<Sight> field;
    for (Enemy* robot : RobotCensus::Robots()) {
        if (robot->State() == e_State::Die || robot->HP() <= 0) continue;
        const Shield* shield = nullptr;
        if (const ShieldsController* shields = robot->m_shieldsController.get()) shield = shields->ActiveShield();
        field.push_back({robot, robot->transform()->position(), shield != nullptr && shield->StableShield(), shield != nullptr});
    }
    // Nearest the home first: those are the ones shooting it soonest.
    std::sort(field.begin(), field.end(),
              [](const Sight& a, const Sight& b) { return DistanceToHome(a.position) < DistanceToHome(b.position); });
    return field;
}

glm::vec3 BotPlayer::Lead(const Sight& s, float flightMetres) const {
    if (s.robot->State() != e_State::Walk) return s.position;
    const float loadedSpeed = Balance().MoveSpeedAxe;
    const float axeSpeed = loadedSpeed > 0 ? loadedSpeed : BuiltInBalance().MoveSpeedAxe;
    const glm::vec3 toHome = FieldLayout::kEnemyDestination - s.position;
    const float distance = glm::length(glm::vec3(toHome.x, 0, toHome.z));
    if (distance < 1e-3f) return s.position;
    const float travel = std::min(distance, s.robot->MoveSpeed() * flightMetres / axeSpeed);
    return s.position + glm::vec3(toHome.x, 0, toHome.z) / distance * travel;
}

void BotPlayer::PlanThrow(const std::vector<Sight>& field) {
    // A stable shield takes every axe that meets it first: those robots are left to the defences.
    std::vector<const Sight*> open;
    for (const Sight& s : field)
        if (!s.stableShield) open.push_back(&s);
    if (open.empty()) return;

    const glm::vec3 start = FieldLayout::kPlayerPosition + glm::vec3(0, 0, kDragStartAhead);
    std::vector<glm::vec3> points{start};
    std::normal_distribution<float> error(0.0f, _skill.aimError);
    float flight = glm::distance(FieldLayout::kPlayerPosition, start);
    std::vector<const Sight*> chosen{open.front()};
    open.erase(open.begin());
    while (static_cast<int>(chosen.size()) < kMostRobotsPerThrow && !open.empty()) {
        const glm::vec3 from = chosen.back()->position;
        auto next = std::min_element(open.begin(), open.end(), [&](const Sight* a, const Sight* b) {
            return glm::distance(a->position, from) < glm::distance(b->position, from);
        });
        if (glm::distance((*next)->position, from) > kChainReach) break;
        chosen.push_back(*next);
        open.erase(next);
    }
    auto pass = [&](const Sight* s) {
        glm::vec3 aim = Lead(*s, flight + glm::distance(points.back(), s->position));
        aim += glm::vec3(error(_random), 0, error(_random));
        // Halfway first: the drag leaves the press point smoothly, as a finger does.
        if (points.size() == 1) points.push_back((points.back() + aim) * 0.5f);
        flight += glm::distance(points.back(), aim);
        points.push_back(aim);
    };
    for (const Sight* s : chosen) pass(s);
    glm::vec3 dir = points.back() - points[points.size() - 2];
    dir.y = 0;
    if (glm::length(dir) > 1e-3f) {
        points.push_back(points.back() + glm::normalize(dir) * kFollowThrough);
        flight += kFollowThrough;
    }
    // And back through them all: two hits a pass fell a robot of two axes' hit points.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it) pass(*it);
    for (glm::vec3& p : points) {
        p.x = std::clamp(p.x, -FieldLayout::kFieldHalfWidth, FieldLayout::kFieldHalfWidth);
        p.z = std::clamp(p.z, FieldLayout::kPlayerPosition.z + 0.2f, FieldLayout::kFieldFarZ);
        p.y = 0;
    }
    Post(BotInput::Kind::Down, points.front());
    _pressed = true;
    _drag.assign(points.begin() + 1, points.end());
}

void BotPlayer::UseDefences(const std::vector<Sight>& field) {
    if (field.empty()) return;
    auto session = Game::Session();
    auto home = Game::Home();
    if (!session || !home) return;
    const int loadedHp = Balance().HomeHP;
    const int fullHp = loadedHp > 0 ? loadedHp : BuiltInBalance().HomeHP;
    const float health = static_cast<float>(home->HP()) / static_cast<float>(fullHp);
    int near = 0, approaching = 0, stableNear = 0, stableApproaching = 0;
    for (const Sight& s : field) {
        const float d = DistanceToHome(s.position);
        if (d < kShootingRange) ++near;
        if (d < 11) ++approaching;
        if (s.stableShield && d < 8) ++stableNear;
        if (s.stableShield && d < 12) ++stableApproaching;
    }
    if (session->AmountAnnigilation() > 0 &&
        ((health <= 0.5f && near > 0) || near >= 4 || (stableNear > 0 && health <= 0.75f))) {
        _actions.UseAnnihilation();
        _defenceCooldown = 4.0f;
        return;
    }
    auto barricade = Game::Barricade();
    const bool standing = barricade && barricade->gameObject()->activeInHierarchy();
    if (!standing && session->AmountBarricade() > 0 && (approaching >= 4 || stableApproaching > 0)) {
        _actions.UseBarricade();
        _defenceCooldown = 2.0f;
    }
}

namespace {

// The screens and windows the bot asks after every frame. Each has a name of its own and lives
// as long as the scene, shown or hidden: found once (inactive too) and looked for again only once
// it is gone, instead of a walk over the whole scene per question.
platform::GameObject* ScreenNamed(const char* name) {
    struct Known {
        std::string name;
        platform::Ref<platform::GameObject> object;
    };
    static std::vector<Known> known;
    auto it = std::find_if(known.begin(), known.end(), [&](const Known& k) { return k.name == name; });
    if (it == known.end()) it = known.insert(known.end(), Known{name, {}});
    if (platform::GameObject* go = it->object.get(); go != nullptr && go->name() == name) return go;
    platform::GameObject* found = nullptr;
    platform::World::Get().ForEachObject([&](platform::GameObject& obj) {
        if (obj.name() == name) found = &obj;
        return found == nullptr;
    });
    it->object = found != nullptr ? platform::Ref<platform::GameObject>(found) : platform::Ref<platform::GameObject>();
    return found;
}

}  // namespace

bool BotPlayer::IsUp(const char* name) {
    const platform::GameObject* go = ScreenNamed(name);
    if (go == nullptr || !go->activeInHierarchy()) return false;
    const auto* ui = go->GetComponent<Quorvel::UI::Core::GameUiComponent>();
    return ui != nullptr && ui->State() == Quorvel::UI::Core::GameUiComponent::UiState::Shown;
}

bool BotPlayer::PressButton(const char* root, const char* path) {
    if (_tapPending || _pressed || !IsUp(root)) return false;
    const platform::Transform* at = ScreenNamed(root)->transform().Find(path);
    if (at == nullptr || !at->gameObject()->activeInHierarchy()) return false;
    const auto* button = at->gameObject()->GetComponent<platform::Button>();
    const auto* rect = at->gameObject()->GetComponent<platform::RectTransform>();
    if (button == nullptr || rect == nullptr || !button->IsInteractable()) return false;
    const auto corners = rect->worldCorners();
    Tap(glm::vec2((corners[0] + corners[2]) * 0.5f));
    return true;
}

bool BotPlayer::UpdateMenus(float dt) {
    _windowCheck -= dt;
    return AnswerWindows();
}

bool BotPlayer::AnswerWindows() {
    if (_tapPending) {
        _tapPending = false;
        if (_input) _input({BotInput::Kind::Up, _tapAt});
        _reaction = _skill.reactionSeconds;
        return true;
    }
    if (_pressed || !_drag.empty() || _windowCheck > 0) return false;
    _windowCheck = kWindowLookSeconds;
    // The windows a round can open: no video for a continue (the bot plays its rounds out), the
    // rating prompt later.
    if (PressButton("WindowOfferContinue", "Panel/NoThanks")) return true;
    if (PressButton("WindowRating", "Panel/Later")) return true;
    // The ads consent question: declined, as a player who wants the game and not the question.
    auto* consent = platform::FindObjectOfType<Quorvel::Ads::Common::WindowAdsConsent>();
    if (consent == nullptr) return false;
    const platform::GameObject* panel = consent->root.get();
    if (panel == nullptr || !panel->activeInHierarchy()) return false;
    for (platform::Button* button : panel->GetComponentsInChildren<platform::Button>(false)) {
        if (button->gameObject()->name() != "DeniedButton" || !button->IsInteractable()) continue;
        const auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
        if (rect == nullptr) continue;
        const auto corners = rect->worldCorners();
        Tap(glm::vec2((corners[0] + corners[2]) * 0.5f));
        return true;
    }
    return false;
}

void BotPlayer::Tap(glm::vec2 screen) {
    _tapAt = screen;
    _tapPending = true;
    if (_input) _input({BotInput::Kind::Down, screen});
}

void BotPlayer::Post(BotInput::Kind kind, glm::vec3 world) {
    if (kind == BotInput::Kind::Up) _pressed = false;
    _lastPointer = world;
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr || !_input) return;
    glm::vec2 at(camera->WorldToScreenPoint(world));
    at.x = std::clamp(at.x, 0.0f, static_cast<float>(platform::Screen::width() - 1));
    at.y = std::clamp(at.y, 0.0f, static_cast<float>(platform::Screen::height() - 1));
    _input({kind, at});
}

}  // namespace Sources
