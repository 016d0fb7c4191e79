#pragma once
// Whole files for tests, read and written as bytes.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace matchloom::testing {

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream out(p, std::ios::binary);
  out << text;
}

}  // namespace matchloom::testing
