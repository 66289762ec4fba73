#include "core/progress/CohortCounts.h"

#include <vector>

#include "core/util/TextUtil.h"

namespace wbn {

std::string CohortCounts::CountingLocation::ToText() const {
    return std::to_string(departureCohortCount) + "," + std::to_string(arrivalCohortCount) + "," +
           std::to_string(departureWumbelinCount) + "," + std::to_string(arrivalWumbelinCount);
}

JSONNode CohortCounts::ToJSON() {
    JSONNode root = JSONNode::MakeArray();
    for (auto& c : _counts) root.Append(JSONNode::MakeScalar(c.ToText()));
    return root;
}

void CohortCounts::FromJSON(const JSONNode& node) {
    std::array<CountingLocation, 4> counts{};
    // Another number of entries is no error: the counts then start from zero.
    if (node.Count() == counts.size()) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const JSONNode& e = node.IsArray() ? node.At(i) : node.Members()[i].second;
            auto fields = SplitText(e.TextOrEmpty(), ',');
            if (fields.size() < 4)
                throw SaveDataError("A cohort count \"" + e.TextOrEmpty() + "\" has fewer than 4 fields");
            auto field = [&](int k) { return JSONNode::MakeScalar(fields[k]).AsStrictInt(); };
            counts[i] = CountingLocation{field(0), field(1), field(2), field(3)};
        }
    }
    _counts = counts;
}

CohortCounts::CountingLocation* CohortCounts::Find(Module m) {
    for (std::size_t i = 0; i < CAMPS.size(); ++i)
        if (CAMPS[i] == m) return &_counts[i];
    return nullptr;
}

const CohortCounts::CountingLocation* CohortCounts::Find(Module m) const {
    return const_cast<CohortCounts*>(this)->Find(m);
}

void CohortCounts::IncrementCohortCount(Module m, bool arrival) {
    if (auto* c = Find(m)) ++(arrival ? c->arrivalCohortCount : c->departureCohortCount);
}

int CohortCounts::GetCohortCount(Module m, bool arrival) const {
    auto* c = Find(m);
    return c ? (arrival ? c->arrivalCohortCount : c->departureCohortCount) : 0;
}

void CohortCounts::IncrementWumbelinCount(Module m, bool arrival, int howMany) {
    if (auto* c = Find(m)) (arrival ? c->arrivalWumbelinCount : c->departureWumbelinCount) += howMany;
}

int CohortCounts::GetWumbelinCount(Module m, bool arrival) const {
    auto* c = Find(m);
    return c ? (arrival ? c->arrivalWumbelinCount : c->departureWumbelinCount) : 0;
}

std::string CohortCounts::GetCohortNamePrefix(Module m) {
    switch (m) {
        case Module::ZirovuzArad: return "Zirovuz_Arad_";
        case Module::ZizadAdar: return "Zizad_Adar_";
        case Module::Wumbelinville: return "Wumbelinville_";
        default: return "Wumbelin_Isle_";
    }
}

}  // namespace wbn
