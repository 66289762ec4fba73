/*
 * Picks the pond grids to play and returns them in a ToadsData object, along with the place they
 * came from. LoadForPlay ends in LoadShipped on each path where the grid file is not used.
 * LoadShipped has no further fallback: after logging its error it returns the object with the
 * empty collection it was built with, so callers get an object either way.
 */
#include "puzzles/toads/ToadsData.h"

#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"
#include "puzzles/toads/ToadsGridFile.h"
#include "puzzles/toads/ToadsGridRules.h"

namespace wbn {

using namespace platform;

std::shared_ptr<ToadsData> ToadsData::LoadShipped() {
    auto data = std::make_shared<ToadsData>();
    data->source = SHIPPED_GRIDS;
    auto asset = Resources::Load<TextAsset>(SHIPPED_GRIDS);
    if (!asset) {
        Log::Error(std::string("The shipped pond grids ") + SHIPPED_GRIDS + " are missing");
        return data;
    }
    ToadsGridFile::ReadResult read = ToadsGridFile::FromJson(asset->text);
    if (!read.ok()) {
        Log::Error(std::string("The shipped pond grids ") + SHIPPED_GRIDS + " are refused: " + read.error);
        return data;
    }
    data->gridCollection = read.collection;
    return data;
}

std::shared_ptr<ToadsData> ToadsData::LoadForPlay(bool developerContent) {
    if (!developerContent || !Files::FileExists(ToadsGridFile::Path())) return LoadShipped();
    ToadsGridFile::ReadResult read = ToadsGridFile::Load();
    std::string why = read.ok() ? ToadsGridRules::WhyUnplayable(*read.collection) : read.error;
    // A read error from Load already names the file, so the path is put in front only of a reason
    // that came from WhyUnplayable.
    if (read.ok() && !why.empty()) why = "The grid file " + ToadsGridFile::Path() + " is refused: " + why;
    if (!why.empty()) {
        Log::Error(why + "; the shipped grids are played");
        return LoadShipped();
    }
    auto data = std::make_shared<ToadsData>();
    data->gridCollection = read.collection;
    data->source = ToadsGridFile::Path();
    Log::Info("The pond's grids come from the grid file " + data->source);
    return data;
}

}  // namespace wbn
