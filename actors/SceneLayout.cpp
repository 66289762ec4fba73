#include "actors/SceneLayout.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "core/content/ContentJson.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/clips/MovieClip.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Log.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using nlohmann::json;
using namespace platform;

namespace {

// Reads one entry; `where` names the asset and the object's path for every complaint.
class EntryReader {
public:
    EntryReader(const json& entry, std::string where) : entry_(entry), where_(std::move(where)) {}

    bool Has(const char* key) {
        seen_.insert(key);
        return entry_.contains(key);
    }
    float Number(const char* key, float fallback) {
        if (!Has(key)) return fallback;
        const json& v = entry_[key];
        if (v.is_number()) return v.get<float>();
        Complain(key, "a number");
        return fallback;
    }
    bool Flag(const char* key, bool fallback) {
        if (!Has(key)) return fallback;
        const json& v = entry_[key];
        if (v.is_boolean()) return v.get<bool>();
        Complain(key, "true or false");
        return fallback;
    }
    std::string Text(const char* key) {
        if (!Has(key)) return "";
        const json& v = entry_[key];
        if (v.is_string()) return v.get<std::string>();
        Complain(key, "a text");
        return "";
    }
    const json* Object(const char* key) { return Of(key, json::value_t::object, "an object"); }
    const json* Array(const char* key) { return Of(key, json::value_t::array, "a list"); }

    void Complain(const std::string& key, const char* expected) const {
        Log::Error("Scene layout " + where_ + ": \"" + key + "\" must be " + expected + "; left out");
    }
    // Every field that no reader asked for is a typo or a field of another kind of object.
    void ReportUnknownFields() const {
        for (const auto& [key, value] : entry_.items())
            if (!seen_.count(key)) Log::Warning("Scene layout " + where_ + ": unknown field \"" + key + "\"");
    }
    const std::string& where() const { return where_; }

private:
    const json* Of(const char* key, json::value_t kind, const char* expected) {
        if (!Has(key)) return nullptr;
        const json& v = entry_[key];
        if (v.type() == kind) return &v;
        Complain(key, expected);
        return nullptr;
    }

    const json& entry_;
    std::string where_;
    std::set<std::string> seen_;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseColor(const std::string& text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

// A list of [x, y] or [x, y, z] points; a malformed point is reported and left out.
std::vector<Vector3> Points(const json& list, const std::string& where) {
    std::vector<Vector3> points;
    for (const json& p : list) {
        const bool ok = p.is_array() && (p.size() == 2 || p.size() == 3) &&
                        std::all_of(p.begin(), p.end(), [](const json& v) { return v.is_number(); });
        if (!ok) {
            Log::Error("Scene layout " + where + ": a point must be [x, y] or [x, y, z]; left out");
            continue;
        }
        points.push_back({p[0].get<float>(), p[1].get<float>(), p.size() == 3 ? p[2].get<float>() : 0.0f});
    }
    return points;
}

void ReadTransform(EntryReader& r, GameObject* go) {
    Transform* t = go->transform();
    t->localPosition = {r.Number("x", 0), r.Number("y", 0), r.Number("z", 0)};
    t->localRotation = r.Number("rotation", 0);
    const float scale = r.Number("scale", 1);
    t->localScale = {r.Number("scaleX", scale), r.Number("scaleY", scale), 1};
    const std::string layer = r.Text("layer");
    if (!layer.empty()) {
        const int index = LayerMask::NameToLayer(layer);
        if (index < 0)
            r.Complain("layer", "a physics layer's name");
        else
            go->layer = index;
    }
}

// Sorting and colour, shared by pictures and clips.
template <typename R>
void ReadLook(EntryReader& r, R* renderer) {
    if (r.Has("sorting")) renderer->sortingLayerName = r.Text("sorting");
    renderer->sortingOrder = static_cast<int>(r.Number("order", 0));
    const std::string color = r.Text("color");
    if (!color.empty() && !ParseColor(color, renderer->color)) r.Complain("color", "\"#rrggbb\" or \"#rrggbbaa\"");
    renderer->flipX = r.Flag("flipX", false);
}

// World text whose words the scene's builder sets (they come from the game strings).
void ReadText(EntryReader& r, const json& spec, GameObject* go) {
    EntryReader t(spec, r.where() + " text");
    auto* text = go->AddComponent<TextRenderer>();
    text->fontSize = t.Number("size", text->fontSize);
    const std::string color = t.Text("color");
    if (!color.empty() && !ParseColor(color, text->color)) t.Complain("color", "\"#rrggbb\" or \"#rrggbbaa\"");
    const std::string align = t.Text("align");
    if (align == "left")
        text->alignment = TextAlign::Left;
    else if (align == "right")
        text->alignment = TextAlign::Right;
    else if (!align.empty() && align != "center")
        t.Complain("align", "left, center or right");
    t.ReportUnknownFields();
    if (r.Has("sorting")) text->sortingLayerName = r.Text("sorting");
    text->sortingOrder = static_cast<int>(r.Number("order", 0));
}

void ReadRenderer(EntryReader& r, GameObject* go) {
    const std::string picture = r.Text("picture");
    const std::string clip = r.Text("clip");
    const json* text = r.Object("text");
    const bool hasSize = r.Has("w") || r.Has("h");
    if (!picture.empty()) {
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(picture);
        ReadLook(r, sprite);
        if (hasSize) sprite->size = {r.Number("w", 0), r.Number("h", 0)};
    } else if (!clip.empty()) {
        auto* player = go->AddComponent<ClipPlayer>();
        player->SetClip(clip);
        ReadLook(r, player);
        if (r.Has("clipFrame") && player->clip())
            player->clip()->GotoAndStop(static_cast<int>(r.Number("clipFrame", 1)));
    } else if (text) {
        ReadText(r, *text, go);
        for (const char* key : {"color", "flipX", "clipFrame"})
            if (r.Has(key)) r.Complain(key, "given with a \"picture\" or a \"clip\" (a text has its own colour)");
    } else {
        // Looks without a picture or clip: read them so they are not called unknown, but say so.
        for (const char* key : {"sorting", "order", "color", "flipX", "clipFrame"})
            if (r.Has(key)) r.Complain(key, "given with a \"picture\", a \"clip\" or a \"text\"");
    }
    if (text && (!picture.empty() || !clip.empty())) r.Complain("text", "on an object without a picture or a clip");
}

void ReadBox(const json& box, GameObject* go, const std::string& where) {
    EntryReader b(box, where);
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = {b.Number("w", 1), b.Number("h", 1)};
    c->offset = {b.Number("x", 0), b.Number("y", 0)};
    c->isTrigger = b.Flag("trigger", false);
    b.ReportUnknownFields();
}

void ReadHitAreas(EntryReader& r, GameObject* go) {
    if (const json* box = r.Object("box")) ReadBox(*box, go, r.where() + " box");
    if (const json* boxes = r.Array("boxes"))
        for (std::size_t i = 0; i < boxes->size(); ++i) {
            const std::string where = r.where() + " boxes[" + std::to_string(i) + "]";
            if ((*boxes)[i].is_object())
                ReadBox((*boxes)[i], go, where);
            else
                Log::Error("Scene layout " + where + ": a box must be an object; left out");
        }
    if (const json* circle = r.Object("circle")) {
        EntryReader b(*circle, r.where() + " circle");
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = b.Number("r", 0.5f);
        c->offset = {b.Number("x", 0), b.Number("y", 0)};
        c->isTrigger = b.Flag("trigger", false);
        b.ReportUnknownFields();
    }
    if (const json* polygon = r.Array("polygon")) {
        auto* c = go->AddComponent<PolygonCollider2D>();
        for (const Vector3& p : Points(*polygon, r.where() + " polygon")) c->points.push_back({p.x, p.y});
    }
}

std::optional<DestinationGroup::SortingType> SortingTypeNamed(const std::string& name) {
    using S = DestinationGroup::SortingType;
    if (name == "BACK_TO_FRONT") return S::BACK_TO_FRONT;
    if (name == "FRONT_TO_BACK") return S::FRONT_TO_BACK;
    if (name == "NONE") return S::NONE;
    if (name == "CUSTOM") return S::CUSTOM;
    return std::nullopt;
}

void ReadGroup(const json& spec, GameObject* go, const std::string& where) {
    EntryReader g(spec, where + " group");
    auto* group = go->AddComponent<DestinationGroup>();
    if (g.Has("sorting")) {
        const auto type = SortingTypeNamed(g.Text("sorting"));
        if (type)
            group->_sortingType = *type;
        else
            g.Complain("sorting", "BACK_TO_FRONT, FRONT_TO_BACK, NONE or CUSTOM");
    }
    group->baseSortingOrder = static_cast<int>(g.Number("baseOrder", 0));
    if (const json* slots = g.Array("slots")) {
        for (std::size_t i = 0; i < slots->size(); ++i) {
            const std::string slotWhere = where + " slot " + std::to_string(i);
            if (!(*slots)[i].is_object()) {
                Log::Error("Scene layout " + slotWhere + ": a slot must be an object; left out");
                continue;
            }
            EntryReader s((*slots)[i], slotWhere);
            GameObject* marker = GameObject::Create("Slot" + std::to_string(group->_slots.size()), go->transform());
            marker->transform()->SetPosition({s.Number("x", 0), s.Number("y", 0), s.Number("z", 0)});
            DestinationGroup::Slot slot;
            slot.marker = marker;
            slot.pathName = s.Text("path");
            slot.customSortOrder = static_cast<int>(s.Number("order", 0));
            group->_slots.push_back(slot);
            s.ReportUnknownFields();
        }
    }
    if (group->_slots.empty()) Log::Error("Scene layout " + where + ": a slot group needs at least one slot");
    g.ReportUnknownFields();
}

void BuildEntry(const json& entry, Transform* parent, const std::string& where);

void BuildChildren(const json& list, Transform* parent, const std::string& where) {
    for (std::size_t i = 0; i < list.size(); ++i) BuildEntry(list[i], parent, where + "[" + std::to_string(i) + "]");
}

void BuildEntry(const json& entry, Transform* parent, const std::string& where) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
        entry["name"].get<std::string>().empty()) {
        Log::Error("Scene layout " + where + ": an object needs a \"name\"; left out");
        return;
    }
    EntryReader r(entry, where + " " + entry["name"].get<std::string>());
    GameObject* go = GameObject::Create(r.Text("name"), parent);
    ReadTransform(r, go);
    ReadRenderer(r, go);
    ReadHitAreas(r, go);
    if (const json* path = r.Array("path")) go->AddComponent<TweenPath>(go->name, Points(*path, r.where()));
    if (const json* group = r.Object("group")) ReadGroup(*group, go, r.where());
    if (const json* children = r.Array("children")) BuildChildren(*children, go->transform(), r.where());
    if (!r.Flag("active", true)) go->SetActive(false);
    r.ReportUnknownFields();
}

std::string LastElement(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

GameObject* BuildSceneLayout(const std::string& resourcePath, Transform* parent) {
    return BuildSceneLayout(content::LoadJson(resourcePath), resourcePath, parent);
}

GameObject* BuildSceneLayout(const std::optional<json>& asset, const std::string& resourcePath, Transform* parent) {
    if (!asset) {
        Log::Error("Scene layout " + resourcePath + " not found");
        return nullptr;
    }
    if (!asset->is_object() || !asset->contains("objects") || !(*asset)["objects"].is_array()) {
        Log::Error("Scene layout " + resourcePath + ": needs an \"objects\" list");
        return nullptr;
    }
    GameObject* root = GameObject::Create(LastElement(resourcePath), parent);
    BuildChildren((*asset)["objects"], root->transform(), resourcePath);
    return root;
}

GameObject* FindInLayout(GameObject* layoutRoot, const std::string& path) {
    Transform* found = layoutRoot ? layoutRoot->transform()->Find(path) : nullptr;
    if (!found) Log::Error("Scene layout: no object " + path);
    return found ? found->gameObject() : nullptr;
}

Rect SquareAroundLayoutPoint(GameObject* layoutRoot, const std::string& path, float side) {
    GameObject* go = FindInLayout(layoutRoot, path);
    const Vector3 at = go ? go->transform()->position() : Vector3(0, 0, 0);
    return Rect(at.x + 1024 - side / 2, at.y + 768 - side / 2, side, side);
}

void ReportMissingComponent(const std::string& path) {
    Log::Error("Scene layout: " + path + " lacks the component the scene needs");
}

}  // namespace wbn
