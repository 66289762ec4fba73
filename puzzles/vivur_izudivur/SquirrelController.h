#pragma once
// The hotel's host, a squirrel, in two clips: a large one that opens the intro
// and a smaller one that stands by the hotel during play. Her lines are said
// inside the clips (spoken-text events), and their captions follow them.
//
// Ranges, each from its label to the label + "_end", played once:
//   open{L}p{S}   the intro for level L - 1 (L 1 to 4), step S (1 on the intro
//                 clip, 2 on the play clip)
//   success{1..3} everyone is inside (none at the hardest level)
//   failure{1,2,4} the day is over
//
// Contracts:
// - The intro clip shows only during step 1, the play clip from step 2 on;
//   StopAndExitScreen hides whichever is shown and drops its pending end.
// - A failure is drawn among the three failure clips; at the hardest level it
//   is always failure2, played on the layer "Below" (order -1), so that she
//   says it from inside the hotel's tree.
// - A success at the hardest level plays nothing; its callback comes at once.
#include <string>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"

namespace wbn {

class SquirrelController : public platform::Component {
public:
    static constexpr const char* BELOW_LAYER = "Below";
    static constexpr int BELOW_ORDER = -1;
    static constexpr int HARDEST_LEVEL = 3;
    static constexpr const char* FAILURE_LABELS[] = {"failure1", "failure2", "failure4"};

    // Editor-set.
    platform::Ref<SortedEntityAnimationController> _intro;
    platform::Ref<SortedEntityAnimationController> _game;

    void Start() override;
    void OnDestroy() override;
    void OnShowCaption(const std::string& filename);
    void OnHideCaption(const std::string& filename);

    void PlayIntroAnimation(int level, int step, ClipCallback callback);
    void StopAndExitScreen();
    void PlayCompleteAnimation(int level, bool success, ClipCallback callback);

    // The label the play clip (or, when shown, the intro clip) plays now; "" when none.
    std::string PlayingLabel() const;
    static std::string IntroLabel(int level, int step);

private:
    struct Listening {
        platform::Ref<SortedEntityAnimationController> clip;
        platform::EventToken start = 0, stop = 0;
    };
    void Listen(const platform::Ref<SortedEntityAnimationController>& clip);
    static void Show(SortedEntityAnimationController* clip, bool shown);
    static bool Shown(const SortedEntityAnimationController* clip);
    static void Play(SortedEntityAnimationController* clip, const std::string& label, ClipCallback callback);

    Listening listening_[2];
};

}  // namespace wbn
