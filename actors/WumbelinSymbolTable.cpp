/*
 * Reads a JSON table of named symbols and puts one of them on a clip player. LoadAsset turns the
 * JSON into the map, Find looks a name up in it, and Apply gets the table through Resources before
 * it changes the player. Broken entries are dropped one by one while loading, so they surface
 * later as unknown symbols in Apply.
 */
#include "actors/WumbelinSymbolTable.h"

#include <nlohmann/json.hpp>

#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

const WumbelinSymbolTable::Symbol* WumbelinSymbolTable::Find(const std::string& name) const {
    auto it = symbols.find(name);
    return it == symbols.end() ? nullptr : &it->second;
}

std::shared_ptr<WumbelinSymbolTable> WumbelinSymbolTable::LoadAsset(const std::string& resourcePath) {
    auto text = TextAsset::LoadAsset(resourcePath);
    if (!text) return nullptr;
    const nlohmann::json& j = text->Json();
    if (!j.is_object()) {
        Log::Error("The symbol table " + resourcePath + " is not a JSON object");
        return nullptr;
    }
    auto table = std::make_shared<WumbelinSymbolTable>();
    for (auto& [name, v] : j.items()) {
        if (name == "about") continue;
        // The object test comes first because value() throws on other JSON types. The null default
        // makes a missing key fail is_string() just as a wrongly typed one does.
        if (!v.is_object() || !v.value("clip", nlohmann::json()).is_string() ||
            !v.value("pictures", nlohmann::json()).is_string()) {
            Log::Warning("The symbol table " + resourcePath + " has a broken entry \"" + name + "\"; it is skipped");
            continue;
        }
        table->symbols[name] = {v["clip"].get<std::string>(), v["pictures"].get<std::string>()};
    }
    return table;
}

bool WumbelinSymbolTable::Apply(ClipPlayer& player, const std::string& symbolName) {
    return Apply(player, symbolName, kPath);
}

bool WumbelinSymbolTable::Apply(ClipPlayer& player, const std::string& symbolName, const std::string& tablePath) {
    auto table = Resources::Load<WumbelinSymbolTable>(tablePath);
    const Symbol* symbol = table ? table->Find(symbolName) : nullptr;
    if (!symbol) {
        Log::Warning("No creature symbol \"" + symbolName + "\" in " + tablePath);
        return false;
    }
    if (player.clipPath() != symbol->clip || !player.clip()) {
        // The old clip's state must be read before SetClip, because player.clip() is asked again
        // for the new one. Afterwards `old` is only compared with null, not dereferenced.
        const MovieClip* old = player.clip();
        const int frame = old ? old->currentFrame() : 1;
        const bool playing = old ? old->isPlaying() : true;
        player.SetClip(symbol->clip);
        if (MovieClip* clip = player.clip(); clip && old) {
            if (playing)
                clip->GotoAndPlay(frame);
            else
                clip->GotoAndStop(frame);
        }
    }
    // Runs for a kept clip too: two symbols may share a clip and differ only in their pictures.
    if (MovieClip* clip = player.clip()) clip->SetSymbolFamily(symbol->pictures);
    return true;
}

}  // namespace wbn
