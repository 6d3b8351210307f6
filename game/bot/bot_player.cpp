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
// The defences are weighed this often.
constexpr float kDefenceLookSeconds = 0.25f;
// Windows that cover the field are looked for this often.
constexpr float kWindowLookSeconds = 1.0f;
// A release that threw nothing is given up after this long.
constexpr float kThrowGrace = 0.1f;
// Robots this close to the home shoot it (a little over their own range, for their next steps).
constexpr float kShootingRange = 8.0f;
// Robots stop walking this far from the home and shoot it from there.
constexpr float kStopDistance = 4.5f;
// A sweep crosses robots whose paths lie this close in depth to its first robot's, and this far
// across at most, so one pass of the axe meets them all.
constexpr float kLaneDepth = 0.7f;
constexpr float kLaneWidth = 3.5f;
// How far past a robot's middle a sweep turns: out of its body (half a robot and half the axe),
// so the next pass enters it again.
constexpr float kTurnPast = 1.25f;
// Inside a stable shield's sphere but out of the body: the shield takes only the first entry.
constexpr float kTurnInsideShield = 1.08f;
constexpr int kMostCrossings = 8;
// Robots within 13 m of the home that make a crowd worth the one annihilation of a showing.
constexpr int kStrikeCrowd = 14;
// How long a robot's walk is averaged over, and how far it may move in a frame and still be the
// same robot.
constexpr float kTrackSeconds = 0.8f;
constexpr float kNewRobotJump = 1.5f;

// The HUD's two stock buttons under the game screen.
constexpr const char* kBarricadeButton = "BottomBar/BarricadeBtn";
constexpr const char* kAnnihilationButton = "BottomBar/AnnigilationBtn";

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// Measured over the ground; height is left out.
float DistanceToHome(glm::vec3 p) {
    const glm::vec3 d = p - FieldLayout::kHomePosition;
    return std::sqrt(d.x * d.x + d.z * d.z);
}

}  // namespace

BotSkill BotSkill::FromLevel(float level) {
    const float t = std::clamp(level, 0.0f, 1.0f);
    BotSkill skill;
    skill.reactionSeconds = Lerp(1.5f, 0.1f, t);
    skill.aimError = Lerp(1.2f, 0.03f, t);
    // Working a lane until it falls is what a player learns after aiming: none in the lower half.
    skill.thoroughness = t < 0.5f ? 0.0f : std::clamp(t * 2.0f - 1.0f, 0.25f, 1.0f);
    skill.throwBudget = t < 0.5f ? 0.0f : Lerp(30.0f, 20.0f, skill.thoroughness);
    skill.foresight = t;
    return skill;
}

BotPlayer::BotPlayer(BotSkill skill, unsigned seed, std::function<void(const BotInput&)> input)
    : _skill(skill), _random(seed), _input(std::move(input)) {}

void BotPlayer::Reset() {
    // The finger is lifted where it last was before the drag is forgotten; otherwise the game
    // would go on seeing a held button in the next round.
    if (_pressed) Post(BotInput::Kind::Up, _lastPointer);
    _pressed = _waitingForAxe = false;
    _drag.clear();
    _reaction = _skill.reactionSeconds;
    _defenceCooldown = 0;
}

void BotPlayer::Watch(float dt) {
    if (dt <= 0) return;
    const float blend = std::min(1.0f, dt / kTrackSeconds);
    for (Enemy* robot : RobotCensus::Robots()) {
        const glm::vec3 p = robot->transform()->position();
        auto [it, added] = _tracks.try_emplace(robot, Track{p, glm::vec3(0.0f)});
        Track& track = it->second;
        // A pooled robot back on the field is a new robot.
        if (!added && glm::distance(p, track.position) > kNewRobotJump) track = Track{p, glm::vec3(0.0f)};
        track.velocity += ((p - track.position) / dt - track.velocity) * blend;
        track.position = p;
    }
}

void BotPlayer::Update(float dt) {
    _lastDt = dt;
    Watch(dt);
    _reaction -= dt;
    _defenceCooldown -= dt;
    _windowCheck -= dt;
    if (AnswerWindows()) return;
    // A button is tapped with the finger free: between throws or while the axe flies.
    if (_defenceCooldown <= 0 && !_pressed && _drag.empty()) {
        _defenceCooldown = kDefenceLookSeconds;
        if (UseDefences(Look())) return;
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
    const int loaded = Balance().DamageAxe;
    const int damage = std::max(1, loaded > 0 ? loaded : BuiltInBalance().DamageAxe);
    std::vector<Sight> field;
    for (Enemy* robot : RobotCensus::Robots()) {
        if (robot->State() == e_State::Die || robot->HP() <= 0) continue;
        const Shield* shield = nullptr;
        if (const ShieldsController* shields = robot->m_shieldsController.get()) shield = shields->ActiveShield();
        const int hits = (robot->HP() + damage - 1) / damage + (shield != nullptr ? 1 : 0);
        field.push_back({robot, robot->transform()->position(), shield != nullptr && shield->StableShield(), shield != nullptr, hits});
    }
    // Nearest the home first: those are the ones shooting it soonest.
    std::sort(field.begin(), field.end(),
              [](const Sight& a, const Sight& b) { return DistanceToHome(a.position) < DistanceToHome(b.position); });
    return field;
}

float BotPlayer::AxeSpeed() const {
    const float loaded = Balance().MoveSpeedAxe;
    return loaded > 0 ? loaded : BuiltInBalance().MoveSpeedAxe;
}

glm::vec3 BotPlayer::Lead(const Sight& s, float seconds) const {
    if (s.robot->State() == e_State::Die) return s.position;
    // Robots walk toward their destination and stop short of the home, wherever that lies.
    const glm::vec3 ahead = FieldLayout::kEnemyDestination - s.position;
    const float length = glm::length(glm::vec3(ahead.x, 0, ahead.z));
    if (length < 1e-3f) return s.position;
    const glm::vec3 way = glm::vec3(ahead.x, 0, ahead.z) / length;
    // A beginner aims where the robot is heading at its walking pace; a sharp player by how it
    // has been moving.
    float speed = s.robot->State() == e_State::Walk ? s.robot->MoveSpeed() : 0.0f;
    if (_skill.thoroughness > 0 && speed > 0) {
        auto it = _tracks.find(s.robot);
        if (it != _tracks.end()) speed = std::max(0.0f, glm::dot(it->second.velocity, way));
    }
    const float travel = std::clamp(speed * seconds, 0.0f, std::max(0.0f, DistanceToHome(s.position) - kStopDistance));
    return s.position + way * travel;
}

void BotPlayer::PlanThrow(const std::vector<Sight>& field) {
    // A stable shield takes every axe that meets it first: a beginner leaves those robots to the
    // defences; a sharp player sweeps inside the shield.
    std::vector<const Sight*> open;
    for (const Sight& s : field)
        if (!s.stableShield || _skill.thoroughness >= 1.0f) open.push_back(&s);
    if (open.empty()) return;

    const glm::vec3 start = FieldLayout::kPlayerPosition + glm::vec3(0, 0, kDragStartAhead);
    const float flight = glm::distance(FieldLayout::kPlayerPosition, start);
    // The drag itself takes a frame a point before the axe leaves: planned once to count them.
    _dragSeconds = 0;
    auto plan = [&] { return _skill.thoroughness > 0 ? SweepPath(open, start, flight) : PassPath(open, start, flight); };
    const std::mt19937 before = _random;
    std::vector<glm::vec3> points = plan();
    _dragSeconds = static_cast<float>(points.size()) * _lastDt;
    _random = before;
    points = plan();
    for (glm::vec3& p : points) {
        p.x = std::clamp(p.x, -FieldLayout::kFieldHalfWidth, FieldLayout::kFieldHalfWidth);
        p.z = std::clamp(p.z, FieldLayout::kPlayerPosition.z + 0.2f, FieldLayout::kFieldFarZ);
        p.y = 0;
    }
    Post(BotInput::Kind::Down, points.front());
    _pressed = true;
    _drag.assign(points.begin() + 1, points.end());
}

std::vector<glm::vec3> BotPlayer::PassPath(std::vector<const Sight*> open, glm::vec3 start, float flight) {
    std::vector<glm::vec3> points{start};
    std::normal_distribution<float> error(0.0f, _skill.aimError);
    const float speed = AxeSpeed();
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
        glm::vec3 aim = Lead(*s, _dragSeconds + (flight + glm::distance(points.back(), s->position)) / speed);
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
    return points;
}

std::vector<glm::vec3> BotPlayer::SweepPath(std::vector<const Sight*> open, glm::vec3 start, float flight) {
    std::vector<glm::vec3> points{start};
    std::normal_distribution<float> error(0.0f, _skill.aimError);
    const float speed = AxeSpeed();
    auto secondsTo = [&](glm::vec3 p) { return _dragSeconds + (flight + glm::distance(points.back(), p)) / speed; };
    while (!open.empty()) {
        const Sight* first = open.front();
        const float t = secondsTo(first->position);
        const glm::vec3 at = Lead(*first, t);
        // The lane: robots the same pass meets. A stable shield is swept alone, inside its sphere.
        std::vector<const Sight*> lane{first};
        open.erase(open.begin());
        if (!first->stableShield) {
            for (auto it = open.begin(); it != open.end();) {
                const glm::vec3 p = Lead(**it, t);
                if (!(*it)->stableShield && std::abs(p.z - at.z) < kLaneDepth && std::abs(p.x - at.x) < kLaneWidth * _skill.thoroughness) {
                    lane.push_back(*it);
                    it = open.erase(it);
                } else {
                    ++it;
                }
            }
        }
        int crossings = 1;
        for (const Sight* s : lane) crossings = std::max(crossings, s->hitsNeeded);
        crossings = std::min(crossings, kMostCrossings);
        const float turn = first->stableShield ? kTurnInsideShield : kTurnPast;
        // Each end of the lane where the robots will be as the axe gets there.
        auto end = [&](bool right) {
            glm::vec3 sum(0.0f);
            float x = right ? -1e9f : 1e9f;
            for (const Sight* s : lane) {
                const glm::vec3 p = Lead(*s, secondsTo(s->position));
                sum += p;
                x = right ? std::max(x, p.x) : std::min(x, p.x);
            }
            glm::vec3 p = sum / static_cast<float>(lane.size());
            p.x = x + (right ? turn : -turn);
            return p + glm::vec3(error(_random), 0, error(_random) * 0.5f);
        };
        // In from the nearer end, then across as often as the toughest robot needs.
        bool right = points.back().x > at.x;
        glm::vec3 p = end(right);
        flight += glm::distance(points.back(), p);
        points.push_back(p);
        for (int c = 0; c < crossings; ++c) {
            right = !right;
            p = end(right);
            flight += glm::distance(points.back(), p);
            points.push_back(p);
        }
        if (_skill.throwBudget > 0 && flight >= _skill.throwBudget) break;
    }
    return points;
}

bool BotPlayer::UseDefences(const std::vector<Sight>& field) {
    if (field.empty()) return false;
    auto home = Game::Home();
    if (!home) return false;
    const int loadedHp = Balance().HomeHP;
    const int fullHp = loadedHp > 0 ? loadedHp : BuiltInBalance().HomeHP;
    const float health = static_cast<float>(home->HP()) / static_cast<float>(fullHp);
    int near = 0, approaching = 0, stableNear = 0, stableApproaching = 0, crowd = 0;
    for (const Sight& s : field) {
        const float d = DistanceToHome(s.position);
        if (d < kShootingRange) ++near;
        if (d < 11) ++approaching;
        if (d < 13) ++crowd;
        if (s.stableShield && d < 8) ++stableNear;
        if (s.stableShield && d < 12) ++stableApproaching;
    }
    // A beginner strikes once the home is hurt; a sharp player when the crowd at the door is at
    // its biggest, before it has shot much.
    const float f = _skill.foresight;
    const bool strike = f < 0.5f ? (health <= 0.5f && near > 0) || near >= 4 || (stableNear > 0 && health <= 0.75f)
                                 : (near >= 3 && crowd >= kStrikeCrowd) || (near >= 2 && health <= 0.6f) || stableNear >= 2 ||
                                       (stableNear > 0 && health <= 0.8f);
    if (strike && PressButton("ScreenGame", kAnnihilationButton)) {
        _defenceCooldown = 4.0f;
        return true;
    }
    auto barricade = Game::Barricade();
    const bool standing = barricade && barricade->gameObject()->activeInHierarchy();
    const bool block = f < 0.5f ? approaching >= 4 || stableApproaching > 0 : approaching >= 3 || stableApproaching > 0;
    if (!standing && block && PressButton("ScreenGame", kBarricadeButton)) {
        _defenceCooldown = 2.0f;
        return true;
    }
    return false;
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
    // Update does not run between rounds, so the window timer has to be run down here.
    _windowCheck -= dt;
    return AnswerWindows();
}

bool BotPlayer::AnswerWindows() {
    // A tap begun in an earlier frame is finished before anything else, so press and lift fall in
    // different frames. The reaction time starts over, which keeps a throw from following at once.
    if (_tapPending) {
        _tapPending = false;
        if (_input) _input({BotInput::Kind::Up, _tapAt});
        _reaction = _skill.reactionSeconds;
        return true;
    }
    // Windows wait until a throw in progress has been released, since a tap in the middle would
    // break into the drag.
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

// Records the pointer in world space and projects it only when sent. The state is updated even
// without a camera or a callback, so a lift still ends the gesture for the bot.
void BotPlayer::Post(BotInput::Kind kind, glm::vec3 world) {
    if (kind == BotInput::Kind::Up) _pressed = false;
    _lastPointer = world;
    const platform::Camera* camera = platform::Camera::main();
    if (camera == nullptr || !_input) return;
    glm::vec2 at(camera->WorldToScreenPoint(world));
    // Keeps the event on the screen: with a width of 1080 pixels, x ends up from 0 to 1079.
    at.x = std::clamp(at.x, 0.0f, static_cast<float>(platform::Screen::width() - 1));
    at.y = std::clamp(at.y, 0.0f, static_cast<float>(platform::Screen::height() - 1));
    _input({kind, at});
}

}  // namespace Sources
