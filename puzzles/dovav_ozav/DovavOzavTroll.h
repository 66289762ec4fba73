#pragma once
// A Dovav Ozav troll: its wish (one exact entree), the entrees it was given
// and did not accept, the event sequences of its reactions built from its
// tables of clip labels, the pizza props it hands out, throws and eats, its
// depth changes asked by its clip, and its spoken lines passed to captions.
// Rezu, Zudoz and Vuzove are the three named trolls; the base class has empty
// tables and serves as the spare troll that holds toppings while wishes are
// dealt.
//
// Contracts:
// - Inactive (its object switched off): no wish. Set active: it gets an empty
//   wish and an empty given list, unless it still has a wish; set inactive,
//   the wish goes.
// - Sequences are new, unstarted sequencers for the controller to merge into
//   its queue; what they show is decided when they are built (the pizza prop
//   and the label), what they do runs when the queue reaches them.
// - A label L plays the clip from the frame labelled L to L + "_end"; a table
//   without entries gives no label, and then no step (with a warning).
// - GetRandomLikedTopping gives one topping of the wish, a pizza bit as its
//   value and a sundae bit negated; none for a wish without toppings.
// - A hand-out copies the template pizza from pizzaTemplatePath: the copy
//   stays where the template stood as the new template, the old one is handed
//   out showing the entree. Handed-out pizzas are never destroyed.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Event.h"
#include "puzzles/dovav_ozav/DovavOzavEntree.h"

namespace wbn {

class DovavOzavEntreeViewSWF;
class DovavOzavTrollPizza;
class EventSequenceItem;
class EventSequencer;
class SlotController;

using Labels = std::vector<std::string>;

class DovavOzavTroll : public SortedEntityAnimationController {
public:
    static constexpr const char* kToRockSound = "swf/DovavOzav/audio/PIZpanPit";
    static constexpr const char* kWobbleSet = "pizza_wobble";
    static constexpr const char* kWobble = "wobble";
    static constexpr int kWobbleFps = 15;
    // Where a tossed pizza reappears, high above the frame, before it falls into its slot.
    static constexpr platform::Vector3 kTossLanding{100, 1000, 0};

    int _baseSortingOrderInLayer = 0;
    std::optional<DovavOzavEntree> preferedEntree;
    platform::Ref<SlotController> discardSlots;
    platform::Ref<SlotController> rejectSlots;
    platform::Ref<DovavOzavTrollPizza> customEntree;
    std::vector<DovavOzavEntree> _givenEntrees;
    platform::Ref<DovavOzavTrollPizza> carriedPizza;
    bool willHaveCorrectPizza = false;
    bool hasCorrectPizza = false;
    // The template a hand-out copies the pizza prop from.
    std::string pizzaTemplatePath;

    // ---- Wish and state ----
    bool Active() const;
    void Active(bool active);
    void ValidateEntree();
    const std::optional<DovavOzavEntree>& PreferedEntree() const { return preferedEntree; }
    int GetPizzaToppingCount() const { return preferedEntree ? preferedEntree->TotalPizzaToppings() : 0; }
    int GetSundaeToppingCount() const { return preferedEntree ? preferedEntree->TotalSundaeToppings() : 0; }
    int GetTotalToppingCount() const { return GetPizzaToppingCount() + GetSundaeToppingCount(); }
    bool HasPizzaTopping(int topping) const { return preferedEntree && preferedEntree->HasPizzaToppings(topping); }
    bool HasSundaeTopping(int topping) const { return preferedEntree && preferedEntree->HasSundaeToppings(topping); }
    void AddPizzaTopping(int topping);
    void AddSundaeTopping(int topping);
    void RemovePizzaTopping(int topping);
    void RemoveSundaeTopping(int topping);
    std::optional<int> GetRandomLikedTopping() const;
    void GiveEntree(const DovavOzavEntree& entree) { _givenEntrees.push_back(entree); }
    bool IsThisEntreeRepeat(const DovavOzavEntree& entree) const;

    // ---- Label tables (the base has none) ----
    virtual const Labels& Accepts() const { return None(); }
    virtual const Labels& Eats() const { return None(); }
    virtual const Labels& Rejects() const { return None(); }
    virtual const Labels& Toppings() const { return None(); }
    virtual const Labels& JumpDown() const { return None(); }
    virtual const Labels& Intros() const { return None(); }
    virtual const Labels& Repeats() const { return None(); }
    virtual const Labels& Throws() const { return None(); }
    virtual const Labels& ReturnToRocks() const { return None(); }
    virtual const Labels& Punch1() const { return None(); }
    virtual const Labels& Punch2() const { return None(); }

    // ---- Sequences ----
    virtual EventSequencer* GetIntroSequence(bool isLast);
    virtual EventSequencer* GetUniqueSequence(const std::string& label);
    virtual EventSequencer* GetPunchSequence(std::function<void()> wumbelinCustomAnimationExecute);
    virtual EventSequencer* GetReturnToRockSequence(DovavOzavEntreeViewSWF* entreeView);
    virtual EventSequencer* GetEatSequence();
    EventSequencer* GetTossEntreeToRockSequence(DovavOzavEntreeViewSWF* entreeView,
                                                std::function<void()> callbackOnComplete);
    EventSequencer* GetTossEntreeToPitSequence(DovavOzavEntreeViewSWF* entreeView,
                                               std::function<void()> callbackOnComplete);

    // ---- Label pickers ----
    virtual std::optional<std::string> GetRandomEat() const { return GetRandomString(Eats()); }
    virtual std::optional<std::string> GetRandomMoreTopping() const { return GetRandomString(Toppings()); }
    virtual std::optional<std::string> GetRandomReject() const { return GetRandomString(Rejects()); }
    virtual std::optional<std::string> GetRandomRepeat() const { return GetRandomString(Repeats()); }
    virtual std::optional<std::string> GetRandomAccept() const { return GetRandomString(Accepts()); }
    virtual std::optional<std::string> GetRandomThrow() const { return GetRandomString(Throws()); }
    virtual std::optional<std::string> GetRandomReturnToRock() const { return GetRandomString(ReturnToRocks()); }
    virtual std::optional<std::string> GetRandomPunch() const { return GetRandomString(Punch1()); }
    static std::optional<std::string> GetRandomString(const Labels& labels);

    // ---- Pizza props ----
    DovavOzavTrollPizza* GetCustomEntree(const DovavOzavEntree& entree);
    void SetCustomEntree(const DovavOzavEntree& entree);
    void EnableEntree(bool enabled);

    // ---- Clip events and captions ----
    void MoveBehindRockPizzas();
    void MoveBehindWumbelins();
    void OnShowCaption(const std::string& filename);
    void OnHideCaption(const std::string& filename);

    void Start() override;
    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void OnDestroy() override;

    // One step that plays the label on a clip controller, done at its end.
    static EventSequenceItem* ClipStep(EntityAnimationController* clip, const std::string& label);

protected:
    static const Labels& None();
    // Both tosses: the hand-out, the switch to the prop, the throw with its landing.
    EventSequencer* TossSequence(DovavOzavEntreeViewSWF* entreeView, bool toRock,
                                 std::function<void()> callbackOnComplete);
    void Land(platform::Ref<DovavOzavTrollPizza> pizza, bool toRock, std::function<void()> callbackOnComplete);
    // Sets this troll's layer and order and, when pizzaLayer is given, puts the carried pizza on
    // that layer just in front of the troll, as a depth event asks.
    void MoveTo(const std::string& layer, int order, const std::string& pizzaLayer);
    void ListenToClipEvent(const std::string& name, std::function<void()> handler);

private:
    struct Listener {
        std::string name;
        platform::EventToken token = 0;
    };
    std::vector<Listener> clipListeners_;
    platform::Ref<platform::MovieClip> listenedClip_;
    std::string shownCaption_;  // the label the caption shown now was shown under
    platform::EventToken captionStart_ = 0;
    platform::EventToken captionStop_ = 0;
};

// A named troll: the eleven label tables, which each troll's constructor fills.
class DovavOzavNamedTroll : public DovavOzavTroll {
public:
    const Labels& Accepts() const override { return accepts; }
    const Labels& Eats() const override { return eats; }
    const Labels& Rejects() const override { return rejects; }
    const Labels& Toppings() const override { return toppings; }
    const Labels& JumpDown() const override { return jumpDown; }
    const Labels& Intros() const override { return intros; }
    const Labels& Repeats() const override { return repeats; }
    const Labels& Throws() const override { return throws; }
    const Labels& ReturnToRocks() const override { return returnToRocks; }
    const Labels& Punch1() const override { return punch1; }
    const Labels& Punch2() const override { return punch2; }

    Labels intros, jumpDown, toppings, rejects, eats, accepts, repeats, throws, returnToRocks, punch1, punch2;
};

class DovavOzavTrollRezu : public DovavOzavNamedTroll {
public:
    DovavOzavTrollRezu();
    // Rezu speaks every line of his intro when he is last.
    EventSequencer* GetIntroSequence(bool isLast) override;
};

class DovavOzavTrollZudoz : public DovavOzavNamedTroll {
public:
    DovavOzavTrollZudoz();
};

class DovavOzavTrollVuzove : public DovavOzavNamedTroll {
public:
    DovavOzavTrollVuzove();
    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void MoveBehindZudoz();
    void MoveInFrontOfZudoz();
};

// The pizza prop a troll carries, throws and eats: a clip whose "pizzaContainer"
// holds the entree's layers; the layers the entree lacks are removed for good,
// and again whenever the clip shows a frame.
class DovavOzavTrollPizza : public SortedEntityAnimationController {
public:
    std::optional<DovavOzavEntree> entreeDefinition;

    void UpdateEntreeView(const std::optional<DovavOzavEntree>& entree);
    void OnEnterFrame();
    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void Update() override;

private:
    platform::EventToken enterFrame_ = 0;
    platform::Ref<platform::MovieClip> listened_;
};

}  // namespace wbn
