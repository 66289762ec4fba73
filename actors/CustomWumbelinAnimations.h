#pragma once
// Recorded frame-data animations: for every frame of a motion too free for the
// named clip animations (crossing a bridge, falling through a tile, being flung
// from a catapult) where the creature stands, how it is turned, which drawing
// its six parts show, and which sound or clip event belongs to the frame.
//
// One data asset holds them all, as sets named by a scene prefix and a foot
// trait name ("wbn_ZodidivoZavidi_skates"), each set a list of named
// animations, each animation at least one frame. Lookups are exact and
// case-sensitive and answer the first match; none when nothing matches.
//
// The asset is JSON, written by scripts/make-frame-animations. Its sets are held
// inline or, to keep a module's start quick, in files of their own that are read
// when one of their sets is first asked for:
//
//   { "frameFields": ["frame","x","y","subframe","action","rotate","finished","skewX","skewY","audio"],
//     "sets": [ { "key": "wbn_ZodidivoZavidi_wheels", "file": "CustomAnimations/wbn_ZodidivoZavidi" },
//               { "key": "pizza_wobble",
//                 "animations": [ { "name": "wobble",
//                                   "frames": [ [1, 0, 0, 1, "", 0, false, 0, 0, ""], ... ] } ] } ] }
//
// A set file has the same form, its sets inline. Every frame is one row in the
// order of "frameFields", which the reader checks. A set, animation or frame that
// does not read is left out with an error naming it (an animation with a broken
// frame goes whole: half a motion would throw the creature somewhere wrong); the
// rest of the asset stays.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/object/Resources.h"

namespace wbn {

class WumbelinAnimationFrame {
public:
    // x or y at this value: the frame has no position of its own to align an animation by.
    static constexpr float NO_POSITION = -2000;

    WumbelinAnimationFrame() = default;
    WumbelinAnimationFrame(int frame, float x, float y, int subframe, float rotate, bool finished, float skewX,
                           float skewY, std::string audio, std::string action);

    int Frame() const { return _frame; }
    void Frame(int v) { _frame = v; }
    float X() const { return _x; }
    void X(float v) { _x = v; }
    float Y() const { return _y; }
    void Y(float v) { _y = v; }
    int Subframe() const { return _subframe; }
    void Subframe(int v) { _subframe = v; }
    float Rotate() const { return _rotate; }
    void Rotate(float v) { _rotate = v; }
    bool Finished() const { return _finished; }
    void Finished(bool v) { _finished = v; }
    float SkewX() const { return _skewX; }
    void SkewX(float v) { _skewX = v; }
    float SkewY() const { return _skewY; }
    void SkewY(float v) { _skewY = v; }
    const std::string& Audio() const { return _audio; }
    void Audio(std::string v) { _audio = std::move(v); }
    const std::string& Act() const { return _action; }
    void Act(std::string v) { _action = std::move(v); }

    // Both coordinates are real positions (neither is NO_POSITION).
    bool HasPosition() const { return _x != NO_POSITION && _y != NO_POSITION; }

    // "f:1, x:0, y:0, s:84, r:0, f:False, sx:0, sy:0, a:, act:" for logs.
    std::string ToString() const;

private:
    int _frame = 0;
    float _x = 0;
    float _y = 0;
    int _subframe = 0;
    std::string _action;
    float _rotate = 0;
    bool _finished = false;
    float _skewX = 0;
    float _skewY = 0;
    std::string _audio;
};

class WumbelinAnimation {
public:
    explicit WumbelinAnimation(std::string animationName) : _animationName(std::move(animationName)) {}

    const std::string& AnimationName() const { return _animationName; }
    void AnimationName(std::string v) { _animationName = std::move(v); }
    const std::vector<WumbelinAnimationFrame>& Frames() const { return _frames; }
    void Frames(std::vector<WumbelinAnimationFrame> v) { _frames = std::move(v); }
    void AddFrame(WumbelinAnimationFrame frame) { _frames.push_back(std::move(frame)); }

private:
    std::string _animationName;
    std::vector<WumbelinAnimationFrame> _frames;
};

class WumbelinAnimationSet {
public:
    // The name is not kept: the asset names its sets by their keys.
    explicit WumbelinAnimationSet(const std::string& animationName = "");

    const std::vector<std::shared_ptr<WumbelinAnimation>>& Animations() const { return _animations; }
    void Animations(std::vector<std::shared_ptr<WumbelinAnimation>> v) { _animations = std::move(v); }
    void AddAnimation(std::shared_ptr<WumbelinAnimation> animation) { _animations.push_back(std::move(animation)); }
    // The first animation of that name; none when absent.
    std::shared_ptr<const WumbelinAnimation> GetAnimation(const std::string& animationName) const;

private:
    std::vector<std::shared_ptr<WumbelinAnimation>> _animations;
};

class CustomWumbelinAnimations : public platform::Asset {
public:
    static const std::vector<std::string>& FrameFields();

    // The set of the first key equal to the name; none when no key matches.
    std::shared_ptr<const WumbelinAnimationSet> GetAnimationSet(const std::string& name) const;
    void AddAnimationSet(const std::string& animationBodyPart, std::shared_ptr<WumbelinAnimationSet> animationSet);
    // A set kept in the data asset at `resourcePath`, read when it is first asked for.
    void AddAnimationSetFile(const std::string& key, const std::string& resourcePath);

    const std::vector<std::string>& Keys() const { return _keys; }

    // Reads the asset's JSON; none (with an error naming `source`) when its frame layout is not
    // the one above or it holds no list of sets.
    [[nodiscard]] static std::shared_ptr<CustomWumbelinAnimations> FromJson(const nlohmann::json& json,
                                                                            const std::string& source);
    [[nodiscard]] static std::shared_ptr<CustomWumbelinAnimations> LoadAsset(const std::string& resourcePath);

private:
    // Reads a set file once and fills in every set that names it.
    void ReadSetFile(const std::string& resourcePath) const;

    std::vector<std::string> _keys;
    mutable std::vector<std::shared_ptr<WumbelinAnimationSet>> _animationSets;
    std::vector<std::string> _setFiles;  // parallel to _keys; empty for a set held inline
    mutable std::vector<std::string> _filesRead;
};

}  // namespace wbn
