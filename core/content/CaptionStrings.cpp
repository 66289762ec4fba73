/*
 * Loads caption rows from JSON and returns a file's caption in English or Spanish. File names are
 * upper-cased both when the index is built, on the first lookup, and when it is searched, so case
 * does not matter.
 */
#include "core/content/CaptionStrings.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"
#include "platform/ui/TextCase.h"

namespace wbn {

void CaptionStrings::Init() const {
    // Names differing only in case share one key, and the later row wins.
    _dictionary.clear();
    for (std::size_t i = 0; i < captionStrings.size(); ++i)
        _dictionary[platform::ToUpperCase(captionStrings[i].filename)] = i;
    _built = true;
}

std::string CaptionStrings::GetCaptionString(const std::string& filename, int language) const {
    if (!_built) Init();
    auto it = _dictionary.find(platform::ToUpperCase(filename));
    // An unknown file gives the same empty text as a row whose caption is blank.
    if (it == _dictionary.end()) return "";
    const CaptionString& row = captionStrings[it->second];
    // Language 0 is English; any other number gives Spanish.
    return language != 0 ? row.es : row.en;
}

std::shared_ptr<CaptionStrings> CaptionStrings::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<CaptionStrings>();
    const auto& rows = content::RowsOf(json, "captionStrings", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = source + " row " + std::to_string(i);
        table->captionStrings.push_back({content::Text(rows[i], "filename", where),
                                         content::Text(rows[i], "en", where), content::Text(rows[i], "es", where)});
    }
    return table;
}

std::shared_ptr<CaptionStrings> CaptionStrings::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn
