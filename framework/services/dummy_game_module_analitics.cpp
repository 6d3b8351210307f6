/*
 * Formats analytics events and screen visits as log lines. Both calls share one writer and differ
 * only in their prefix.
 */
#include "framework/services/dummy_game_module_analitics.h"

#include "framework/common/list_extensions.h"
#include "platform/app/debug.h"

namespace Quorvel::Dummies {
namespace {

void Write(const char* prefix, const std::string& what, const Modules::AnaliticsParams* params) {
    std::string line = prefix + what;
    // Null params leave just the prefix and name; otherwise the list starts on a new line below
    // them.
    if (params != nullptr) line += "\n" + ListExtensions::BuildString(*params, 2);
    platform::Debug::Log(line);
}

}  // namespace

void DummyGameModuleAnalitics::Event(const std::string& event, const Modules::AnaliticsParams* params) {
    Write("[DummyAnalitics: Event]: ", event, params);
}

void DummyGameModuleAnalitics::ScreenVisit(const std::string& screen, const Modules::AnaliticsParams* params) {
    Write("[DummyAnalitics: ScreenVisit]: ", screen, params);
}

}  // namespace Quorvel::Dummies
