#pragma once
// One piece of study content that the hosting page names.
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wbn {

struct ContentData {
    std::string contentId;
    std::string title;
    std::string url;

    // {"contentId": ..., "title": ..., "url": ...}
    nlohmann::ordered_json ToJson() const;
};

}  // namespace wbn
