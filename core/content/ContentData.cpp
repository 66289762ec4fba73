/*
 * Turns a content record into JSON whose keys keep the order written here.
 */
#include "core/content/ContentData.h"

#include <nlohmann/json.hpp>

namespace wbn {

nlohmann::ordered_json ContentData::ToJson() const {
    return nlohmann::ordered_json{{"contentId", contentId}, {"title", title}, {"url", url}};
}

}  // namespace wbn
