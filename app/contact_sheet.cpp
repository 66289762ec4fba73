// The creature's contact sheets: labelled PNGs of every trait in every view,
// all 625 appearances, a row of sixteen and each animation's key frames,
// drawn through the game's own creature (the template, its clips and symbols)
// and painted by the software painter that makes the game's screenshots, so a
// sheet shows exactly what the game draws.
//
//   wbn_contact_sheet OUT_DIR
//
// Writes traits-<attribute>.png, appearances-<view>.png, row-of-16.png and
// animations-<feet>.png into OUT_DIR; exits 1 when a sheet cannot be written.
#include <memory>
#include <string>
#include <vector>

#include "actors/WumbelinController.h"
#include "app/ContactSheet.h"
#include "core/records/Wumbelin.h"
#include "platform/object/Engine.h"

using namespace wbn;
using namespace wbn::platform;
using namespace wbn::sheet;

namespace {

constexpr const char* kProgram = "contact sheet";

// A creature of an appearance code (hair * 125 + eyes * 25 + nose * 5 + feet).
WumbelinController* Place(Sheet& sheet, int code, Vector2 at, float scale) {
    return sheet.Creature(std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(code)), at, scale);
}

const std::vector<Pose>& TraitPoses() {
    static const std::vector<Pose> poses = {
        {"front", "front", 0, "", false},           {"3/4 front", "34front", 0, "", false},
        {"profile", "walk_profile", 0, "", false},   {"3/4 back", "walk_34back", 0, "", false},
        {"blink", "idle_blink", 0, "_closed", false}, {"feet, 2nd phase", "walk_profile", 0, "_b", false},
        {"facing left", "34front", 0, "", true},
    };
    return poses;
}

// Every trait of one attribute: a row per trait, a column per pose, at full size.
bool TraitSheet(Engine& engine, const std::string& dir, int attribute) {
    Sheet sheet(engine, kProgram);
    const auto& poses = TraitPoses();
    const float cellW = 260, cellH = 270, left = -1000, top = 700;
    const float x0 = left + 180;
    sheet.Text({-1000, 700, 2000, 60}, std::string("Every ") + kAttributes[attribute] + " trait in every pose", 44);
    std::vector<std::pair<WumbelinController*, const Pose*>> placed;
    for (size_t c = 0; c < poses.size(); ++c)
        sheet.Text({x0 + cellW * c, top - 70, cellW, 40}, poses[c].name, 28);
    for (int t = 0; t < 5; ++t) {
        const float y = top - 100 - cellH * (t + 1);
        sheet.Text({left, y, 180, cellH}, Wumbelin::TRAIT_NAMES[attribute][t], 32, TextAlign::Left);
        int traits[4] = {0, 0, 0, 0};
        traits[attribute] = t;
        const int code = traits[0] * 125 + traits[1] * 25 + traits[2] * 5 + traits[3];
        for (size_t c = 0; c < poses.size(); ++c) {
            const float x = x0 + cellW * c;
            sheet.Line({x, y, cellW, cellH});
            sheet.Ground({x + 20, y + 36, cellW - 40, 4});
            placed.push_back({Place(sheet, code, {x + cellW / 2, y + 40}, 1), &poses[c]});
        }
    }
    return sheet.Write(dir + "/traits-" + kAttributes[attribute] + ".png", 2048, 1536, [&] {
        for (auto& [wc, pose] : placed)
            if (wc) ShowPose(wc, *pose);
    });
}

std::string TraitPair(int a, int ta, int b, int tb) {
    return std::string(Wumbelin::TRAIT_NAMES[a][ta]) + "\n" + Wumbelin::TRAIT_NAMES[b][tb];
}

// All 625 appearances: rows hair x eyes, columns nose x feet, each creature about 41 units tall.
bool AppearanceSheet(Engine& engine, const std::string& dir, const Pose& pose, const std::string& name) {
    Sheet sheet(engine, kProgram);
    const float cellW = 72, cellH = 55, left = -1010, top = 740;
    const float x0 = left + 150, y0 = top - 110;
    sheet.Text({-1000, top - 30, 2000, 34}, "All 625 appearances (" + pose.name +
                                                "): rows hair and eyes, columns nose and feet", 26);
    for (int c = 0; c < 25; ++c)
        sheet.Text({x0 + cellW * c, y0 + 4, cellW, 60}, TraitPair(2, c / 5, 3, c % 5), 13);
    std::vector<WumbelinController*> placed;
    for (int r = 0; r < 25; ++r) {
        const float y = y0 - cellH * (r + 1);
        sheet.Text({left, y, 146, cellH}, TraitPair(0, r / 5, 1, r % 5), 15, TextAlign::Right);
        for (int c = 0; c < 25; ++c) {
            const float x = x0 + cellW * c;
            sheet.Line({x, y, cellW, cellH});
            placed.push_back(Place(sheet, r * 25 + c, {x + cellW / 2, y + 3}, 0.23f));
        }
    }
    return sheet.Write(dir + "/appearances-" + name + ".png", 4096, 3072, [&] {
        for (auto* wc : placed)
            if (wc) ShowPose(wc, pose);
    });
}

// Sixteen different creatures at half size in a row, as a puzzle lines them up.
bool RowOfSixteen(Engine& engine, const std::string& dir) {
    Sheet sheet(engine, kProgram);
    sheet.Text({-1000, 600, 2000, 60}, "A row of sixteen at half size (90 units)", 40);
    const int codes[16] = {0, 156, 312, 468, 624, 31, 187, 343, 499, 62, 218, 374, 530, 93, 249, 405};
    std::vector<WumbelinController*> placed;
    for (int row = 0; row < 3; ++row) {
        const float y = 300 - row * 400;
        sheet.Ground({-1000, y - 4, 2000, 4});
        for (int i = 0; i < 16; ++i) placed.push_back(Place(sheet, codes[i], {-900 + i * 120.0f, y}, 0.5f));
    }
    const Pose poses[3] = {{"front", "front", 0, "", false},
                           {"3/4 front", "34front", 0, "", false},
                           {"profile", "walk_profile", 0, "", false}};
    return sheet.Write(dir + "/row-of-16.png", 2048, 1536, [&] {
        for (size_t i = 0; i < placed.size(); ++i)
            if (placed[i]) ShowPose(placed[i], poses[i / 16]);
    });
}

// Each animation's key frames for one kind of feet: a row per animation, frames spread evenly.
bool AnimationSheet(Engine& engine, const std::string& dir, int feet) {
    Sheet sheet(engine, kProgram);
    const int kKeys = 10;
    const float cellW = 180, cellH = 112, left = -1010, top = 750;
    const float x0 = left + 220;
    sheet.Text({-1000, top - 40, 2000, 40},
               std::string("Key frames of every animation, feet: ") + Wumbelin::TRAIT_NAMES[3][feet], 30);
    struct Placed {
        WumbelinController* wc;
        int label;
        int key;
    };
    std::vector<Placed> placed;
    for (int a = 0; a < 13; ++a) {
        const float y = top - 60 - cellH * (a + 1);
        sheet.Text({left, y, 210, cellH}, kWumbelinAnimationLabels[static_cast<size_t>(a)], 22, TextAlign::Right);
        const int code = ((a * 2) % 5) * 125 + ((a + 1) % 5) * 25 + ((a * 3) % 5) * 5 + feet;
        for (int k = 0; k < kKeys; ++k) {
            const float x = x0 + cellW * k;
            sheet.Line({x, y, cellW, cellH});
            sheet.Ground({x + 10, y + 8, cellW - 20, 2});
            placed.push_back({Place(sheet, code, {x + cellW / 2, y + 10}, 0.36f), a, k});
        }
    }
    return sheet.Write(dir + "/animations-" + Wumbelin::TRAIT_NAMES[3][feet] + ".png", 4096, 3072, [&] {
        for (const Placed& p : placed)
            if (p.wc) ShowKeyFrame(p.wc, kWumbelinAnimationLabels[static_cast<size_t>(p.label)], p.key, kKeys);
    });
}

}  // namespace

int main(int argc, char** argv) {
    return RunSheets(argc, argv, "wbn_contact_sheet", nullptr, [](Engine& engine, const std::string& dir) {
        bool ok = true;
        for (int a = 0; a < 4; ++a) ok = TraitSheet(engine, dir, a) && ok;
        ok = AppearanceSheet(engine, dir, {"front", "front", 0, "", false}, "front") && ok;
        ok = AppearanceSheet(engine, dir, {"3/4 front", "34front", 0, "", false}, "34front") && ok;
        ok = RowOfSixteen(engine, dir) && ok;
        for (int f = 0; f < 5; ++f) ok = AnimationSheet(engine, dir, f) && ok;
        return ok;
    });
}
