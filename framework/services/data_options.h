/*
 * Keeps the sound, music, vibration, notification, purchase and consent settings behind getters
 * and setters. Each setter goes through one helper that raises a dirty flag and stores the value.
 * The watcher polls that flag at the end tick, so several changes in one frame lead to a single
 * announcement. The field visitor gets the settings by reference and bypasses the setters, so
 * values it writes leave the flag alone.
 */
#pragma once
// The player's options: a persisted record and the module filed under its own class.

#include "framework/core/data_session_of.h"
#include "framework/core/lifecycle.h"
#include "framework/services/privacy_data_consent.h"
#include "platform/core/object.h"

namespace Quorvel {

/// Every setter marks the record dirty, also when the value does not change; the options watcher
/// announces that once per frame.
class DataOptions : public DataSessionOf<DataOptions>, public IGameModule {
public:
    DataOptions();

    platform::Type ServiceInterface() const override { return platform::Type::Of<DataOptions>(); }

    bool SoundMute() const { return _soundMute; }
    void SetSoundMute(bool value) { Mark(_soundMute, value); }
    float SoundVolume() const { return _soundVolume; }
    // Stored as given, with no clamping: 1.5 is read back as 1.5.
    void SetSoundVolume(float value) { Mark(_soundVolume, value); }
    bool MusicMute() const { return _musicMute; }
    void SetMusicMute(bool value) { Mark(_musicMute, value); }
    float MusicVolume() const { return _musicVolume; }
    void SetMusicVolume(float value) { Mark(_musicVolume, value); }
    bool Vibration() const { return _vibration; }
    void SetVibration(bool value) { Mark(_vibration, value); }
    bool Notifications() const { return _notifications; }
    void SetNotifications(bool value) { Mark(_notifications, value); }
    bool Purchased() const { return _purchased; }
    void SetPurchased(bool value) { Mark(_purchased, value); }
    ::Quorvel::PrivacyDataConsent PrivacyDataConsent() const { return _privacyDataConsent; }
    void SetPrivacyDataConsent(::Quorvel::PrivacyDataConsent value) { Mark(_privacyDataConsent, value); }

    /// Not persisted; read and cleared by the options watcher.
    bool IsDirty() const { return _isDirty; }
    // Passing true requests an announcement without changing a setting.
    void SetIsDirty(bool value) { _isDirty = value; }

    // The strings are the keys of the persisted record, so a renamed key no longer matches data
    // saved under the old one.
    template <class V>
    void VisitFields(V& v) {
        v("_soundMute", _soundMute);
        v("_soundVolume", _soundVolume);
        v("_musicMute", _musicMute);
        v("_musicVolume", _musicVolume);
        v("_vibration", _vibration);
        v("_notifications", _notifications);
        v("_purchased", _purchased);
        v("_privacyDataConsent", _privacyDataConsent);
    }

private:
    // T is deduced from both arguments, so the value must have exactly the field's type; a double
    // for a float field does not compile.
    template <class T>
    void Mark(T& field, T value) {
        _isDirty = true;
        field = value;
    }

    bool _soundMute = false;
    float _soundVolume = 1.0f;
    bool _musicMute = false;
    float _musicVolume = 1.0f;
    bool _vibration = true;
    bool _notifications = true;
    bool _purchased = false;
    ::Quorvel::PrivacyDataConsent _privacyDataConsent = ::Quorvel::PrivacyDataConsent::Unknow;
    // Starts false, so the defaults alone cause no announcement.
    bool _isDirty = false;
};

}  // namespace Quorvel
