#pragma once
// The UI service: screens and windows asked for by class.

#include <memory>
#include <type_traits>

#include "framework/core/lifecycle.h"
#include "platform/core/object.h"

namespace Quorvel::Modules {

class IGameUiComponent {
public:
    virtual ~IGameUiComponent() = default;
    virtual void Show() = 0;
};

/// Marks screens: one is active at a time.
class IScreen : public virtual IGameUiComponent {};

/// A window shown over the active screen and closed on its own.
class IWindow : public virtual IGameUiComponent {
public:
    virtual void Hide() = 0;
};

class IGameUI : public virtual IGameModule {
public:
    /// The screen shown last; empty before the first.
    virtual std::shared_ptr<IScreen> GetActiveScreen() const = 0;
    virtual void SetActiveScreen(std::shared_ptr<IScreen> screen) = 0;

    /// The first UI component of type `t`, or empty.
    virtual std::shared_ptr<IGameUiComponent> Get(platform::Type t) = 0;
    /// Shows and returns the first component of type `t`, or empty.
    virtual std::shared_ptr<IGameUiComponent> Show(platform::Type t) = 0;
    /// Hides and returns the first window of type `t`, or empty.
    virtual std::shared_ptr<IWindow> Hide(platform::Type t) = 0;
    /// Goes back from the active screen; the screen gone back to, or empty.
    virtual std::shared_ptr<IScreen> BackScreen() = 0;

    virtual bool IsBlocked() const = 0;
    virtual void SetIsBlocked(bool blocked) = 0;
    virtual bool IsReady() const = 0;

    template <class T>
    std::shared_ptr<T> Get() {
        return std::dynamic_pointer_cast<T>(Get(platform::Type::Of<T>()));
    }
    template <class T>
    std::shared_ptr<T> Show() {
        return std::dynamic_pointer_cast<T>(Show(platform::Type::Of<T>()));
    }
    template <class T>
    std::shared_ptr<T> Hide() {
        static_assert(std::is_base_of_v<IWindow, T>, "Hide<T> closes windows: T must implement IWindow");
        return std::dynamic_pointer_cast<T>(Hide(platform::Type::Of<T>()));
    }
};

}  // namespace Quorvel::Modules
