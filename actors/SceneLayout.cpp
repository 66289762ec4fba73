/*
 * Builds a tree of scene objects from a JSON layout. BuildSceneLayout picks the form in which the
 * document was read, and the templates below run the same code over either form. BuildFrom makes
 * the root, then BuildChildren and BuildEntry call each other down the tree, with the Read
 * functions adding components to each object. A malformed part is logged and left out while the
 * rest is still built. Where values are chained from parent to child, so that a message can spell
 * the place it speaks of.
 */
#include "actors/SceneLayout.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/SceneLayoutReader.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/clips/MovieClip.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/object/FlatJson.h"
#include "platform/object/JsonDocument.h"
#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using nlohmann::json;
using namespace platform;
using layout::EntryReader;
using layout::GeneralValue;
using layout::Key;
using layout::Where;

namespace {

// Takes both letter cases, so 'c' and 'C' give 12; -1 marks a character that is no hex digit.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes out only when the whole text is good, so after a failure the caller's colour stands as it
// was. "#ff8000" gives red 1, green 128 / 255 (about 0.5), blue 0 and alpha 1.
bool ParseColor(std::string_view text, Color& out) {
    // Length 7 or 9 also means an even number of digits after the '#', which keeps text[i + 1]
    // below inside the text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // The fourth channel stays 1, fully opaque, when the text has no alpha digits.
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
template <typename V>
std::vector<Vector3> Points(const V& list, const Where& where) {
    std::vector<Vector3> points;
    points.reserve(list.Size());
    list.ForEachElement([&](size_t, const V& p) {
        // Starts at zero, so that [x, y] gets z 0.
        float at[3] = {0, 0, 0};
        // The size is tested before the coordinates are read, which keeps the index into the three
        // floats at 2 or less.
        bool ok = p.IsArray() && (p.Size() == 2 || p.Size() == 3);
        if (ok)
            p.ForEachElement([&](size_t i, const V& v) {
                // Once one coordinate is no number, ok stays false for the whole point, whatever
                // follows.
                ok = ok && v.IsNumber();
                at[i] = v.Float();
            });
        if (!ok) {
            Log::Error("Scene layout " + where.Spell() + ": a point must be [x, y] or [x, y, z]; left out");
            return;
        }
        points.push_back({at[0], at[1], at[2]});
    });
    return points;
}

// Fields left out give position 0, rotation 0 and scale 1. The numbers are local, so they count
// from the parent entry.
template <typename V>
void ReadTransform(EntryReader<V>& r, GameObject* go) {
    Transform* t = go->transform();
    t->localPosition = {r.Number("x", 0), r.Number("y", 0), r.Number("z", 0)};
    t->localRotation = r.Number("rotation", 0);
    // The common scale is the fallback for each axis: scale 2 with scaleX 3 gives (3, 2, 1).
    const float scale = r.Number("scale", 1);
    t->localScale = {r.Number("scaleX", scale), r.Number("scaleY", scale), 1};
    const std::string_view layer = r.Text("layer");
    if (!layer.empty()) {
        // A negative index means that no layer has this name; the object then keeps the layer it
        // has.
        const int index = LayerMask::NameToLayer(layer);
        if (index < 0)
            r.Complain("layer", "a physics layer's name");
        else
            go->layer = index;
    }
}

// Sorting and colour, shared by pictures and clips.
template <typename V, typename R>
void ReadLook(EntryReader<V>& r, R* renderer) {
    // The sorting layer is touched only when named, while the order is written in any case and
    // becomes 0 when left out.
    if (r.Has("sorting")) renderer->sortingLayerName = std::string(r.Text("sorting"));
    renderer->sortingOrder = static_cast<int>(r.Number("order", 0));
    const std::string_view color = r.Text("color");
    // An absent colour is no error and leaves the renderer's own; only text that is there and does
    // not parse draws a complaint.
    if (!color.empty() && !ParseColor(color, renderer->color)) r.Complain("color", "\"#rrggbb\" or \"#rrggbbaa\"");
    renderer->flipX = r.Flag("flipX", false);
}

// World text whose words the scene's builder sets (they come from the game strings).
template <typename V>
void ReadText(EntryReader<V>& r, const V& spec, GameObject* go) {
    // The link points to the entry's own location, so a complaint about the text names the object
    // as well.
    const Where where{&r.where(), " text"};
    EntryReader<V> t(spec, where);
    auto* text = go->AddComponent<TextRenderer>();
    text->fontSize = t.Number("size", text->fontSize);
    const std::string_view color = t.Text("color");
    if (!color.empty() && !ParseColor(color, text->color)) t.Complain("color", "\"#rrggbb\" or \"#rrggbbaa\"");
    // "center" and a missing value both leave the component's alignment as it was created.
    const std::string_view align = t.Text("align");
    if (align == "left")
        text->alignment = TextAlign::Left;
    else if (align == "right")
        text->alignment = TextAlign::Right;
    else if (!align.empty() && align != "center")
        t.Complain("align", "left, center or right");
    t.ReportUnknownFields();
    // Sorting and order stand on the entry itself, beside "text" and not inside it, so they are
    // read through r and not t.
    if (r.Has("sorting")) text->sortingLayerName = std::string(r.Text("sorting"));
    text->sortingOrder = static_cast<int>(r.Number("order", 0));
}

// Gives an object at most one renderer, with picture before clip before text. The fields that the
// chosen branch does not use are complained about, so that a layout mistake shows up in the log
// instead of being dropped silently.
template <typename V>
void ReadRenderer(EntryReader<V>& r, GameObject* go) {
    // All three are read before the choice, which lets the check at the end notice a text given
    // beside a picture or clip.
    const std::string_view picture = r.Text("picture");
    const std::string_view clip = r.Text("clip");
    const V text = r.Object("text");
    const bool hasSize = r.Has("w") || r.Has("h");
    if (!picture.empty()) {
        auto* sprite = go->AddComponent<SpriteRenderer>();
        sprite->SetSprite(std::string(picture));
        ReadLook(r, sprite);
        // Without w and h the sprite keeps its own size. Give both, since a missing one counts as
        // 0: w 200 alone makes (200, 0).
        if (hasSize) sprite->size = {r.Number("w", 0), r.Number("h", 0)};
    } else if (!clip.empty()) {
        auto* player = go->AddComponent<ClipPlayer>();
        player->SetClip(std::string(clip));
        ReadLook(r, player);
        // The clip is tested as well, because the player may have none to show after SetClip.
        if (r.Has("clipFrame") && player->clip())
            player->clip()->GotoAndStop(static_cast<int>(r.Number("clipFrame", 1)));
    } else if (!text.Missing()) {
        ReadText(r, text, go);
        for (const Key key : {Key("color"), Key("flipX"), Key("clipFrame")})
            if (r.Has(key)) r.Complain(key, "given with a \"picture\" or a \"clip\" (a text has its own colour)");
    } else {
        // Looks without a picture or clip: read them so they are not called unknown, but say so.
        for (const Key key : {Key("sorting"), Key("order"), Key("color"), Key("flipX"), Key("clipFrame")})
            if (r.Has(key)) r.Complain(key, "given with a \"picture\", a \"clip\" or a \"text\"");
    }
    if (!text.Missing() && (!picture.empty() || !clip.empty()))
        r.Complain("text", "on an object without a picture or a clip");
}

// A box without fields is 1 by 1, has no offset and is not a trigger. It has its own reader, so a
// misspelt field is reported under the box's place.
template <typename V>
void ReadBox(const V& box, GameObject* go, const Where& where) {
    EntryReader<V> b(box, where);
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = {b.Number("w", 1), b.Number("h", 1)};
    c->offset = {b.Number("x", 0), b.Number("y", 0)};
    c->isTrigger = b.Flag("trigger", false);
    b.ReportUnknownFields();
}

// The kinds of hit area do not exclude each other: an entry with a box, two boxes in the list and
// a circle gets four colliders.
template <typename V>
void ReadHitAreas(EntryReader<V>& r, GameObject* go) {
    if (const V box = r.Object("box"); !box.Missing()) ReadBox(box, go, Where{&r.where(), " box"});
    r.Array("boxes").ForEachElement([&](size_t i, const V& box) {
        const Where where{&r.where(), " boxes[", static_cast<long>(i), "]"};
        if (box.IsObject())
            ReadBox(box, go, where);
        else
            Log::Error("Scene layout " + where.Spell() + ": a box must be an object; left out");
    });
    if (const V circle = r.Object("circle"); !circle.Missing()) {
        const Where where{&r.where(), " circle"};
        EntryReader<V> b(circle, where);
        auto* c = go->AddComponent<CircleCollider2D>();
        c->radius = b.Number("r", 0.5f);
        c->offset = {b.Number("x", 0), b.Number("y", 0)};
        c->isTrigger = b.Flag("trigger", false);
        b.ReportUnknownFields();
    }
    if (const V polygon = r.Array("polygon"); !polygon.Missing()) {
        auto* c = go->AddComponent<PolygonCollider2D>();
        // Points is shared with paths and yields three coordinates; a polygon drops z. A malformed
        // point is missing from the outline, which joins its neighbours directly.
        for (const Vector3& p : Points(polygon, Where{&r.where(), " polygon"})) c->points.push_back({p.x, p.y});
    }
}

// Names must match exactly, capitals included. An empty result lets ReadGroup complain and keep
// the group's own sorting type.
std::optional<DestinationGroup::SortingType> SortingTypeNamed(std::string_view name) {
    using S = DestinationGroup::SortingType;
    if (name == "BACK_TO_FRONT") return S::BACK_TO_FRONT;
    if (name == "FRONT_TO_BACK") return S::FRONT_TO_BACK;
    if (name == "NONE") return S::NONE;
    if (name == "CUSTOM") return S::CUSTOM;
    return std::nullopt;
}

// Each slot gets a marker object under the group's object, and the Slot record ties that marker to
// its path name and sort order.
template <typename V>
void ReadSlots(const V& slots, DestinationGroup* group, GameObject* go, const Where& where) {
    slots.ForEachElement([&](size_t i, const V& spec) {
        const Where slotWhere{&where, " slot ", static_cast<long>(i)};
        if (!spec.IsObject()) {
            Log::Error("Scene layout " + slotWhere.Spell() + ": a slot must be an object; left out");
            return;
        }
        EntryReader<V> s(spec, slotWhere);
        // Numbered by the slots kept, not by i: if the second of three entries is malformed, the
        // other two become Slot0 and Slot1, while messages go on counting by the place in the
        // list.
        GameObject* marker = GameObject::Create("Slot" + std::to_string(group->_slots.size()), go->transform());
        // These go through SetPosition, whereas an entry's own x, y and z are written to
        // localPosition.
        marker->transform()->SetPosition({s.Number("x", 0), s.Number("y", 0), s.Number("z", 0)});
        DestinationGroup::Slot slot;
        slot.marker = marker;
        slot.pathName = std::string(s.Text("path"));
        slot.customSortOrder = static_cast<int>(s.Number("order", 0));
        // Stores a copy, so the slot's fields must be filled in before this line.
        group->_slots.push_back(slot);
        s.ReportUnknownFields();
    });
}

template <typename V>
void ReadGroup(const V& spec, GameObject* go, const Where& where) {
    const Where groupWhere{&where, " group"};
    EntryReader<V> g(spec, groupWhere);
    auto* group = go->AddComponent<DestinationGroup>();
    if (g.Has("sorting")) {
        const auto type = SortingTypeNamed(g.Text("sorting"));
        if (type)
            group->_sortingType = *type;
        else
            g.Complain("sorting", "BACK_TO_FRONT, FRONT_TO_BACK, NONE or CUSTOM");
    }
    group->baseSortingOrder = static_cast<int>(g.Number("baseOrder", 0));
    // Passes the entry's location and not the group's, so slot messages read as the object's name
    // followed by the slot's place.
    ReadSlots(g.Array("slots"), group, go, where);
    // Checked after reading, so a list holding only malformed slots is reported too; the empty
    // group stays on the object.
    if (group->_slots.empty()) Log::Error("Scene layout " + where.Spell() + ": a slot group needs at least one slot");
    g.ReportUnknownFields();
}

// Declared ahead because BuildChildren and BuildEntry call each other.
template <typename V>
void BuildEntry(const V& entry, Transform* parent, const Where& at);

template <typename V>
void BuildChildren(const V& list, Transform* parent, const Where& where) {
    list.ForEachElement([&](size_t i, const V& entry) {
        BuildEntry(entry, parent, Where{&where, "[", static_cast<long>(i), "]"});
    });
}

// Builds one object with its components and then, through BuildChildren, everything below it. The
// name is checked before anything is created, so a nameless entry leaves no object behind, and its
// children are left out with it.
template <typename V>
void BuildEntry(const V& entry, Transform* parent, const Where& at) {
    const V name = entry.Find("name");
    if (!name.IsString() || name.String().empty()) {
        Log::Error("Scene layout " + at.Spell() + ": an object needs a \"name\"; left out");
        return;
    }
    // Adds the name to the place in the list, so that later messages carry both; -1 stands where
    // other links hold an index.
    const Where where{&at, " ", -1, name.String()};
    EntryReader<V> r(entry, where);
    GameObject* go = GameObject::Create(std::string(r.Text("name")), parent);
    ReadTransform(r, go);
    ReadRenderer(r, go);
    ReadHitAreas(r, go);
    if (const V path = r.Array("path"); !path.Missing())
        go->AddComponent<TweenPath>(go->name, Points(path, r.where()));
    if (const V group = r.Object("group"); !group.Missing()) ReadGroup(group, go, r.where());
    if (const V children = r.Array("children"); !children.Missing()) BuildChildren(children, go->transform(), r.where());
    // Comes after the components and children are in place, so the building itself runs on an
    // object not yet switched off here.
    if (!r.Flag("active", true)) go->SetActive(false);
    // Must stay last: a field counts as known once it has been read, so a read added below this
    // line would come too late.
    r.ReportUnknownFields();
}

// "scenes/lab/Bench" gives "Bench", and a path without a slash is returned whole.
std::string LastElement(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

template <typename V>
GameObject* BuildFrom(const V& asset, const std::string& resourcePath, Transform* parent) {
    const V objects = asset.Find("objects");
    // Tested before the root is made, so a document without a list leaves nothing in the scene.
    // Once the root exists it is returned even if some entries were left out.
    if (!objects.IsArray()) {
        Log::Error("Scene layout " + resourcePath + ": needs an \"objects\" list");
        return nullptr;
    }
    GameObject* root = GameObject::Create(LastElement(resourcePath), parent);
    BuildChildren(objects, root->transform(), Where{nullptr, resourcePath});
    return root;
}

}  // namespace

GameObject* BuildSceneLayout(const std::string& resourcePath, Transform* parent) {
    // The returned holder lasts until this call ends, and text read from the document is only a
    // view into it; this is why names and picture paths are copied into strings of their own.
    return BuildSceneLayout(Resources::LoadJsonDocument(resourcePath).get(), resourcePath, parent);
}

GameObject* BuildSceneLayout(const JsonDocument* asset, const std::string& resourcePath, Transform* parent) {
    if (!asset) {
        Log::Error("Scene layout " + resourcePath + " not found");
        return nullptr;
    }
    if (const FlatJson* flat = asset->flat()) return BuildFrom(flat->Root(), resourcePath, parent);
    // Not JSON at all (its reading named why) reads as a null value: no list of objects.
    static const json kNull;
    // With kNull the search for "objects" fails in the ordinary way: the error is logged and the
    // caller gets null.
    return BuildFrom(GeneralValue(asset->general() ? asset->general() : &kNull), resourcePath, parent);
}

// A null root and an unknown path end alike, in one logged error and a null result, so callers
// must test what they get.
GameObject* FindInLayout(GameObject* layoutRoot, const std::string& path) {
    Transform* found = layoutRoot ? layoutRoot->transform()->Find(path) : nullptr;
    if (!found) Log::Error("Scene layout: no object " + path);
    return found ? found->gameObject() : nullptr;
}

// Centres the square on the object's position moved by (1024, 768), then steps back half a side to
// the corner. An object at (100, -68) with side 50 gives x 1099, y 675. If the object is not
// found, the error is logged and the square lies around the moved origin, at (999, 743) for the
// same side.
Rect SquareAroundLayoutPoint(GameObject* layoutRoot, const std::string& path, float side) {
    GameObject* go = FindInLayout(layoutRoot, path);
    const Vector3 at = go ? go->transform()->position() : Vector3(0, 0, 0);
    return Rect(at.x + 1024 - side / 2, at.y + 768 - side / 2, side, side);
}

// Only logs; the caller must still deal with the missing component.
void ReportMissingComponent(const std::string& path) {
    Log::Error("Scene layout: " + path + " lacks the component the scene needs");
}

}  // namespace wbn
