#pragma once
// Moves its own scene object along a path of points with the tweening package
// and reports the start and the end of every move. A request while a move runs
// is dropped whole, its callback too. A callback handed to a move joins the
// completion event and stays there until a clear: it runs again at the end of
// every later move (callers clear it when they mean one move only).
#include <functional>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/tweens/Ease.h"

namespace wbn::platform {
class TweenPath;
}

namespace wbn {

class TweenPathFollower : public platform::Component {
public:
    platform::Event<> OnTweenComplete;
    platform::Event<bool> OnTweenStateChange;  // true when a move starts, false when it ends
    platform::EaseType easeType = platform::EaseType::Linear;

    void TweenAlongPath(const std::vector<platform::Vector3>& path, float time, std::function<void()> callback);
    // The points of a path object of the tweening package.
    void TweenAlongPath(const platform::TweenPath& path, float time, std::function<void()> callback);
    void ClearCompleteCallback() { OnTweenComplete.Clear(); }
    void ClearStateChangeCallback() { OnTweenStateChange.Clear(); }
    void ClearAllCallbacks();

    bool IsTweening() const { return _isTweening; }
    // Called at every step of a move; nothing happens there.
    void OnUpdate() {}
    // The end of a move: not moving any more, then the state change, then the completion.
    void OnComplete();

private:
    bool _isTweening = false;
};

}  // namespace wbn
