/*
 * Fills an object's declared fields from its own scene object, a container or the core. The first
 * Setup for a runtime type runs DeclareBindings and stores field offsets in a shared map; later
 * instances of that type reuse them without declaring again.
 */
#include "framework/core/game_binding.h"

#include "framework/core/game.h"

namespace Quorvel {

std::unordered_map<std::type_index, GameBinding::CachedType>& GameBinding::Cached() {
    static std::unordered_map<std::type_index, CachedType> cached;
    return cached;
}

std::size_t GameBinding::CachedCount() { return Cached().size(); }

void GameBinding::Setup(platform::Object& b) { Setup(b, Game::Core()); }

void GameBinding::Setup(platform::Object& b, IGameContainer* c) {
    auto& cached = Cached();
    const std::type_index key = b.RuntimeIndex();
    auto it = cached.find(key);
    if (it == cached.end()) {
        // The entry is made even for a class that is not IBindable; its empty list lets later
        // calls skip the cast and return early in Bind.
        it = cached.emplace(key, CachedType{}).first;
        if (auto* bindable = dynamic_cast<IBindable*>(&b)) {
            Binder binder(dynamic_cast<const void*>(&b), it->second);
            bindable->DeclareBindings(binder);
        }
    }
    it->second.Bind(b, c);
}

void GameBinding::CachedType::Bind(platform::Object& behavior, IGameContainer* c) const {
    if (cachedBindFields.empty()) return;
    // Offsets were measured from the most derived object, so the same cast is needed here: a field
    // recorded at offset 48 is written at base + 48.
    char* base = static_cast<char*>(dynamic_cast<void*>(&behavior));
    auto* script = dynamic_cast<platform::Script*>(&behavior);
    IGameCore* core = Game::Core();
    auto fromCore = [&](const DataField& f) -> std::shared_ptr<platform::Object> {
        return core ? f.fromContainer(*core) : nullptr;
    };
    for (const DataField& f : cachedBindFields) {
        void* field = base + f.offset;
        switch (f.attribute) {
            case BindType::Universal: {
                // First match wins: own component, then container, then core. If all fail, the
                // field is set to null.
                std::shared_ptr<platform::Object> value;
                if (script != nullptr && f.componentType && f.fromGameObject) value = f.fromGameObject(*script->gameObject());
                if (!value && c != nullptr) value = f.fromContainer(*c);
                if (!value) value = fromCore(f);
                f.assign(field, value);
                break;
            }
            case BindType::Container:
                // Without a container the field keeps its value, but a failed lookup overwrites it
                // with null.
                if (c != nullptr) f.assign(field, f.fromContainer(*c));
                break;
            case BindType::Behaviour:
                if (script != nullptr) {
                    f.assign(field, f.fromGameObject ? f.fromGameObject(*script->gameObject()) : nullptr);
                }
                break;
            case BindType::Framework:
                f.assign(field, fromCore(f));
                break;
        }
    }
}

}  // namespace Quorvel
