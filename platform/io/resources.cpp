/*
 * Turns JSON files into shared data assets, one instance per name in a process-wide cache.
 * LoadAsync and Load check the name and the cache, then drive the same AssetLoad, the first one
 * step at a time through ResourceRequest, the second in a loop. AssetLoad keeps a stack of frames:
 * an asset is read, its references are pushed and finished first, and then its own fields are
 * filled and it enters the cache. An unreadable reference is left empty, whereas a cycle or an
 * invalid reference name fails the whole load. Types must be registered before files that use them
 * are read.
 */
#include "platform/io/resources.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

#include "platform/app/debug.h"
#include "platform/io/asset_name.h"
#include "platform/io/file_text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

struct ResourceState {
    std::unordered_map<std::string, Resources::Factory> types;
    // Holds strong references, so an asset stays loaded after its last user lets go, until
    // UnloadAll.
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> cache;
    // The adjacent literals are joined at compile time, so AXE_ASSETS_DIR has to be a string
    // literal.
    std::string root = AXE_ASSETS_DIR "/Resources";
    Resources::Source source;
};

// Built on first use, so a type registered during static initialisation in another source file
// finds the maps ready.
ResourceState& State() {
    static ResourceState state;
    return state;
}


}  // namespace

namespace detail {

/// A depth-first load of one asset and the assets it references, at most one file read per Step.
class AssetLoad {
public:
    // `_requested` copies the name before the body moves it into the first frame. The empty parent
    // path marks that frame as the requested asset.
    AssetLoad(std::string name, std::string root) : _requested(name), _root(std::move(root)) {
        _stack.emplace_back(std::move(name), "");
    }

    /// Advances the load; true once it is over (result then holds the asset, or empty on failure).
    bool Step() {
        bool readThisStep = false;
        while (!_done) {
            Frame& top = _stack.back();
            if (!top.read) {
                // A second unread frame ends this step and is read by the next one. Work that
                // needs no file, such as finishing assets or skipping known references, goes on
                // within the same step.
                if (readThisStep) return false;
                readThisStep = true;
                if (!Read(top)) {
                    if (_done) return true;
                    // A referenced asset that cannot be read leaves its reference empty: the one
                    // that refers to it still loads, as a start-up list with one broken entry must.
                    _loaded[top.name] = nullptr;
                    // Destroys `top`, so its name has to be recorded before this. The null entry
                    // makes Known answer true, and the missing file is not tried again for another
                    // asset that refers to it.
                    _stack.pop_back();
                }
                continue;
            }
            if (top.next < top.refs.size()) {
                // `next` moves on before the reference is followed, so the parent resumes with the
                // following one when the child is popped.
                std::string ref = top.refs[top.next++];
                if (Known(ref)) continue;
                if (!IsSafeAssetName(ref)) {
                    Fail("Resources: " + top.path + ": invalid referenced asset name '" + PrintableAssetName(ref) + "'");
                    return true;
                }
                // The stack holds the unfinished ancestors, so meeting one again is a cycle: with
                // A referring to B and B to A, the message shows "A -> B -> A". Two assets sharing
                // a reference are no cycle, because the shared one is finished by then and Known
                // skips it.
                auto onStack = std::find_if(_stack.begin(), _stack.end(), [&](const Frame& f) { return f.name == ref; });
                if (onStack != _stack.end()) {
                    std::string chain;
                    for (auto it = onStack; it != _stack.end(); ++it) chain += it->name + " -> ";
                    Fail("Resources: " + top.path + ": reference cycle " + chain + ref);
                    return true;
                }
                std::string parentPath = top.path;  // `top` dangles once the stack grows
                _stack.emplace_back(std::move(ref), std::move(parentPath));
                continue;
            }
            Finalize();
        }
        return true;
    }

    // Counts files read against those known to be waiting. With the root read and two references
    // left, this is 1 / (1 + 2 + 1) = 0.25; once the first of them is finished and has none of its
    // own, 2 / (2 + 1 + 1) = 0.5. The extra 1 avoids division by zero and keeps the value below 1
    // until the load is over.
    float Progress() const {
        size_t pending = 0;
        for (const auto& f : _stack) pending += (f.read ? 0 : 1) + (f.refs.size() - f.next);
        return static_cast<float>(_read) / static_cast<float>(_read + pending + 1);
    }

    std::shared_ptr<DataAsset> result;
    /// The line the failed load logged, and whether it failed because the requested file is absent.
    std::string error;
    bool missing = false;

private:
    struct Frame {
        Frame(std::string n, std::string parent) : name(std::move(n)), parentPath(std::move(parent)) {}
        std::string name;
        // Also decides how a failed read ends: with no parent the load fails, with one only the
        // reference is dropped.
        std::string parentPath;  // empty for the requested asset
        std::string path;
        bool read = false;
        JsonValue doc;
        std::shared_ptr<DataAsset> asset;
        std::vector<std::string> refs;
        size_t next = 0;
    };

    // True when the name needs no read, which includes references that already failed. A cache hit
    // is copied into `_loaded`, so an UnloadAll in the middle of the load cannot take it away
    // before Finalize needs it.
    bool Known(const std::string& name) {
        if (_loaded.contains(name)) return true;
        if (auto cached = Resources::Cached(name)) {
            _loaded[name] = cached;
            return true;
        }
        return false;
    }

    // False when the frame cannot be read: the whole load has failed (the requested asset), or
    // the frame's reference is to be left empty (a referenced one; the line says so).
    bool Read(Frame& frame) {
        // Hides the member Fail on purpose within Read: for a referenced frame it only logs,
        // leaving `_done` false so that Step can drop the frame and carry on.
        auto Fail = [this, &frame](std::string line) {
            if (frame.parentPath.empty()) {
                this->Fail(std::move(line));
            } else {
                line += "; the reference is left empty";
                if (_stack.size() > 1) line += " (while loading '" + _requested + "')";
                Debug::LogError(line);
            }
        };
        frame.path = (fs::path(_root) / (frame.name + ".json")).string();
        std::string content;
        std::string problem;
        // Looked up at each read, so SetSource also affects loads already running, whereas the
        // root was copied when the load began.
        const Resources::Source& source = State().source;
        const FileText::Result read = source ? source(frame.path, content, problem)
                                             : FileText::Read(frame.path, Resources::kCap, content, problem);
        if (read == FileText::Result::Missing) {
            missing = frame.parentPath.empty();
            if (frame.parentPath.empty())
                Fail("Resources: no asset '" + frame.name + "' (" + frame.path + " not found)");
            else
                Fail("Resources: " + frame.parentPath + ": referenced asset '" + frame.name + "' not found (" +
                     frame.path + ")");
            return false;
        }
        if (read != FileText::Result::Read) {
            Fail("Resources: " + frame.path + ": " + problem);
            return false;
        }
        if (!Json::Parse(content, frame.doc, problem)) {
            Fail("Resources: " + frame.path + ": malformed JSON: " + problem);
            return false;
        }
        if (!frame.doc.is_object()) {
            Fail("Resources: " + frame.path + ": expected a JSON object, found " + frame.doc.type_name());
            return false;
        }
        auto type = frame.doc.find("type");
        if (type == frame.doc.end() || !type->is_string()) {
            Fail("Resources: " + frame.path + ": no \"type\" naming the asset's class");
            return false;
        }
        auto& types = State().types;
        auto factory = types.find(type->get<std::string>());
        if (factory == types.end()) {
            Fail("Resources: " + frame.path + ": unknown type '" + type->get<std::string>() + "'");
            return false;
        }
        auto name = frame.doc.find("name");
        if (name != frame.doc.end() && !(name->is_string() && name->get<std::string>() == frame.name))
            Debug::LogWarning("Resources: " + frame.path + ": \"name\" " + name->dump() +
                              " differs from the resource name '" + frame.name + "'; the resource name is used");

        frame.asset = factory->second();
        frame.asset->setName(frame.name);
        // First of two passes over the fields: this one gathers the names of the references, and
        // Finalize runs the second when they are loaded. Names are kept once each, so a repeated
        // reference is neither followed nor counted twice.
        JsonReadContext collect;
        collect.collect = [&frame](const std::string& ref) {
            if (std::find(frame.refs.begin(), frame.refs.end(), ref) == frame.refs.end()) frame.refs.push_back(ref);
        };
        frame.asset->FieldsFromJson(frame.doc, collect);
        frame.read = true;
        ++_read;
        return true;
    }

    void Finalize() {
        // The frame is moved out and popped first, so an empty stack below means that the
        // requested asset itself has just been finished.
        Frame frame = std::move(_stack.back());
        _stack.pop_back();
        // Another load may have finished the same asset meanwhile; keep one instance per name.
        std::shared_ptr<DataAsset> asset = Resources::Cached(frame.name);
        if (!asset) {
            JsonReadContext fill;
            fill.where = "Resources: " + frame.path;
            fill.warnUnknownKeys = true;
            fill.reservedKeys = {"type", "name"};
            // This load's own results come before the cache, so references resolve even if
            // UnloadAll ran meanwhile. A reference that failed resolves to null.
            fill.resolve = [this](const std::string& ref) -> std::shared_ptr<Object> {
                auto it = _loaded.find(ref);
                if (it != _loaded.end()) return it->second;
                return Resources::Cached(ref);
            };
            // Tells a reference whose failure is already logged from one that this load knows
            // nothing about.
            fill.broken = [this](const std::string& ref) {
                auto it = _loaded.find(ref);
                return it != _loaded.end() && !it->second;
            };
            frame.asset->FieldsFromJson(frame.doc, fill);
            asset = frame.asset;
            // Each asset is cached as soon as it is finished, so references completed before a
            // later failure stay available to other loads.
            State().cache[frame.name] = asset;
        }
        _loaded[frame.name] = asset;
        if (_stack.empty()) {
            result = asset;
            _done = true;
        }
    }

    // Ends the load for good: `result` is emptied and later calls to Step return true at once.
    void Fail(std::string line) {
        if (_stack.size() > 1) line += " (while loading '" + _requested + "')";
        Debug::LogError(line);
        error = line;
        result.reset();
        _done = true;
    }

    std::string _requested;
    std::string _root;
    std::vector<Frame> _stack;
    std::unordered_map<std::string, std::shared_ptr<DataAsset>> _loaded;
    size_t _read = 0;
    bool _done = false;
};

}  // namespace detail

ResourceRequest::ResourceRequest(std::string name) : _name(std::move(name)) {}
ResourceRequest::~ResourceRequest() = default;

void ResourceRequest::Step() {
    if (!_load) {
        Finish(nullptr);
        return;
    }
    if (_load->Step()) {
        // The outcome is taken out before `_load` is destroyed, and Finish comes last so that
        // error() and missing() are already set when the request completes.
        auto asset = std::move(_load->result);
        _error = std::move(_load->error);
        _missing = _load->missing;
        _load.reset();
        Finish(std::move(asset));
    } else {
        // Reading a file can reveal new references and lower the load's own figure; the maximum
        // keeps the reported progress from going backwards.
        SetProgress(std::max(progress(), _load->Progress()));
    }
}

void ResourceRequest::Finish(std::shared_ptr<DataAsset> asset) {
    _asset = std::move(asset);
    Complete();
}

void Resources::RegisterType(const std::string& typeName, Factory factory) {
    // emplace keeps an existing entry, so the first factory registered under a name stays in use.
    if (factory) State().types.emplace(typeName, factory);
}

bool Resources::IsRegistered(std::string_view typeName) { return State().types.contains(std::string(typeName)); }

void Resources::SetSource(Source source) { State().source = std::move(source); }

void Resources::SetRoot(std::string dir) { State().root = std::move(dir); }
const std::string& Resources::Root() { return State().root; }

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& name) {
    auto request = std::make_shared<ResourceRequest>(name);
    if (!IsSafeAssetName(name)) {
        request->_error = "Resources: invalid asset name '" + PrintableAssetName(name) + "'";
        Debug::LogError(request->_error);
        request->Finish(nullptr);
        return request;
    }
    // Finishes the request on the spot without handing it to AsyncOperation, so the caller must
    // check whether it is done and not wait for a step.
    if (auto cached = Cached(name)) {
        request->Finish(std::move(cached));
        return request;
    }
    request->_load = std::make_unique<detail::AssetLoad>(name, Root());
    AsyncOperation::Begin(request);
    return request;
}

std::shared_ptr<DataAsset> Resources::Load(const std::string& name) {
    if (!IsSafeAssetName(name)) {
        Debug::LogError("Resources: invalid asset name '" + PrintableAssetName(name) + "'");
        return nullptr;
    }
    if (auto cached = Cached(name)) return cached;
    detail::AssetLoad load(name, Root());
    // Ends because each pass reads a file or finishes the load, and a cycle is a failure. If a
    // LoadAsync of the same asset is under way, whichever finishes first fills the cache and the
    // other takes that instance.
    while (!load.Step()) {
    }
    return load.result;
}

std::shared_ptr<DataAsset> Resources::Cached(const std::string& name) {
    auto& cache = State().cache;
    auto it = cache.find(name);
    return it == cache.end() ? nullptr : it->second;
}

// Assets still held elsewhere live on, but loading the same name again makes a second, separate
// instance.
void Resources::UnloadAll() { State().cache.clear(); }

void Resources::ResetForTests() {
    UnloadAll();
    State().root = AXE_ASSETS_DIR "/Resources";
    State().source = nullptr;
}

}  // namespace platform
