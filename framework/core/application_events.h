#pragma once
// The application-wide events: focus, pause, scene loaded, options changed, closing, saving.

#include <string>

#include "framework/core/event.h"

namespace Quorvel {

class DataOptions;

class ApplicationEvents {
public:
    Event<bool>& OnFocus() { return _onFocus; }
    Event<bool>& OnPause() { return _onPause; }
    Event<const std::string&>& OnSceneLoaded() { return _onSceneLoaded; }
    Event<DataOptions&>& OnChangeOptions() { return _onChangeOptions; }
    Event<>& OnClosing() { return _onClosing; }
    Event<>& OnPrepareSavingData() { return _onPrepareSavingData; }

    /// Immediate.
    void FireOnFocus(bool value) { _onFocus.FireUnique(value); }
    /// Immediate.
    void FireOnPause(bool value) { _onPause.FireUnique(value); }
    /// Deferred to the end of the update phase.
    void FireOnSceneLoaded(const std::string& value);
    /// Deferred to the end of the update phase.
    void FireOnChangeOptions(DataOptions& options);
    /// Immediate.
    void FireOnClosing() { _onClosing.FireUnique(); }
    /// Immediate.
    void FireOnPrepareSavingData() { _onPrepareSavingData.FireUnique(); }

    /// Drops every listener; for a host starting fresh.
    void Reset();

private:
    Event<bool> _onFocus;
    Event<bool> _onPause;
    Event<const std::string&> _onSceneLoaded;
    Event<DataOptions&> _onChangeOptions;
    Event<> _onClosing;
    Event<> _onPrepareSavingData;
};

}  // namespace Quorvel
