#pragma once
// What the contact-sheet programs share (wbn_contact_sheet for the creature,
// wbn_durur_contact_sheet for the durur): a sheet laid out in the world frame,
// with bodies placed on it and labels, grid lines and ground strips over them,
// painted by the software painter of the game's screenshots; and the poses a
// multipart body is shown in, by its part controllers alone, so one set of
// helpers serves every body kind.
//
// Contracts: a sheet owns the bodies placed on it and destroys them when it
// goes; Write runs one frame (the bodies start) before the poses are applied,
// so a pose wins over what a body's Start shows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/MultipartBodyController.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {
class Engine;
class TemplateRegistry;
}

namespace wbn {

class Wumbelin;
class WumbelinController;

namespace sheet {

inline const platform::Color kPanel{1.0f, 0.969f, 0.91f, 1};  // #fff7e8
inline const platform::Color kInk{0.169f, 0.137f, 0.251f, 1};  // #2b2340
inline const platform::Color kGrid{0.72f, 0.70f, 0.78f, 1};
inline const platform::Color kGround{0.561f, 0.82f, 0.416f, 1};  // #8fd16a

inline const char* const kAttributes[4] = {"hair", "eyes", "nose", "feet"};

// A pose: an animation's label and a frame offset in it, or the first frame of its range where some part
// shows a picture ending so (the blink, the feet's second phase).
struct Pose {
    std::string name;
    std::string label;
    int offset = 0;
    std::string wantPicture;
    bool mirror = false;
};

// Stops every part of the body at one frame of the part clips' shared layout.
void ShowFrame(MultipartBodyController* body, int frame);
// Shows the pose and faces the body right (left for a mirrored pose).
void ShowPose(MultipartBodyController* body, const Pose& pose);
// Shows key `key` of `keys` spread evenly over the labelled range (label to label + "_end").
void ShowKeyFrame(MultipartBodyController* body, const std::string& label, int key, int keys);

// The camera every sheet is painted through, on the sheets' panel colour.
void MakeCamera();

// The body of a sheet program called as `usage` OUT_DIR (anything else: a usage line, 2): makes the
// folder, a quiet headless engine with the creature's templates, those `addTemplates` adds and the
// sheets' camera; 0 when `writeSheets` wrote every sheet, 1 when it did not.
int RunSheets(int argc, char** argv, const char* usage,
              const std::function<void(platform::TemplateRegistry&)>& addTemplates,
              const std::function<bool(platform::Engine&, const std::string&)>& writeSheets);

class Sheet {
public:
    // `program` names the sheet's program in its error lines.
    Sheet(platform::Engine& engine, std::string program) : engine_(engine), program_(std::move(program)) {}
    ~Sheet();
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Puts a made body (none is passed through) at `at`, scaled, and keeps it until the sheet goes.
    template <typename T>
    T* Place(T* body, platform::Vector2 at, float scale) {
        if (body) Keep(body, at, scale);
        return body;
    }
    // A creature standing still (no idles) with the record's looks; none when it cannot be made.
    WumbelinController* Creature(std::shared_ptr<Wumbelin> record, platform::Vector2 at, float scale);

    void Text(platform::Rect box, const std::string& text, float size,
              platform::TextAlign align = platform::TextAlign::Center) {
        texts_.push_back({box, text, size, align});
    }
    void Line(platform::Rect box) { lines_.push_back(box); }
    void Ground(platform::Rect box) { grounds_.push_back(box); }

    // Runs a frame (the bodies start), applies the poses, and paints the sheet into `file`.
    bool Write(const std::string& file, int width, int height, const std::function<void()>& pose);

private:
    struct Label {
        platform::Rect box;
        std::string text;
        float size;
        platform::TextAlign align;
    };
    void Keep(MultipartBodyController* body, platform::Vector2 at, float scale);
    void Overlay(platform::DrawList& list) const;

    platform::Engine& engine_;
    std::string program_;
    std::vector<platform::Ref<MultipartBodyController>> bodies_;
    std::vector<Label> texts_;
    std::vector<platform::Rect> lines_;
    std::vector<platform::Rect> grounds_;
};

}  // namespace sheet
}  // namespace wbn
