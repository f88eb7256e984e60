// Paints placeholder sprite sheets from small text descriptions.
//
//   gen_sprites <content dir> <generated dir>
//
// Reads every <content>/sprites/*.sheet and writes <generated>/sprites/<name>.png. A description is
// a list of lines (see content/sprites/README.md):
//   sheet NAME WIDTH HEIGHT
//   color NAME #rrggbb[aa]
//   rect X Y W H COLOR          (COLOR "none" clears to transparent)
//   circle CX CY R COLOR
// Output depends only on the description, and a sheet newer than its description is left alone.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cctype>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Rgba = std::array<std::uint8_t, 4>;

// Bounds both sides, so the largest pixel buffer is 4096 * 4096 * 4 bytes, or 64 MiB.
constexpr int kMaxSide = 4096;

// Accepts six or eight hex digits after the '#' and writes out only on success. "#ff8000" has 7
// characters, giving 255, 128, 0 and a default alpha of 255.
bool ParseHex(const std::string& s, Rgba& out) {
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  // Checking every digit first matters because std::stoi throws on text it cannot parse and
  // quietly stops at a bad second digit.
  for (std::size_t i = 1; i < s.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(std::stoi(s.substr(i, 2), nullptr, 16)); };
  out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : std::uint8_t{255}};
  return true;
}

struct Sheet {
  std::string name;
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, top row first (PNG order)

  // Clips to the sheet, so shapes may hang over any edge. The colour replaces the old pixel, alpha
  // included, with no blending; that is how "none" can erase. In a sheet 4 wide, pixel (1, 2)
  // starts at byte (2 * 4 + 1) * 4 = 36.
  void Put(int x, int y, const Rgba& c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
    for (int i = 0; i < 4; ++i) p[i] = c[i];
  }
};

/// Paints one description; false (with a message) when it is broken.
bool Paint(const fs::path& file, Sheet& sheet) {
  std::ifstream in(file);
  if (!in) {
    std::fprintf(stderr, "gen_sprites: cannot read %s\n", file.string().c_str());
    return false;
  }
  std::map<std::string, Rgba> palette{{"none", Rgba{0, 0, 0, 0}}};
  std::string line;
  int lineNo = 0;
  // Returns false so that callers can write return fail(...). It captures lineNo by reference and
  // so reports the line being read at the time of the call.
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "gen_sprites: %s:%d: %s\n", file.string().c_str(), lineNo, what);
    return false;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream ss(line);
    std::string cmd;
    ss >> cmd;
    // A line of nothing but whitespace passes the empty test above and is dropped here.
    if (cmd.empty()) continue;
    if (cmd == "sheet") {
      if (!(ss >> sheet.name >> sheet.width >> sheet.height)) return fail("sheet NAME WIDTH HEIGHT");
      if (sheet.width <= 0 || sheet.height <= 0 || sheet.width > kMaxSide || sheet.height > kMaxSide)
        return fail("sheet size out of range");
      // The name becomes a file name in main; without separators or dots, the image lands directly
      // in the target directory.
      for (char ch : sheet.name)
        if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_' && ch != '-') return fail("bad sheet name");
      // Starts fully transparent. Since both sides are positive, the buffer is now non-empty,
      // which the checks below use as the sign that a sheet line was seen.
      sheet.pixels.assign(static_cast<std::size_t>(sheet.width) * sheet.height * 4, 0);
      continue;
    }
    if (sheet.pixels.empty()) return fail("the first command must be 'sheet'");
    if (cmd == "color") {
      std::string n, hex;
      Rgba c;
      if (!(ss >> n >> hex) || !ParseHex(hex, c)) return fail("color NAME #rrggbb[aa]");
      palette[n] = c;
    } else if (cmd == "rect" || cmd == "circle") {
      int a = 0, b = 0, c = 0, d = 0;
      std::string colour;
      // A circle has one number fewer: c is then its radius and d stays 0.
      bool ok = cmd == "rect" ? static_cast<bool>(ss >> a >> b >> c >> d >> colour)
                              : static_cast<bool>(ss >> a >> b >> c >> colour);
      if (!ok) return fail(cmd == "rect" ? "rect X Y W H COLOR" : "circle CX CY R COLOR");
      auto it = palette.find(colour);
      if (it == palette.end()) return fail("unknown colour");
      if (cmd == "rect") {
        // The far edges are exclusive: "rect 2 3 4 1" fills x 2 to 5 on row 3. A zero or negative
        // size paints nothing.
        for (int y = b; y < b + d && y < sheet.height; ++y)
          for (int x = a; x < a + c && x < sheet.width; ++x) sheet.Put(x, y, it->second);
      } else {
        // Both ends are inclusive, so a circle spans 2 * R + 1 pixels: radius 0 paints one pixel,
        // radius 1 the centre and its four neighbours.
        for (int y = b - c; y <= b + c; ++y)
          for (int x = a - c; x <= a + c; ++x)
            if ((x - a) * (x - a) + (y - b) * (y - b) <= c * c) sheet.Put(x, y, it->second);
      }
    } else {
      return fail("unknown command");
    }
  }
  if (sheet.pixels.empty()) return fail("no 'sheet' line");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_sprites <content dir> <generated dir>\n");
    return 2;
  }
  const fs::path source = fs::path(argv[1]) / "sprites";
  const fs::path target = fs::path(argv[2]) / "sprites";
  std::error_code ec;
  // A content directory without sprites is a success with nothing to do.
  if (!fs::is_directory(source, ec)) return 0;
  fs::create_directories(target, ec);
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(source, ec))
    if (e.is_regular_file() && e.path().extension() == ".sheet") files.push_back(e.path());
  int failures = 0;
  // A broken description is counted and skipped, so one run reports the problems of all files and
  // still writes the good sheets. Any failure makes the exit code 1.
  for (const fs::path& file : files) {
    Sheet sheet;
    if (!Paint(file, sheet)) {
      ++failures;
      continue;
    }
    // The output is named by the sheet line, not by the description's file name, which is why
    // painting comes before the timestamp check.
    const fs::path out = target / (sheet.name + ".png");
    if (fs::exists(out, ec) && fs::last_write_time(out, ec) >= fs::last_write_time(file, ec)) continue;
    const fs::path tmp = target / (sheet.name + ".png.tmp");
    if (!stbi_write_png(tmp.string().c_str(), sheet.width, sheet.height, 4, sheet.pixels.data(), sheet.width * 4)) {
      std::fprintf(stderr, "gen_sprites: cannot write %s\n", out.string().c_str());
      ++failures;
      continue;
    }
    fs::rename(tmp, out, ec);  // never leave a half-written sheet under the real name
    if (ec) {
      std::fprintf(stderr, "gen_sprites: cannot move %s into place\n", out.string().c_str());
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}
