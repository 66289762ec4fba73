/*
 * Finds asset files under one root folder, loads them and keeps what was loaded. Load looks in a
 * cache keyed by type and path, and on a miss goes through the asset type's LoadAsset to the disk.
 * JSON documents take a second route: ReadJsonAhead parks a parsed document, the next taker
 * removes it, and LoadJsonDocument keeps small ones to spare a second parse. These stores are
 * function statics used without a lock, so calls that touch them must not overlap between threads.
 */
#include "platform/object/Resources.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/object/BoundedJson.h"
#include "platform/object/Engine.h"
#include "platform/object/JsonDocument.h"
#include "platform/store/Files.h"
#include "platform/object/Log.h"

#ifndef WBN_SOURCE_ASSETS_DIR
#define WBN_SOURCE_ASSETS_DIR ""
#endif

namespace wbn::platform {

namespace fs = std::filesystem;

namespace {
std::string& RootOverride() {
    static std::string r;
    return r;
}

std::string ExecutableDir() {
    std::error_code ec;
    auto p = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.parent_path().string();
}

std::string FindRoot() {
    // An empty variable counts as unset; a set one is returned unchecked and wins over the folders
    // near the executable.
    if (const char* env = std::getenv("WBN_ASSETS"); env && *env) return env;
    std::string exe = ExecutableDir();
    if (!exe.empty()) {
        for (const char* rel : {"assets", "../assets", "../../assets"}) {
            fs::path p = fs::path(exe) / rel;
            if (Files::DirectoryExists(p.string())) return fs::weakly_canonical(p).string();
        }
    }
    return WBN_SOURCE_ASSETS_DIR;
}
}  // namespace

TextAsset::TextAsset() = default;
TextAsset::~TextAsset() = default;

// A failed parse is stored as a null value too, so the error is logged once and later calls return
// the same null. Since the result is kept, a change to text after the first call is not seen.
const nlohmann::json& TextAsset::Json() const {
    if (!json_) {
        try {
            json_ = std::make_unique<nlohmann::json>(ParseBoundedJson(text));
        } catch (const std::exception& e) {
            Log::Error("Asset \"" + path + "\" is not valid JSON: " + e.what());
            json_ = std::make_unique<nlohmann::json>();
        }
    }
    return *json_;
}

std::shared_ptr<TextAsset> TextAsset::LoadAsset(const std::string& resourcePath) {
    // The order decides: where both a .json and a .txt exist, the .json is taken.
    auto file = Resources::FindFile(resourcePath, {".json", ".txt", ""});
    if (!file) return nullptr;
    auto text = Files::ReadAllText(*file);
    if (!text) return nullptr;
    auto a = std::make_shared<TextAsset>();
    a->text = std::move(*text);
    return a;
}

std::string Resources::Root() {
    if (!RootOverride().empty()) return RootOverride();
    // Searched once per process. The override is tested first on each call, so SetRoot still works
    // after this, and an empty override brings back the root found here.
    static std::string root = FindRoot();
    return root;
}

void Resources::SetRoot(const std::string& root) {
    // The asset cache is keyed by type and path without the root, so entries from the old folder
    // would otherwise answer for the new one.
    RootOverride() = root;
    ClearCache();
}

std::optional<std::string> Resources::FindFile(const std::string& resourcePath,
                                               const std::vector<std::string>& extensions) {
    // Resource paths never climb out of the assets folder.
    if (resourcePath.empty() || resourcePath.find("..") != std::string::npos || resourcePath[0] == '/')
        return std::nullopt;
    // The path is relative and does not climb: joined as text (the filesystem's path type costs
    // more than the look-up it makes).
    const std::string root = Root();
    std::string base = root.empty() ? resourcePath : root + (root.back() == '/' ? "" : "/") + resourcePath;
    for (auto& ext : extensions) {
        std::string candidate = base + ext;
        if (Files::FileExists(candidate)) return candidate;
    }
    return std::nullopt;
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    if (folder.find("..") != std::string::npos) return out;
    fs::path dir = fs::path(Root()) / folder;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string ext = it->path().extension().string();
        if (!extensions.empty() && std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        // Relative to the root, not to folder, so that a result can go straight to Load:
        // Main/ui/a.json listed under Main gives Main/ui/a.
        fs::path rel = fs::relative(it->path(), Root(), ec);
        std::string r = rel.replace_extension("").generic_string();
        out.push_back(r);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::map<Resources::Key, std::shared_ptr<Asset>, Resources::KeyLess>& Resources::Cache() {
    static std::map<Key, std::shared_ptr<Asset>, KeyLess> cache;
    return cache;
}

int Resources::FreeUnused() {
    int freed = 0;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        // A count of 1 means the cache is the sole holder.
        if (it->second.use_count() == 1) {
            it = cache.erase(it);
            ++freed;
        } else {
            ++it;
        }
    }
    return freed;
}

namespace {
using Documents = std::map<std::string, std::shared_ptr<const JsonDocument>>;
// Both keyed by the assets folder too, as the clip cache is.
Documents& JsonReadAhead() {
    static Documents ahead;
    return ahead;
}
Documents& KeptJsonDocuments() {
    static Documents kept;
    return kept;
}
std::string DocumentKey(const std::string& resourcePath) { return Resources::Root() + '\n' + resourcePath; }

std::shared_ptr<const JsonDocument> TakeDocumentReadAhead(const std::string& key) {
    auto& ahead = JsonReadAhead();
    auto it = ahead.find(key);
    if (it == ahead.end()) return nullptr;
    // Moved out before the erase destroys the entry; a second take of the same key then finds
    // nothing.
    std::shared_ptr<const JsonDocument> doc = std::move(it->second);
    ahead.erase(it);
    return doc;
}
}  // namespace

void Resources::ReadJsonAhead(const std::string& resourcePath) {
    auto asset = TextAsset::LoadAsset(resourcePath);
    if (!asset) return;
    auto doc = JsonDocument::Read(std::move(asset->text));
    // A broken document is not parked, so LoadJsonDocument later reads the file itself and logs
    // the error.
    if (!doc->error().empty()) return;
    JsonReadAhead()[DocumentKey(resourcePath)] = std::move(doc);
}

std::optional<nlohmann::json> Resources::TakeJsonReadAhead(const std::string& resourcePath) {
    const auto doc = TakeDocumentReadAhead(DocumentKey(resourcePath));
    if (!doc) return std::nullopt;
    if (doc->general()) return *doc->general();
    // Read flat ahead: the general parser reads every text the flat reader takes.
    nlohmann::json parsed = TryParseBoundedJson(doc->text());
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}

void Resources::ClearCache() {
    Cache().clear();
    // Documents read ahead survive this; DropJsonReadAhead clears those.
    KeptJsonDocuments().clear();
}

void Resources::DropJsonReadAhead() {
    JsonReadAhead().clear();
    KeptJsonDocuments().clear();
}

std::shared_ptr<const JsonDocument> Resources::LoadJsonDocument(const std::string& resourcePath) {
    const std::string key = DocumentKey(resourcePath);
    std::shared_ptr<const JsonDocument> doc = TakeDocumentReadAhead(key);
    if (!doc) {
        auto asset = TextAsset::LoadAsset(resourcePath);
        if (!asset) return nullptr;
        const auto& kept = KeptJsonDocuments();
        if (auto it = kept.find(key); it != kept.end() && it->second->text() == asset->text)
            doc = it->second;
        else
            doc = JsonDocument::Read(std::move(asset->text));
    }
    if (!doc->error().empty()) Log::Error("Asset \"" + resourcePath + "\" is not valid JSON: " + doc->error());
    // A text over 65536 bytes also removes what was kept under its key: a file that grew from 60
    // KB to 70 KB would otherwise leave its old document in memory.
    if (doc->text().size() <= kKeptJsonDocumentBytes)
        KeptJsonDocuments()[key] = doc;
    else
        KeptJsonDocuments().erase(key);
    return doc;
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    // With an engine the sweep is queued; without one it runs at once and null is returned, which
    // co_await treats as already done.
    if (Engine* e = Engine::Current()) return e->QueueAsync([] { FreeUnused(); });
    FreeUnused();
    return nullptr;
}

void Resources::UnloadAsset(const std::shared_ptr<Asset>& asset) {
    if (!asset) return;
    auto& cache = Cache();
    // Matched by pointer over the whole map, so an asset of another type cached at the same path
    // stays.
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second == asset)
            it = cache.erase(it);
        else
            ++it;
    }
}

int Resources::CachedCount() { return static_cast<int>(Cache().size()); }

// Frees no assets itself: it returns heap memory that is already free, so it gains more after
// FreeUnused.
void Resources::CollectGarbage() { ::malloc_trim(0); }

void Resources::WarnMissing(const std::string& resourcePath) {
    Log::Warning("Resources: no asset at \"" + resourcePath + "\"");
}

}  // namespace wbn::platform
