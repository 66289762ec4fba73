// The durur's contact sheets: labelled PNGs of every durur trait in every
// pose, a row of sixteen dururs under the Wumbelins they belong to (through a
// drawn mapping), and the key frames of the durur's eight animations, drawn
// through the game's own durur (its template, part clips and symbols) and
// Wumbelin, and painted by the software painter of the game's screenshots.
//
//   wbn_durur_contact_sheet OUT_DIR
//
// Writes durur-traits-<attribute>.png, durur-row-of-16.png and
// durur-animations.png into OUT_DIR; exits 1 when a sheet cannot be written.
#include <memory>
#include <string>
#include <vector>

#include "actors/WumbelinController.h"
#include "app/ContactSheet.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Engine.h"
#include "platform/object/Random.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuMapping.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::sheet;

namespace {

constexpr const char* kProgram = "durur contact sheet";

std::shared_ptr<Durur> DururOf(const int traits[4]) {
    auto d = std::make_shared<Durur>();
    for (int a = 0; a < 4; ++a) d->SetTraitByInt(a, traits[a]);
    return d;
}

// A durur with the record's looks; none when it cannot be made.
DururController* PlaceDurur(Sheet& sheet, const std::shared_ptr<Durur>& record, Vector2 at, float scale) {
    DururController* d = DururController::InstantiateNewController(nullptr);
    if (d) d->InitWithData(record);
    return sheet.Place(d, at, scale);
}

const std::vector<Pose>& TraitPoses() {
    static const std::vector<Pose> poses = {
        {"3/4 front", "34front", 0, "", false},
        {"profile", "walk_profile", 0, "", false},
        {"3/4 back", "walk_34back", 0, "", false},
        {"blink", "idle_blink", 0, "_closed", false},
        {"feet, 2nd phase", "walk_profile", 0, "_b", false},
        {"facing left", "34front", 0, "", true},
    };
    return poses;
}

// Every trait of one attribute: a row per trait, a column per pose, full size and at play size.
bool TraitSheet(Engine& engine, const std::string& dir, int attribute) {
    Sheet sheet(engine, kProgram);
    const auto& poses = TraitPoses();
    const float cellW = 250, cellH = 270, left = -1000, top = 700;
    const float x0 = left + 170;
    sheet.Text({-1000, 700, 2000, 60}, std::string("Every durur ") + kAttributes[attribute] + " trait in every pose",
               44);
    std::vector<std::pair<DururController*, const Pose*>> placed;
    for (size_t c = 0; c < poses.size(); ++c) sheet.Text({x0 + cellW * c, top - 70, cellW, 40}, poses[c].name, 28);
    sheet.Text({x0 + cellW * poses.size(), top - 70, 160, 40}, "at play size", 26);
    for (int t = 0; t < 5; ++t) {
        const float y = top - 100 - cellH * (t + 1);
        sheet.Text({left, y, 170, cellH}, Durur::TRAIT_NAMES[attribute][t], 32, TextAlign::Left);
        int traits[4] = {0, 0, 0, 0};
        traits[attribute] = t;
        for (size_t c = 0; c <= poses.size(); ++c) {
            const bool small = c == poses.size();
            const float x = x0 + cellW * c;
            sheet.Line({x, y, small ? 160 : cellW, cellH});
            sheet.Ground({x + 20, y + 36, (small ? 160 : cellW) - 40, 4});
            DururController* d = PlaceDurur(sheet, DururOf(traits), {x + (small ? 80 : cellW / 2), y + 40}, small ? 0.8f : 1);
            placed.push_back({d, small ? &poses[0] : &poses[c]});
        }
    }
    return sheet.Write(dir + "/durur-traits-" + kAttributes[attribute] + ".png", 2048, 1536, [&] {
        for (auto& [d, pose] : placed)
            if (d) ShowPose(d, *pose);
    });
}

// Sixteen Wumbelins at play size, each with its durur under it, through a mapping drawn at each level.
bool RowOfSixteen(Engine& engine, const std::string& dir) {
    Sheet sheet(engine, kProgram);
    sheet.Text({-1000, 690, 2000, 60}, "Sixteen Wumbelins and their dururs at play size, a mapping per level", 38);
    const int codes[16] = {0, 156, 312, 468, 624, 31, 187, 343, 499, 62, 218, 374, 530, 93, 249, 405};
    std::vector<DururController*> dururs;
    const int swaps[3] = {0, 4, 5};
    for (int row = 0; row < 3; ++row) {
        RandomGenerator rand(static_cast<std::uint32_t>(11 + row));
        RavezuMapping mapping = DrawRavezuMapping(swaps[row], rand);
        PartyRecords party;
        for (int code : codes) party.push_back(std::make_shared<wbn::Wumbelin>(wbn::Wumbelin::DecodeAppearance(code)));
        const auto ravezu = MakeRavezu(mapping, party, rand);
        const float y = 380 - row * 440;
        sheet.Text({-1000, y + 170, 2000, 36},
                   std::string("level ") + (row == 0   ? "0 and 1"
                                            : row == 1 ? "2"
                                                       : "3"),
                   28, TextAlign::Left);
        sheet.Ground({-1000, y - 4, 2000, 4});
        sheet.Ground({-1000, y - 204, 2000, 4});
        for (int i = 0; i < 16; ++i) {
            sheet.Creature(party[static_cast<size_t>(i)], {-930 + i * 122.0f, y}, 0.8f);
            dururs.push_back(PlaceDurur(sheet, ravezu[static_cast<size_t>(i)], {-930 + i * 122.0f, y - 200}, 0.8f));
        }
    }
    return sheet.Write(dir + "/durur-row-of-16.png", 2048, 1536, [&] {
        for (auto* d : dururs)
            if (d) ShowPose(d, TraitPoses()[0]);
    });
}

// The key frames of the durur's eight animations, a row each.
bool AnimationSheet(Engine& engine, const std::string& dir) {
    Sheet sheet(engine, kProgram);
    const int kKeys = 10;
    const float cellW = 180, cellH = 170, left = -1010, top = 740;
    const float x0 = left + 220;
    sheet.Text({-1000, top - 40, 2000, 40}, "Key frames of every durur animation", 30);
    struct Placed {
        DururController* d;
        int label;
        int key;
    };
    std::vector<Placed> placed;
    for (int a = 0; a < 8; ++a) {
        const float y = top - 80 - cellH * (a + 1);
        sheet.Text({left, y, 210, cellH}, kDururAnimationLabels[static_cast<size_t>(a)], 24, TextAlign::Right);
        const int traits[4] = {a % 5, (a + 2) % 5, (a + 4) % 5, a % 5};
        for (int k = 0; k < kKeys; ++k) {
            const float x = x0 + cellW * k;
            sheet.Line({x, y, cellW, cellH});
            sheet.Ground({x + 10, y + 12, cellW - 20, 2});
            placed.push_back({PlaceDurur(sheet, DururOf(traits), {x + cellW / 2, y + 14}, 0.55f), a, k});
        }
    }
    return sheet.Write(dir + "/durur-animations.png", 2048, 1536, [&] {
        for (const Placed& p : placed)
            if (p.d) ShowKeyFrame(p.d, kDururAnimationLabels[static_cast<size_t>(p.label)], p.key, kKeys);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return RunSheets(argc, argv, "wbn_durur_contact_sheet", RegisterRavezuTemplates,
                     [](Engine& engine, const std::string& dir) {
                         bool ok = true;
                         for (int a = 0; a < 4; ++a) ok = TraitSheet(engine, dir, a) && ok;
                         ok = RowOfSixteen(engine, dir) && ok;
                         ok = AnimationSheet(engine, dir) && ok;
                         return ok;
                     });
}
