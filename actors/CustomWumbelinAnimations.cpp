/*
 * Turns frame-data JSON into frames, animations and sets, and answers lookups of a set by its key.
 * LoadAsset hands the parsed JSON to FromJson, which checks the column layout before it reads a
 * row, then registers each set either in full or as the name of a set file. The first lookup of a
 * set kept in a file goes through ReadSetFile, which runs FromJson again on that file and shares
 * the finished sets. Keys, sets and file names are parallel lists joined by index, so an entry
 * must be added to all three together. Lookups are const yet fill in sets, so they are not pure
 * reads.
 */
#include "actors/CustomWumbelinAnimations.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/object/Log.h"

namespace wbn {

using platform::Log;

namespace {

// The shortest text that reads back as the same float ("12.5", "-2000").
std::string FloatText(float v) {
    // to_chars writes no terminating null, so the length of the text comes from res.ptr. The
    // shortest form of a float fits well within 32 characters, which is why the error code is not
    // looked at.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

bool ReadNumber(const nlohmann::json& v, float& out) {
    // Whole numbers pass too, so a row may write 0 for a coordinate. On failure the output keeps
    // its old value.
    if (!v.is_number()) return false;
    out = v.get<float>();
    return true;
}

bool ReadInt(const nlohmann::json& v, int& out) {
    // A number written with a decimal point, such as 1.0, is not an integer to the JSON library
    // and makes the row fail.
    if (!v.is_number_integer()) return false;
    out = v.get<int>();
    return true;
}

bool ReadText(const nlohmann::json& v, std::string& out) {
    if (!v.is_string()) return false;
    out = v.get<std::string>();
    return true;
}

// One row in the order of FrameFields(): frame, x, y, subframe, action, rotate, finished, skewX, skewY, audio.
bool ReadFrame(const nlohmann::json& row, WumbelinAnimationFrame& f) {
    // The size is checked first because the fixed indices 0 to 9 below must exist: indexing a
    // const JSON array past its end is undefined.
    if (!row.is_array() || row.size() != CustomWumbelinAnimations::FrameFields().size()) return false;
    int frame = 0, subframe = 0;
    float x = 0, y = 0, rotate = 0, skewX = 0, skewY = 0;
    std::string action, audio;
    // Everything is read into locals first, so the frame changes only when the whole row reads.
    // The finished column must be true or false; 0 or 1 is refused.
    if (!ReadInt(row[0], frame) || !ReadNumber(row[1], x) || !ReadNumber(row[2], y) || !ReadInt(row[3], subframe) ||
        !ReadText(row[4], action) || !ReadNumber(row[5], rotate) || !row[6].is_boolean() ||
        !ReadNumber(row[7], skewX) || !ReadNumber(row[8], skewY) || !ReadText(row[9], audio))
        return false;
    // The constructor takes audio before action, while the row holds action before audio. Both are
    // strings, so swapping them would still compile.
    f = WumbelinAnimationFrame(frame, x, y, subframe, rotate, row[6].get<bool>(), skewX, skewY, std::move(audio),
                               std::move(action));
    return true;
}

std::shared_ptr<WumbelinAnimation> ReadAnimation(const nlohmann::json& entry, const std::string& where) {
    std::string name;
    // The order of the tests matters: contains guards the const lookup of "name", which must not
    // be made for a missing key.
    if (!entry.is_object() || !entry.contains("name") || !ReadText(entry["name"], name)) {
        Log::Error(where + " has no text \"name\"; it is left out");
        return nullptr;
    }
    const std::string here = where + " (\"" + name + "\")";
    if (!entry.contains("frames") || !entry["frames"].is_array() || entry["frames"].empty()) {
        Log::Error(here + " has no frames; it is left out");
        return nullptr;
    }
    auto animation = std::make_shared<WumbelinAnimation>(name);
    const auto& frames = entry["frames"];
    for (std::size_t i = 0; i < frames.size(); ++i) {
        WumbelinAnimationFrame f;
        if (!ReadFrame(frames[i], f)) {
            Log::Error(here + " frame " + std::to_string(i) + " does not read as " +
                       nlohmann::json(CustomWumbelinAnimations::FrameFields()).dump() + "; the animation is left out");
            return nullptr;
        }
        animation->AddFrame(std::move(f));
    }
    return animation;
}

// Hands the key back through the out parameter, because the set object does not keep it and the
// caller needs it to register the set.
std::shared_ptr<WumbelinAnimationSet> ReadSet(const nlohmann::json& entry, const std::string& where,
                                              std::string& key) {
    if (!entry.is_object() || !entry.contains("key") || !ReadText(entry["key"], key)) {
        Log::Error(where + " has no text \"key\"; it is left out");
        return nullptr;
    }
    const std::string here = where + " (\"" + key + "\")";
    auto set = std::make_shared<WumbelinAnimationSet>(key);
    const auto& animations = content::RowsOf(entry, "animations", here);
    for (std::size_t i = 0; i < animations.size(); ++i)
        if (auto a = ReadAnimation(animations[i], here + " animation " + std::to_string(i)))
            set->AddAnimation(std::move(a));
    // A set whose animations were all left out is still returned, so its key is found and only the
    // animation lookup comes back empty.
    return set;
}

}  // namespace

WumbelinAnimationFrame::WumbelinAnimationFrame(int frame, float x, float y, int subframe, float rotate, bool finished,
                                               float skewX, float skewY, std::string audio, std::string action)
    : _frame(frame),
      _x(x),
      _y(y),
      _subframe(subframe),
      _action(std::move(action)),
      _rotate(rotate),
      _finished(finished),
      _skewX(skewX),
      _skewY(skewY),
      _audio(std::move(audio)) {}

std::string WumbelinAnimationFrame::ToString() const {
    return "f:" + std::to_string(_frame) + ", x:" + FloatText(_x) + ", y:" + FloatText(_y) +
           ", s:" + std::to_string(_subframe) + ", r:" + FloatText(_rotate) + ", f:" + (_finished ? "True" : "False") +
           ", sx:" + FloatText(_skewX) + ", sy:" + FloatText(_skewY) + ", a:" + _audio + ", act:" + _action;
}

WumbelinAnimationSet::WumbelinAnimationSet(const std::string& /*animationName*/) {}

std::shared_ptr<const WumbelinAnimation> WumbelinAnimationSet::GetAnimation(const std::string& animationName) const {
    // AddAnimation and the list setter accept null entries, so they are skipped here.
    for (const auto& a : _animations)
        if (a && a->AnimationName() == animationName) return a;
    return nullptr;
}

const std::vector<std::string>& CustomWumbelinAnimations::FrameFields() {
    // ReadFrame depends on this order by position and FromJson compares it with the asset, so a
    // change here needs the same change in ReadFrame and in the data.
    static const std::vector<std::string> fields = {"frame",    "x",     "y",     "subframe", "action",
                                                    "rotate",   "finished", "skewX", "skewY",    "audio"};
    return fields;
}

std::shared_ptr<const WumbelinAnimationSet> CustomWumbelinAnimations::GetAnimationSet(const std::string& name) const {
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        if (_keys[i] != name) continue;
        // Only a set still missing and kept in a file causes a read. If that read fails the answer
        // is null, and a later entry with the same key is not tried.
        if (!_animationSets[i] && !_setFiles[i].empty()) ReadSetFile(_setFiles[i]);
        return _animationSets[i];
    }
    return nullptr;
}

void CustomWumbelinAnimations::AddAnimationSet(const std::string& animationBodyPart,
                                               std::shared_ptr<WumbelinAnimationSet> animationSet) {
    _keys.push_back(animationBodyPart);
    _animationSets.push_back(std::move(animationSet));
    // The empty file name marks the set as held inline; it also keeps the three lists equally
    // long.
    _setFiles.emplace_back();
}

void CustomWumbelinAnimations::AddAnimationSetFile(const std::string& key, const std::string& resourcePath) {
    _keys.push_back(key);
    _animationSets.emplace_back();
    _setFiles.push_back(resourcePath);
}

void CustomWumbelinAnimations::ReadSetFile(const std::string& resourcePath) const {
    if (std::find(_filesRead.begin(), _filesRead.end(), resourcePath) != _filesRead.end()) return;
    // Noted before loading, so a file that fails is not read again and its error is logged once.
    _filesRead.push_back(resourcePath);
    auto json = content::LoadJson(resourcePath);
    auto file = json ? FromJson(*json, resourcePath) : nullptr;
    if (!file) {
        Log::Error("The frame-data set file " + resourcePath + " cannot be read; its sets are missing");
        return;
    }
    for (std::size_t i = 0; i < _keys.size(); ++i) {
        // One read serves each waiting key of this file: if the wheels and skates sets name the
        // same file, asking for one fills both. Sets already present are kept.
        if (_setFiles[i] != resourcePath || _animationSets[i]) continue;
        // An entry of the set file that itself points to another file is passed over, so
        // references are followed one level deep.
        for (std::size_t k = 0; k < file->_keys.size(); ++k)
            if (file->_keys[k] == _keys[i] && file->_setFiles[k].empty()) {
                _animationSets[i] = file->_animationSets[k];
                break;
            }
        if (!_animationSets[i]) Log::Error(resourcePath + " holds no set \"" + _keys[i] + "\"");
    }
}

std::shared_ptr<CustomWumbelinAnimations> CustomWumbelinAnimations::FromJson(const nlohmann::json& json,
                                                                            const std::string& source) {
    // The comparison covers names, order and count, since rows carry no field names and would
    // otherwise be read into the wrong fields.
    if (!json.is_object() || !json.contains("frameFields") || json["frameFields"] != nlohmann::json(FrameFields())) {
        Log::Error(source + ": \"frameFields\" must be " + nlohmann::json(FrameFields()).dump() +
                   "; no frame-data animation is read");
        return nullptr;
    }
    if (!json.contains("sets") || !json["sets"].is_array()) {
        Log::Error(source + " has no list \"sets\"; no frame-data animation is read");
        return nullptr;
    }
    auto asset = std::make_shared<CustomWumbelinAnimations>();
    const auto& sets = json["sets"];
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string where = source + " set " + std::to_string(i);
        std::string key;
        // A "file" entry wins over inline animations in the same set, which are then not read.
        if (sets[i].is_object() && sets[i].contains("file")) {
            std::string file;
            if (!sets[i].contains("key") || !ReadText(sets[i]["key"], key) || !ReadText(sets[i]["file"], file)) {
                Log::Error(where + " needs a text \"key\" and a text \"file\"; it is left out");
                continue;
            }
            // The file is not opened here, so a missing one shows up at the first lookup.
            asset->AddAnimationSetFile(key, file);
        } else if (auto set = ReadSet(sets[i], where, key)) {
            asset->AddAnimationSet(key, std::move(set));
        }
    }
    return asset;
}

std::shared_ptr<CustomWumbelinAnimations> CustomWumbelinAnimations::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn
