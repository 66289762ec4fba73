#pragma once
// Whole files as bytes, for the store tests that damage or compare files.
#include <fstream>
#include <iterator>
#include <string>

namespace wbn::testing {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace wbn::testing
