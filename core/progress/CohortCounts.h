#pragma once
// Departure and arrival counters of the four camps. Departing creatures take
// their camp's new departure count as their cohort number, and the research
// log's cohort ids are built from it.
#include <array>
#include <string>

#include "core/save/ISaveable.h"
#include "core/records/Module.h"

namespace wbn {

class CohortCounts : public ISaveable {
public:
    struct CountingLocation {
        int departureCohortCount = 0;
        int arrivalCohortCount = 0;
        int departureWumbelinCount = 0;
        int arrivalWumbelinCount = 0;

        // "departureCohorts,arrivalCohorts,departedCreatures,arrivedCreatures"
        std::string ToText() const;
        bool operator==(const CountingLocation&) const = default;
    };

    // The four counted camps, in stored order.
    static constexpr std::array<Module, 4> CAMPS = {Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar,
                                                    Module::Wumbelinville};

    CohortCounts() = default;
    explicit CohortCounts(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // `arrival` false means departure. Other modules than the four camps are ignored (and count 0).
    void IncrementCohortCount(Module m, bool arrival);
    int GetCohortCount(Module m, bool arrival) const;
    void IncrementWumbelinCount(Module m, bool arrival, int howMany);
    int GetWumbelinCount(Module m, bool arrival) const;

    // "Zirovuz_Arad_", "Zizad_Adar_", "Wumbelinville_", else "Wumbelin_Isle_".
    static std::string GetCohortNamePrefix(Module m);

    bool operator==(const CohortCounts&) const = default;

private:
    CountingLocation* Find(Module m);
    const CountingLocation* Find(Module m) const;

    std::array<CountingLocation, 4> _counts{};
};

}  // namespace wbn
