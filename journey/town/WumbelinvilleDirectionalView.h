#pragma once
// One of the town's four directional views: its award buildings (shown as awards
// are earned, fading in the first time they are seen), its houses (shown as the
// population grows), copies of both at its edges, its share of the newest party
// standing in its slot group, and its background, which is made each time the
// view shows and destroyed each time it hides.
//
// Contracts:
// - Init places the view's creatures in its slots without moving them; the first
//   Show puts them there at once and makes them children of the view, so they
//   show and hide with it. Later shows reveal nothing and move no one.
// - A building's award is marked seen when the view first shows it; the flag
//   reaches storage with the next save of the player's record.
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class BuildingBase;
class DestinationGroup;
class DropTargetController;
class WumbelinController;
class WumbelinvilleBuildingController;
class WumbelinvilleState;

enum class Wumbelinville_Direction : int { NORTH = 0, EAST = 1, SOUTH = 2, WEST = 3 };
// "NORTH", "EAST", "SOUTH", "WEST".
const char* DirectionName(Wumbelinville_Direction d);

using BuildingInViewClicked = platform::Event<WumbelinvilleBuildingController*>;

class WumbelinvilleDirectionalView : public platform::Component {
public:
    // "Wumbelinville/Wumbelinville_{direction}_BG"
    static std::string BackgroundTemplatePath(Wumbelinville_Direction d);

    BuildingInViewClicked buildingInViewClicked;

    // Set in the scene.
    platform::Ref<DestinationGroup> _destinationGroup;
    Wumbelinville_Direction _direction = Wumbelinville_Direction::NORTH;
    platform::Ref<platform::GameObject> _noBuildingsIndicator;  // may be none
    std::vector<platform::Ref<WumbelinvilleBuildingController>> _buildings;
    std::vector<platform::Ref<BuildingBase>> _offscreenBuildings;
    std::vector<platform::Ref<BuildingBase>> _houses;
    std::vector<platform::Ref<BuildingBase>> _offscreenHouses;

    Wumbelinville_Direction Direction() const { return _direction; }

    // Shows the buildings the town's awards have earned and the listed houses, and takes its
    // creatures into its slots; true when one of its buildings' awards is not yet seen.
    bool Init(WumbelinvilleState* state, const std::vector<int>& housesToShow,
              const std::vector<WumbelinController*>& wumbelins);
    // True when it revealed new buildings (only the first show can).
    bool Show();
    void Hide();
    // The ids of its houses, in order.
    std::vector<int> GetHouseIDs() const;
    // A random creature of its slot group jumps, unless it is being dragged.
    void MakeOneWumbelinCelebrate();

    void OnWumbelinPickedUp(WumbelinController* wc);
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target);

    bool HasBeenShown() const { return _hasBeenShown; }
    platform::GameObject* Background() const { return _background.get(); }

private:
    void InitBuildings(int awards);
    void RevealNewBuildings();
    void LogCreature(WumbelinController* wc, bool lifted) const;

    bool _hasBeenShown = false;
    std::vector<platform::Ref<WumbelinvilleBuildingController>> _newBuildings;
    WumbelinvilleState* _state = nullptr;
    platform::Ref<platform::GameObject> _background;
    std::vector<platform::EventToken> buildingTokens_;
};

}  // namespace wbn
