// A preferences file as the game finds it at start: read by the store, its records loaded into
// the launch tracker and the options, updated and saved back as text. The store runs in memory,
// over the same parsing and saving code, so a run pays for no disk.

#include <cstddef>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "framework/core/application_events.h"
#include "framework/core/game.h"
#include "framework/core/game_registry.h"
#include "framework/core/listener_list.h"
#include "framework/core/player_prefs_store.h"
#include "framework/services/data_launches.h"
#include "framework/services/data_options.h"
#include "framework/services/processing_base.h"
#include "framework/services/processing_launches.h"
#include "fuzz/fuzz_check.h"
#include "platform/io/json.h"
#include "platform/io/player_prefs.h"

using platform::PlayerPrefs;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    axe_fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::OpenInMemory(std::string(text));

    // A file that is not a store of records is tried as one record's text too.
    const std::string launchesKey = "Quorvel.Data.DataLaunches";
    if (!PlayerPrefs::HasKey(launchesKey)) PlayerPrefs::SetString(launchesKey, std::string(text));
    Quorvel::Data::DataLaunches before;
    (void)before.FromJsonText(PlayerPrefs::GetString(launchesKey));
    const std::int32_t expected = before.Launches == INT32_MAX ? INT32_MAX : before.Launches + 1;

    Quorvel::Game::State() = {};
    Quorvel::PlayerPrefsStore store;
    {
        Quorvel::GameRegistry core;
        core.SetPreferenceStore(&store);
        Quorvel::Game::SetCore(&core);
        auto tracker = Quorvel::Processing::ProcessingBase::Add<Quorvel::Processing::ProcessingLaunches>();
        // The options record loads from the same store beside it.
        auto options = core.Add(std::make_shared<Quorvel::DataOptions>());
        tracker->OnFocus(false);
        tracker->OnFocus(true);
        core.SaveSessions();
        // A launch is counted, and a count at its limit stays there.
        FUZZ_CHECK(tracker->data() && tracker->data()->Launches == expected);
        Quorvel::Game::SetCore(nullptr);
    }
    Quorvel::Game::Application().Reset();
    // The host frees retired listener lists once a frame; here once a run, or every run would
    // look like a leak to the fuzzer and pay for a leak scan.
    Quorvel::detail::RetiredListeners::Reclaim();

    // What was saved reads back as a record, and survives the store's own file form unchanged.
    const std::string saved = PlayerPrefs::GetString(launchesKey);
    Quorvel::Data::DataLaunches again;
    FUZZ_CHECK(again.FromJsonText(saved));
    FUZZ_CHECK(again.Launches == expected);
    platform::JsonValue reread;
    std::string problem;
    FUZZ_CHECK(platform::Json::Parse(platform::Json::Dump(platform::JsonValue(saved)), reread, problem));
    FUZZ_CHECK(reread.is_string() && reread.get<std::string>() == saved);
    PlayerPrefs::Close();
    return 0;
}
