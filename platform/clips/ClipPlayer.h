#pragma once
// The clip player: the component that shows a vector-animation clip on its
// scene object and plays it. It is the object's renderer (sorting layer, order,
// colour with alpha, flips), and it draws the clip's symbols where the current
// frames place them, each picture centred on its placement.
//
// Every live player advances in the engine's animation step (after Update and
// the routines, before the tweens), so frame scripts and clip events fire
// there; clips that code moves during Update land at once (see MovieClip.h).
// A player on an inactive object, or disabled, stands still.
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Drawing.h"
#include "platform/clips/ClipAsset.h"
#include "platform/clips/MovieClip.h"

namespace wbn::platform {

class ClipPlayer : public Renderer {
public:
    ClipPlayer();
    // Shows the clip at a resource path at once (see SetClip).
    explicit ClipPlayer(const std::string& clipPath);
    ~ClipPlayer() override;

    Color color = Color::white();  // multiplies every picture; its alpha fades the whole clip
    bool flipX = false, flipY = false;

    // Shows the clip at a resource path, from frame 1, playing. False when it cannot be had
    // (the log says why); the player then shows nothing and has no clip.
    bool SetClip(const std::string& clipPath);
    void SetClip(std::shared_ptr<const ClipAsset> asset);
    // The clip now shown; none without one. It lives until the clip is replaced or the player goes.
    MovieClip* clip() const { return root_.get(); }
    const std::string& clipPath() const { return clipPath_; }

    // Symbols shown now, back to front, in world space (flips, colour alpha and the object's
    // transform applied).
    std::vector<ShownSymbol> WorldSymbols() const;

    void Draw(DrawList& list) const override;
    bool WorldBounds(Rect& out) const override;
    void OnDestroy() override;

    // The clip system's step: plays on by `dt` seconds of game time.
    void Advance(double dt);
    ClipSoundOwner soundOwner() const { return soundOwner_; }
    // Stops the sounds this player's clips started (ClipSoundManager::StopSounds).
    void StopSounds();

private:
    ClipMatrix ObjectMatrix() const;

    std::string clipPath_;
    std::shared_ptr<const ClipAsset> asset_;
    std::unique_ptr<MovieClip> root_;
    // Clips replaced while their own frame was being entered; freed at the next advance.
    std::vector<std::unique_ptr<MovieClip>> retired_;
    ClipSoundOwner soundOwner_;
};

}  // namespace wbn::platform
