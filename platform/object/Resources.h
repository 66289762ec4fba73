#pragma once
// Assets by resource path under the assets folder ("Main/GameStrings" is
// assets/Main/GameStrings.json). Paths are exact and case-sensitive; an
// unknown path gives none and a warning.
//
// An asset type T derives from Asset and offers
//   static std::shared_ptr<T> LoadAsset(const std::string& resourcePath);
// which returns none when the asset does not exist or cannot be read, and never throws.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wbn::platform {

class AsyncOperation;
class JsonDocument;

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // resource path it was loaded from
};

// A text or JSON data asset.
class TextAsset : public Asset {
public:
    TextAsset();
    ~TextAsset() override;

    std::string text;
    // The text parsed as JSON; a null value (and an error in the log) when it is not JSON.
    const nlohmann::json& Json() const;

    [[nodiscard]] static std::shared_ptr<TextAsset> LoadAsset(const std::string& resourcePath);

private:
    mutable std::unique_ptr<nlohmann::json> json_;  // parsed on first use
};

class Resources {
public:
    // The assets folder: WBN_ASSETS, else "assets" beside the executable (or one
    // or two folders up), else the source tree's; SetRoot overrides (tests).
    static std::string Root();
    static void SetRoot(const std::string& root);

    // The file for a resource path, trying each extension in turn ("" means as given).
    static std::optional<std::string> FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions);
    // Resource paths of the files directly or deeply under a folder, without extension, sorted.
    static std::vector<std::string> ListFolder(const std::string& folder, const std::vector<std::string>& extensions);

    template <typename T>
    [[nodiscard]] static std::shared_ptr<T> Load(const std::string& resourcePath) {
        auto& cache = Cache();
        // Looked up without copying the path: a cached asset costs no allocation.
        const KeyView view{std::type_index(typeid(T)), resourcePath};
        if (auto it = cache.find(view); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        std::shared_ptr<T> asset = T::LoadAsset(resourcePath);
        if (!asset) {
            WarnMissing(resourcePath);
            return nullptr;
        }
        asset->path = resourcePath;
        cache[{std::type_index(typeid(T)), resourcePath}] = asset;
        return asset;
    }

    // Every asset of type T under a folder.
    template <typename T>
    [[nodiscard]] static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder,
                                                                 const std::vector<std::string>& extensions) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFolder(folder, extensions))
            if (auto a = Load<T>(p)) out.push_back(a);
        return out;
    }

    // A JSON data asset read ahead of its use (a module's layout, while the loading screen
    // shows): the next TakeJsonReadAhead or LoadJsonDocument of the path hands over what was read,
    // once, instead of reading the file again. A file that is missing or not JSON is left to its
    // reader, which says so. DropJsonReadAhead (at every module change) forgets what nobody took,
    // and the documents LoadJsonDocument keeps.
    static void ReadJsonAhead(const std::string& resourcePath);
    [[nodiscard]] static std::optional<nlohmann::json> TakeJsonReadAhead(const std::string& resourcePath);
    static void DropJsonReadAhead();
    // A JSON data asset as a document for a reader that builds from it (a scene layout): the one
    // read ahead, else the file. A small document is kept for the module, since its reader may
    // build from it again (a prop's layout for each prop): the file is still read every time, and
    // its reading reused only while the text is byte for byte the one read, so a changed file is
    // never served stale. None when the file does not exist; a text that is not JSON gives a
    // document with its error(), named in the log.
    [[nodiscard]] static std::shared_ptr<const JsonDocument> LoadJsonDocument(const std::string& resourcePath);
    // Documents of at most this many bytes of text are kept.
    static constexpr size_t kKeptJsonDocumentBytes = 64 * 1024;

    // Drops cached assets nobody holds any more; returns how many were freed.
    static int FreeUnused();
    static void ClearCache();
    // Frees the unused assets as an async operation: done at the end of this frame,
    // its waiters resume in the next one.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Drops one asset from the cache (its holders keep it); the next Load reads it anew.
    static void UnloadAsset(const std::shared_ptr<Asset>& asset);
    // Number of assets in the cache.
    static int CachedCount();
    // Hands freed memory back to the system (the engine's "collect garbage").
    static void CollectGarbage();

private:
    using Key = std::pair<std::type_index, std::string>;
    using KeyView = std::pair<std::type_index, std::string_view>;
    struct KeyLess {
        using is_transparent = void;
        template <typename A, typename B>
        bool operator()(const A& a, const B& b) const {
            if (a.first != b.first) return a.first < b.first;
            return std::string_view(a.second) < std::string_view(b.second);
        }
    };
    static void WarnMissing(const std::string& resourcePath);
    static std::map<Key, std::shared_ptr<Asset>, KeyLess>& Cache();
};

}  // namespace wbn::platform
