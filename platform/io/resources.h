#pragma once
// Data assets loaded by name from the resource folder: `<root>/<name>.json`, holding
// `{"type": "Quorvel.StartupConfig", "name"?: "...", <fields>}`.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/async_operation.h"
#include "platform/io/data_asset.h"
#include "platform/io/file_text.h"

namespace platform {

namespace detail {
class AssetLoad;
}

/// One load by name; done when the asset and every asset it references are read, or on the first error.
class ResourceRequest : public AsyncOperation {
public:
    /// Made by Resources::LoadAsync; a request built any other way completes empty on its first step.
    explicit ResourceRequest(std::string name);
    ~ResourceRequest() override;

    /// The loaded asset once done; empty while loading and when the load failed. Shared with the
    /// cache: clone it before changing it.
    const std::shared_ptr<DataAsset>& asset() const { return _asset; }
    /// The asset as T; empty when it is not one.
    template <class T>
    std::shared_ptr<T> assetAs() const {
        return std::dynamic_pointer_cast<T>(_asset);
    }
    /// The requested resource name.
    const std::string& resourceName() const { return _name; }
    /// Once done without an asset: the error line that says which file and reference failed.
    const std::string& error() const { return _error; }
    /// Once done without an asset: true when the requested asset's own file is not there.
    bool missing() const { return _missing; }

    /// Reads one file per call (the host calls it once a frame through AsyncOperation::StepAll).
    void Step() override;

private:
    friend class Resources;
    void Finish(std::shared_ptr<DataAsset> asset);

    std::string _name;
    std::string _error;
    bool _missing = false;
    std::shared_ptr<DataAsset> _asset;
    std::unique_ptr<detail::AssetLoad> _load;
};

class Resources {
public:
    using Factory = std::shared_ptr<DataAsset> (*)();

    /// A larger asset file fails its load as unreadable, whatever it holds.
    static constexpr FileCap kCap{16u << 20, "a data asset"};

    /// Reads the text at `path` (`<root>/<name>.json`) the way FileText::Read does.
    using Source = std::function<FileText::Result(const std::string& path, std::string& text, std::string& problem)>;

    /// Makes files whose "type" is T's full name ("Quorvel.StartupConfig") loadable. Call once per
    /// class before loading; calling again does nothing.
    template <class T>
    static void RegisterType() {
        static_assert(std::is_base_of_v<DataAsset, T>, "Resources::RegisterType<T>: T must derive from platform::DataAsset");
        static_assert(!std::is_abstract_v<T>,
                      "Resources::RegisterType<T>: T is abstract; derive it through platform::DataAssetOf<T, Base>");
        static_assert(std::is_default_constructible_v<T>, "Resources::RegisterType<T>: T needs a parameterless constructor");
        RegisterType(Type::Of<T>().FullName(), [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); });
    }
    /// The same by name, for classes whose file type name is not their C++ name. A null factory is ignored.
    static void RegisterType(const std::string& typeName, Factory factory);
    /// True when files of this type name can be loaded.
    static bool IsRegistered(std::string_view typeName);

    /// Where asset texts come from from now on: empty (the default) reads the files; a fuzzer
    /// or a benchmark serves them from memory through the same parsing.
    static void SetSource(Source source);
    /// The folder assets are read from; AXE_ASSETS_DIR "/Resources" until set.
    static void SetRoot(std::string dir);
    /// The folder loads started from now on read.
    static const std::string& Root();

    /// Starts loading `name` and the assets it references, one file a frame. A cached asset gives a
    /// request that is already done. Never empty; failures complete with an empty asset and one error line.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& name);
    /// The same load run to the end at once; empty on failure.
    static std::shared_ptr<DataAsset> Load(const std::string& name);
    /// Load, as T; empty when the asset is missing or of another class.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        return std::dynamic_pointer_cast<T>(Load(name));
    }
    /// The cached asset of that name, or empty; never reads a file.
    static std::shared_ptr<DataAsset> Cached(const std::string& name);

    /// Forgets every cached asset; loads in progress finish with their own copies.
    static void UnloadAll();
    /// UnloadAll and the default root; registered types stay (they are facts of the code).
    static void ResetForTests();
};

}  // namespace platform
