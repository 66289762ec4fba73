#pragma once
// The pages of a store file, for the tests that damage them page by page: the
// leaf pages of a table's or an index's tree, and the rows on each table leaf.
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

namespace wbn::testing {

struct LeafPage {
    int number = 0;                     // from 1, as SQLite counts pages
    std::vector<std::int64_t> rowids;  // the rows of a table leaf (empty for an index leaf)
};

inline int PageSizeOf(const std::string& file) {
    if (file.size() < 100) return 0;
    const int n = (static_cast<unsigned char>(file[16]) << 8) | static_cast<unsigned char>(file[17]);
    return n == 1 ? 65536 : n;
}

// A SQLite variable-length integer at p; its length in bytes in `length`.
inline std::uint64_t Varint(const unsigned char* p, int& length) {
    std::uint64_t v = 0;
    for (length = 1; length <= 8; ++length) {
        v = (v << 7) | (p[length - 1] & 0x7F);
        if ((p[length - 1] & 0x80) == 0) return v;
    }
    return (v << 8) | p[8];  // the ninth byte gives all eight bits
}

// The leaves of the tree rooted at page `root`, in the order the tree holds them.
inline std::vector<LeafPage> LeavesOf(const std::string& file, int root) {
    std::vector<LeafPage> out;
    const int size = PageSizeOf(file);
    if (size == 0) return out;
    std::vector<int> todo = {root};
    while (!todo.empty()) {
        const int number = todo.back();
        todo.pop_back();
        if (number < 1 || static_cast<size_t>(number) * static_cast<size_t>(size) > file.size()) continue;
        const auto* page = reinterpret_cast<const unsigned char*>(file.data()) + static_cast<size_t>(number - 1) * size;
        const int header = number == 1 ? 100 : 0;
        const unsigned char type = page[header];
        const int cells = (page[header + 3] << 8) | page[header + 4];
        const bool leaf = type == 0x0D || type == 0x0A;
        const int pointers = header + (leaf ? 8 : 12);
        if (leaf) {
            LeafPage l{number, {}};
            for (int i = 0; type == 0x0D && i < cells; ++i) {
                const int cell = (page[pointers + 2 * i] << 8) | page[pointers + 2 * i + 1];
                int length = 0;
                Varint(page + cell, length);  // the payload's size, then the rowid
                int rowidLength = 0;
                l.rowids.push_back(static_cast<std::int64_t>(Varint(page + cell + length, rowidLength)));
            }
            out.push_back(std::move(l));
            continue;
        }
        // Children right to left on the stack, so that they come off it left to right.
        todo.push_back((page[header + 8] << 24) | (page[header + 9] << 16) | (page[header + 10] << 8) |
                       page[header + 11]);
        for (int i = cells - 1; i >= 0; --i) {
            const int cell = (page[pointers + 2 * i] << 8) | page[pointers + 2 * i + 1];
            todo.push_back((page[cell] << 24) | (page[cell + 1] << 16) | (page[cell + 2] << 8) | page[cell + 3]);
        }
    }
    return out;
}

// The root page of a table or index of the file (read through SQLite); -1 when there is none.
inline int RootPageOf(const std::string& path, const std::string& name) {
    sqlite3* db = nullptr;
    int page = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) page = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return page;
}

// The file with one page overwritten by zeros, as a torn or lost write leaves it.
inline std::string WithPageZeroed(std::string file, int number) {
    const size_t size = static_cast<size_t>(PageSizeOf(file));
    const size_t at = static_cast<size_t>(number - 1) * size;
    if (size > 0 && at + size <= file.size()) file.replace(at, size, size, '\0');
    return file;
}

}  // namespace wbn::testing
