#pragma once
// The deferred event queue: events sent during a frame fire at the end of its update phase.

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/core/event.h"
#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel {

class GameEvents : public platform::Object, public IGameModule {
public:
    GameEvents();
    ~GameEvents() override;

    platform::Type ServiceInterface() const override { return platform::Type::Of<GameEvents>(); }

    /// Queues `d` with its listeners as they are now and a copy of the arguments. An event
    /// without listeners is dropped. Main thread.
    template <class... Args, class... Values>
    void Send(const Event<Args...>& d, Values&&... args);

    /// Fires queued events oldest first, each distinct listener once; events sent meanwhile fire
    /// in the same call. Returns when the queue is empty. Called once a frame by the core.
    void FireEvents();

    std::size_t Pending() const { return _events.size(); }

private:
    struct Record {
        virtual ~Record() = default;
        /// Fires, then drops the listeners and arguments, also when a listener throws.
        virtual void Fire() = 0;
        std::size_t pool = 0;
    };

    // Values are copied; a `const T&` argument is kept as a copy too. Only a non-const reference
    // (an object that outlives the frame, such as the options record) is kept as a reference.
    template <class A>
    static constexpr bool kByReference = std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>;
    template <class A>
    using Stored = std::conditional_t<kByReference<A>, std::reference_wrapper<std::remove_reference_t<A>>, std::decay_t<A>>;

    template <class... Args>
    struct TypedRecord final : Record {
        const detail::ListenerList<Args...>* d = nullptr;
        std::optional<std::tuple<Stored<Args>...>> args;

        void Fire() override {
            struct Reset {
                TypedRecord& r;
                ~Reset() {
                    r.d = nullptr;
                    r.args.reset();
                }
            } reset{*this};
            std::apply([this](auto&... a) { Event<Args...>::FireUnique(d, Unwrap<Args>(a)...); }, *args);
        }
    };

    template <class A, class S>
    static decltype(auto) Unwrap(S& stored) {
        if constexpr (kByReference<A>) {
            return stored.get();
        } else {
            return static_cast<S&>(stored);
        }
    }

    static std::size_t NextPoolId();
    template <class... Args>
    static std::size_t PoolId() {
        static const std::size_t id = NextPoolId();
        return id;
    }

    void Recycle(Record* record) { _stack[record->pool].push_back(record); }
    // The listener lists a queue may hold stay alive while any queue is non-empty.
    void MarkPending(bool pending);

    std::vector<std::unique_ptr<Record>> _records;  // every record ever made; owned here
    std::vector<std::vector<Record*>> _stack;        // spare records, one pool per argument list
    std::vector<Record*> _events;
    bool _pending = false;
};

template <class... Args, class... Values>
void GameEvents::Send(const Event<Args...>& d, Values&&... args) {
    const auto* list = d.Snapshot();
    if (list == nullptr) return;
    const std::size_t pool = PoolId<Args...>();
    if (_stack.size() <= pool) _stack.resize(pool + 1);
    Record* record;
    auto& spare = _stack[pool];
    if (!spare.empty()) {
        record = spare.back();
        spare.pop_back();
    } else {
        _records.push_back(std::make_unique<TypedRecord<Args...>>());
        record = _records.back().get();
        record->pool = pool;
    }
    auto* typed = static_cast<TypedRecord<Args...>*>(record);
    typed->d = list;
    typed->args.emplace(std::forward<Values>(args)...);
    if (!_pending) MarkPending(true);
    _events.push_back(record);
}

}  // namespace Quorvel
