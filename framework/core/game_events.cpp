#include "framework/core/game_events.h"

#include <algorithm>

#include "framework/core/game.h"

namespace Quorvel {
namespace {

// Room for a frame's worth of small events in one block; larger runs get a block of their own size.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

GameEvents::GameEvents() : platform::Object("GameEvents") {}

GameEvents::~GameEvents() {
    for (Run* run = _head; run != nullptr; run = run == _tail.last ? nullptr : run->following) {
        run->call(run->context, *run, _tail, detail::QueuedMode::Drop);
    }
    MarkPending(false);
}

void GameEvents::MarkPending(bool pending) {
    if (pending == _pending) return;
    _pending = pending;
    detail::RetiredListeners::AddPending(pending ? 1 : -1);
}

std::size_t GameEvents::Pending() const {
    std::size_t pending = 0;
    for (Run* run = _head; run != nullptr; run = run == _tail.last ? nullptr : run->following) {
        pending += run->call(run->context, *run, _tail, detail::QueuedMode::Count);
    }
    return pending;
}

GameEvents::Block* GameEvents::TakeBlock(std::size_t bytes) {
    for (std::size_t i = _spare.size(); i-- > 0;) {
        Block* b = _spare[i];
        if (b->capacity < bytes) continue;
        _spare.erase(_spare.begin() + static_cast<std::ptrdiff_t>(i));
        return b;
    }
    auto block = std::make_unique<Block>();
    block->capacity = std::max(kBlockBytes, bytes);
    block->data.reset(static_cast<std::byte*>(::operator new(block->capacity)));
    _blocks.push_back(std::move(block));
    return _blocks.back().get();
}

std::byte* GameEvents::NewBlock(std::size_t bytes) {
    Block* block = TakeBlock(bytes);
    _live.push_back(block);
    _limit = block->data.get() + block->capacity;
    return block->data.get();
}

void GameEvents::Recycle() {
    for (std::size_t i = _headBlock; i < _live.size(); ++i) _spare.push_back(_live[i]);
    _live.clear();
    _headBlock = 0;
    _head = nullptr;
    _tail = {};
    _lastList = nullptr;
    _limit = nullptr;
}

void GameEvents::FireEvents() {
    if (_firing) {
        Game::Trace(LogLevel::Error, "FireEvents: called from a listener while firing, ignored");
        return;
    }
    _firing = true;
    struct Done {
        bool& firing;
        ~Done() { firing = false; }
    } done{_firing};

    // After a listener threw last time, blocks already fired may still sit at the front.
    if (_headBlock > 0) {
        _live.erase(_live.begin(), _live.begin() + static_cast<std::ptrdiff_t>(_headBlock));
        _headBlock = 0;
    }
    // Blocks do not move, so the head's block can be held across listener calls.
    const Block* block = _head != nullptr ? _live[_headBlock] : nullptr;
    for (Run* run = _head; run != nullptr;) {
        // A throw leaves the failed event consumed and this run as the head.
        run->call(run->context, *run, _tail, detail::QueuedMode::Fire);
        if (run == _tail.last) break;
        run = _head = run->following;
        // Every live block holds a run, so the next run is in this block or the next one. A
        // block the head has left is free for events sent from here on.
        if (!block->Holds(run)) {
            _spare.push_back(_live[_headBlock]);
            block = _live[++_headBlock];
        }
    }
    Recycle();
    // Drained: no queued record holds a listener list now.
    MarkPending(false);
    detail::RetiredListeners::Reclaim();
}

}  // namespace Quorvel
