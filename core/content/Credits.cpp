/*
 * Loads the credits sections from JSON and joins them into pages of rich text. Sections gather on
 * one page until a section asks for a new text field, which closes the page before that section is
 * added.
 */
#include "core/content/Credits.h"

#include <nlohmann/json.hpp>

#include "core/content/ContentJson.h"

namespace wbn {

std::vector<std::string> Credits::ToCreditsString() const {
    std::vector<std::string> pages;
    std::string page;
    for (std::size_t i = 0; i < creditsData.size(); ++i) {
        const CreditsSection& section = creditsData[i];
        // The test for an empty page keeps a flag on the very first section from producing a blank
        // page.
        if (section.beginNewTextField && !page.empty()) {
            pages.push_back(page);
            page.clear();
        }
        if (section.largeHeader) {
            // The gap depends on the position in the whole list, so a large header that opens a
            // later page still gets it.
            if (i != 0) page += "\n\n\n\n\n";
            page += "<color=#357bc8ff><size=60>" + section.header + "</size></color>\n";
        } else {
            page += "<color=#86bbf5ff>" + section.header + "</color>\n";
        }
        page += section.body + "\n\n\n";
    }
    // The last page has no following section to close it. With no sections at all, this gives the
    // one empty page.
    pages.push_back(page);
    return pages;
}

std::shared_ptr<Credits> Credits::FromJson(const nlohmann::json& json, const std::string& source) {
    auto table = std::make_shared<Credits>();
    const auto& rows = content::RowsOf(json, "creditsData", source);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string where = source + " section " + std::to_string(i);
        const auto& row = rows[i];
        CreditsSection section;
        section.header = content::Text(row, "header", where);
        section.largeHeader = content::Flag(row, "largeHeader", where);
        section.body = content::Text(row, "body", where);
        section.beginNewTextField = content::Flag(row, "beginNewTextField", where);
        table->creditsData.push_back(std::move(section));
    }
    return table;
}

std::shared_ptr<Credits> Credits::LoadAsset(const std::string& resourcePath) {
    auto json = content::LoadJson(resourcePath);
    if (!json) return nullptr;
    return FromJson(*json, resourcePath);
}

}  // namespace wbn
