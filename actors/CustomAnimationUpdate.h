#pragma once
// The driver that steps a frame-data player without a prop clip: a component
// on a scene object of its own ("CustomWumbelinAnimationUpdate", a child of the
// active module's object, so it dies with the module and its callback then
// never comes). From its start it asks the player for one step every 1/fps
// seconds of game time (a late frame is not made up) and lets it glide in
// between; once the last step has been taken and its glide has arrived, it
// places the object exactly, destroys its own object and calls back.
#include <functional>
#include <memory>

#include "platform/object/Object.h"

namespace wbn {

class CustomAnimationSync;

class CustomAnimationUpdate : public platform::Component {
public:
    int fps = 15;
    std::shared_ptr<CustomAnimationSync> sync;
    std::function<void()> callback;
    double nextUpdateTime = 0;
    bool areFramesComplete = false;

    static CustomAnimationUpdate* StartCustomAnimationUpdateObject(std::shared_ptr<CustomAnimationSync> syncToUpdate,
                                                                   int fps, std::function<void()> callback);
    void Init(std::shared_ptr<CustomAnimationSync> sync, int fps, std::function<void()> callback);
    void Update() override;

private:
    bool finished_ = false;
};

}  // namespace wbn
