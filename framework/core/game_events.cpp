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
    std::size_t block = _headBlock;
    std::size_t offset = _headOffset;
    for (Run* run = RunAt(block, offset); run != nullptr; run = NextRun(*run, block, offset)) {
        run->call(run->context, *run, _tail, detail::QueuedMode::Drop);
    }
    MarkPending(false);
}

void GameEvents::MarkPending(bool pending) {
    if (pending == _pending) return;
    _pending = pending;
    detail::RetiredListeners::AddPending(pending ? 1 : -1);
}

std::size_t GameEvents::BlockEnd(std::size_t block) const {
    const Block* b = _live[block];
    return block + 1 == _live.size() ? static_cast<std::size_t>(_tail.cursor - b->data.get()) : b->used;
}

GameEvents::Run* GameEvents::RunAt(std::size_t& block, std::size_t& offset) const {
    for (; block < _live.size(); ++block, offset = 0) {
        if (offset < BlockEnd(block)) return std::launder(reinterpret_cast<Run*>(_live[block]->data.get() + offset));
    }
    return nullptr;
}

GameEvents::Run* GameEvents::NextRun(Run& run, std::size_t& block, std::size_t& offset) const {
    offset = AlignUp(static_cast<std::size_t>(_tail.EndOf(run) - _live[block]->data.get()), alignof(Run));
    return RunAt(block, offset);
}

std::size_t GameEvents::Pending() const {
    std::size_t pending = 0;
    std::size_t block = _headBlock;
    std::size_t offset = _headOffset;
    for (Run* run = RunAt(block, offset); run != nullptr; run = NextRun(*run, block, offset)) {
        pending += run->call(run->context, *run, _tail, detail::QueuedMode::Count);
    }
    return pending;
}

GameEvents::Block* GameEvents::TakeBlock(std::size_t bytes) {
    for (std::size_t i = _spare.size(); i-- > 0;) {
        Block* b = _spare[i];
        if (b->capacity < bytes) continue;
        _spare.erase(_spare.begin() + static_cast<std::ptrdiff_t>(i));
        b->used = 0;
        return b;
    }
    auto block = std::make_unique<Block>();
    block->capacity = std::max(kBlockBytes, bytes);
    block->data.reset(static_cast<std::byte*>(::operator new(block->capacity)));
    _blocks.push_back(std::move(block));
    return _blocks.back().get();
}

std::byte* GameEvents::NewBlock(std::size_t bytes) {
    if (!_live.empty()) _live.back()->used = static_cast<std::size_t>(_tail.cursor - _live.back()->data.get());
    Block* block = TakeBlock(bytes);
    _live.push_back(block);
    _limit = block->data.get() + block->capacity;
    return block->data.get();
}

void GameEvents::Recycle() {
    for (std::size_t i = _headBlock; i < _live.size(); ++i) _spare.push_back(_live[i]);
    _live.clear();
    _headBlock = 0;
    _headOffset = 0;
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
    for (;;) {
        Run* run = RunAt(_headBlock, _headOffset);
        if (run == nullptr) break;
        // A throw leaves the failed event consumed and this run as the head.
        run->call(run->context, *run, _tail, detail::QueuedMode::Fire);
        if (run == _tail.last) break;
        const std::size_t left = _headBlock;
        NextRun(*run, _headBlock, _headOffset);
        // Blocks the head has left are free for events sent from here on.
        for (std::size_t i = left; i < _headBlock; ++i) _spare.push_back(_live[i]);
    }
    Recycle();
    // Drained: no queued record holds a listener list now.
    MarkPending(false);
    detail::RetiredListeners::Reclaim();
}

}  // namespace Quorvel
