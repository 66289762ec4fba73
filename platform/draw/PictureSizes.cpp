/*
 * Answers picture size look-ups from a text index held in memory. Find asks Current for the index,
 * which loads it through Parse when none has been read or the assets root has changed, and then
 * searches it by path. The search relies on Parse leaving the entries sorted with one entry per
 * path. Forget clears the shared index, so the next Find loads it again.
 */
#include "platform/draw/PictureSizes.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/object/Log.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

namespace wbn::platform {

namespace {

struct Index {
    bool read = false;
    std::string root;    // the assets folder it was read for
    std::string folder;  // the same, as files under it are named ("" or ending in '/')
    std::vector<PictureSizes::Entry> entries;
};

Index& TheIndex() {
    static Index index;
    return index;
}

// Takes the next field off the front of the line, so successive calls walk through it; an empty
// result means nothing is left. The result points into the caller's text and copies nothing.
std::string_view NextField(std::string_view& line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        line = {};
        return {};
    }
    line.remove_prefix(start);
    const size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view field = line.substr(0, end);
    line.remove_prefix(end);
    return field;
}

// The whole field must be a number: "64" passes, "64px" fails because characters are left over.
template <typename T>
bool Number(std::string_view field, T& out) {
    if (field.empty()) return false;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), out);
    return ec == std::errc() && end == field.data() + field.size();
}

std::optional<PictureSizes::Entry> ParseLine(std::string_view line) {
    PictureSizes::Entry e;
    const std::string_view path = NextField(line);
    // The checks run left to right, each taking one field: width, height, then proof that no
    // fourth field follows. A path with a space in it therefore fails, since its second part is
    // read as the width.
    if (!Number(NextField(line), e.size.x) || !Number(NextField(line), e.size.y) || !NextField(line).empty() ||
        e.size.x <= 0 || e.size.y <= 0)
        return std::nullopt;
    // Resource paths never climb out of the assets folder.
    if (path.empty() || path.front() == '/' || path.find("..") != std::string_view::npos) return std::nullopt;
    e.path = std::string(path);
    return e;
}

const Index& Current() {
    Index& index = TheIndex();
    const std::string root = Resources::Root();
    if (index.read && index.root == root) return index;
    // Marked as read before the file is looked for, so a missing or unreadable index is not
    // searched for again at every look-up.
    index = Index{true, root, root.empty() || root.back() == '/' ? root : root + '/', {}};
    auto file = Resources::FindFile(PictureSizes::kIndexPath, {""});
    if (!file) return index;  // no index: every picture is read from its file
    auto text = Files::ReadAllText(*file);
    if (!text) return index;
    int skipped = 0;
    index.entries = PictureSizes::Parse(*text, skipped);
    if (skipped > 0)
        Log::Warning("The picture size index \"" + *file + "\" has " + std::to_string(skipped) +
                     " lines it cannot read; those pictures are read from their files");
    return index;
}

}  // namespace

std::vector<PictureSizes::Entry> PictureSizes::Parse(std::string_view text, int& skipped) {
    std::vector<Entry> out;
    skipped = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // Steps past the newline; the last line may have none, and the clamp then keeps the step
        // within the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        if (auto e = ParseLine(line))
            out.push_back(std::move(*e));
        else
            ++skipped;
    }
    // Stable: of two lines for one path the later one is kept.
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    // Running backwards keeps the last entry of each group of equal paths and packs the kept ones
    // at the back. Sorted a1, a2, b leaves a2, b in the last two places, and the erase removes
    // what lies before them.
    auto last = std::unique(out.rbegin(), out.rend(), [](const Entry& a, const Entry& b) { return a.path == b.path; });
    out.erase(out.begin(), last.base());
    return out;
}

bool PictureSizes::Find(std::string_view resourcePath, Vector2& size, std::string& file) {
    const Index& index = Current();
    const auto it = std::lower_bound(index.entries.begin(), index.entries.end(), resourcePath,
                                     [](const Entry& e, std::string_view p) { return e.path < p; });
    // The search gives the first path not less than the one asked for, which may be a different
    // one; on a miss, size and file stay untouched.
    if (it == index.entries.end() || it->path != resourcePath) return false;
    size = it->size;
    // As Resources::FindFile names it. The path is one the index holds: under the folder, no "..".
    file = index.folder + it->path + ".svg";
    return true;
}

void PictureSizes::Forget() { TheIndex() = Index{}; }

}  // namespace wbn::platform
