#pragma once
// The two on-screen forms of a Dovav Ozav entree (DovavOzavEntree.h):
//
// - DovavOzavEntreeView: the machine's display, ten layer objects switched on
//   and off by the toppings (the pizza base always; the ice-cream cup from
//   level 1 on, even without sundae toppings).
// - DovavOzavEntreeViewSWF: a flying entree drawn by a clip whose child clip
//   "pizzaContainer" holds one child per layer (EntreeLayers). It keeps its
//   own copy of the bits it shows; the visibility is set once per update and
//   the clip keeps it while it plays on. Its start step does nothing (the
//   machine and the trolls set its sorting and play it).
// - DovavOzavEntreeViewFactory: the scene's maker of flying entrees from the
//   template entreeViewPrefab, under the module's root; reached through its
//   single instance, set in its start step and cleared when it goes.
#include <functional>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "actors/TweenPathFollower.h"
#include "platform/object/Object.h"
#include "puzzles/dovav_ozav/DovavOzavEntree.h"

namespace wbn {



class DovavOzavEntreeView : public platform::Component {
public:
    platform::Ref<platform::GameObject> basePizzaLayer;
    platform::Ref<platform::GameObject> cheesePizzaLayer;
    platform::Ref<platform::GameObject> pepperoniPizzaLayer;
    platform::Ref<platform::GameObject> pepperPizzaLayer;
    platform::Ref<platform::GameObject> mushroomPizzaLayer;
    platform::Ref<platform::GameObject> pineapplePizzaLayer;
    platform::Ref<platform::GameObject> baseIceCreamLayer;
    platform::Ref<platform::GameObject> whipIceCreamLayer;
    platform::Ref<platform::GameObject> fudgeIceCreamLayer;
    platform::Ref<platform::GameObject> sprinklesIceCreamLayer;

    void UpdateEntree(const DovavOzavEntree& entree);
};

class DovavOzavEntreeViewSWF : public SortedEntityAnimationController {
public:
    enum class EntreeLayers {
        cream_mc = 0,
        extras_mc = 1,
        chocolate_mc = 2,
        icecream_base_mc = 3,
        pineapple_mc = 4,
        peppers_mc = 5,
        pepperoni_mc = 6,
        mushrooms_mc = 7,
        cheese_mc = 8,
        pizza_base_mc = 9,
    };
    static constexpr const char* kContainer = "pizzaContainer";
    // The child clip names by EntreeLayers value.
    static const std::vector<std::string>& LayerNames();

    DovavOzavEntree Entree;
    platform::Ref<TweenPathFollower> follower;
    std::function<void()> tweenCompleteCallback;
    std::vector<int> depth;

    void Start() override {}
    void InitMovieClip() override;

    void UpdateEntree(const DovavOzavEntree& entree, bool needsImmediateVisible);
    // Plays label .. label + "_end" once; callbackOnLanding (may be none) runs at the end frame.
    void PlayAnimation(const std::string& animationStartLabel, std::function<void()> callbackOnLanding);
    void FollowPath(const std::string& pathName, std::function<void()> onCompleteCallback);
    void OnTweenCompleteCallback();
    void UpdateSymbolForFeetType(int /*footType*/) {}
    TweenPathFollower* Follower();
    void Follower(TweenPathFollower* f) { follower = f; }
};

class DovavOzavEntreeViewFactory : public platform::Component {
public:
    // The template path of a flying entree (an object carrying a DovavOzavEntreeViewSWF).
    std::string entreeViewPrefab;

    static DovavOzavEntreeViewFactory* Instance() { return instance_.get(); }
    void Start() override { instance_ = this; }
    void OnDestroy() override;

    // A new flying entree showing the entree; none (with an error) without a factory or template.
    static DovavOzavEntreeViewSWF* GenerateEntreeView(const DovavOzavEntree& entree, bool needsImmediateVisible);

private:
    static inline platform::Ref<DovavOzavEntreeViewFactory> instance_;
};

}  // namespace wbn
