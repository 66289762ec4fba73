#pragma once
// The scene's celebration: a set of bodies jump for joy one after another in a
// random order, with a random pause (min to max seconds of game time, both
// included) after each jump and, if asked, an excited voice with it. The first
// jump comes at once; the whole celebration lasts the sum of the pauses. A new
// celebration halts the running one; halting stops the jumps to come, not one
// already playing. Entries destroyed before their turn are passed over; a body
// that is no Wumbelin jumps without a voice.
#include <optional>
#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn {

class MultipartBodyController;

class CelebrationController : public platform::Component {
public:
    // The controller of the scene that woke last; none without one.
    static CelebrationController* Instance() { return _instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // The caller's list is copied; only the copy is shuffled.
    void DoCelebration(const std::vector<MultipartBodyController*>& wumbelins, bool playSFX, float timeDeltaMin,
                       float timeDeltaMax);
    void HaltCelebration();

    // The shuffled bodies of the celebration running or last halted; none after one has ended.
    const std::optional<std::vector<platform::Ref<MultipartBodyController>>>& Celebrated() const { return _wumbelins; }

private:
    platform::Routine Celebration();

    static inline platform::Ref<CelebrationController> _instance;
    std::optional<std::vector<platform::Ref<MultipartBodyController>>> _wumbelins;
    bool _playSFX = false;
    float _timeDeltaMin = 0;
    float _timeDeltaMax = 0;
};

}  // namespace wbn
