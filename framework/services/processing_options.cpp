/*
 * Polls the options record at the end tick and passes on a pending change.
 */
#include "framework/services/processing_options.h"

#include "framework/core/application_events.h"
#include "framework/core/game_ticks.h"

namespace Quorvel::Processing {

void ProcessingOptions::OnCreated() { options = Game::Get<DataOptions>(); }

void ProcessingOptions::OnAwake() {
    if (auto ticks = Game::Ticks()) ticks->Add(this);
}

void ProcessingOptions::OnEndTick() {
    if (!options || !options->IsDirty()) return;
    // Cleared before firing, so a setter called by a listener marks the record for another
    // announcement.
    options->SetIsDirty(false);
    Game::Application().FireOnChangeOptions(*options);
}

}  // namespace Quorvel::Processing
