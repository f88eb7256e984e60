/*
 * Reads a text file of key:value lines into the cabinet's flags, button colours and button texts,
 * and hands colours and texts out per action. InitCabMode loads the file and passes it to
 * ParseCabConfig, which matches each line against three tables and writes through their pointers;
 * GetActionCabBtn reads the results. Loading doesn't call ResetDefaults, so a key absent from the
 * file keeps the value it had before.
 */
#include "game/core/CabConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "game/core/Game.h"

namespace qor {
namespace {

// The lambda takes an unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char can hold.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Empty parts are kept: "a,,b" gives three parts and an empty input gives one empty part, so the
// result is never empty. The parts are views into s, whose characters must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Keys in these tables must be lower case, since they are compared with a lowered key from the
// file.
struct ColorKey {
  const char* key;
  engine::Color* color;
};
struct TextKey {
  const char* key;
  std::string* text;
};

}  // namespace

std::filesystem::path CabConfig::ConfigPath() {
  return engine::Application::dataPath() / "StreamingAssets" / "CabConfig.cfg";
}

void CabConfig::InitCabMode() {
  const std::filesystem::path path = ConfigPath();
  std::error_code ec;
  // A missing file ends the load without a log entry and leaves the settings as they are; the
  // error_code overload reports a failed lookup without throwing.
  if (!std::filesystem::is_regular_file(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log::Errorf("Cabinet file '{}' could not be read", path.string());
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  ParseCabConfig(text.str());
}

void CabConfig::ParseCabConfig(std::string_view text) {
  const ColorKey colors[] = {
      {"cab_attack0btncolor_p1", &Attack0BtnColor_P1}, {"cab_attack0btncolor_p2", &Attack0BtnColor_P2},
      {"cab_attack1btncolor_p1", &Attack1BtnColor_P1}, {"cab_attack1btncolor_p2", &Attack1BtnColor_P2},
      {"cab_grabbtncolor_p1", &GrabBtnColor_P1},       {"cab_grabbtncolor_p2", &GrabBtnColor_P2},
      {"cab_blockbtncolor_p1", &BlockBtnColor_P1},     {"cab_blockbtncolor_p2", &BlockBtnColor_P2},
      {"cab_runbtncolor_p1", &RunBtnColor_P1},         {"cab_runbtncolor_p2", &RunBtnColor_P2},
      {"cab_pushbtncolor_p1", &PushBtnColor_P1},       {"cab_pushbtncolor_p2", &PushBtnColor_P2},
      {"cab_takebtncolor_p1", &TakeBtnColor_P1},       {"cab_takebtncolor_p2", &TakeBtnColor_P2},
  };
  const TextKey texts[] = {
      {"attack0btntxt", &Attack0BtnTxt}, {"attack1btntxt", &Attack1BtnTxt}, {"grabbtntxt", &GrabBtnTxt},
      {"blockbtntxt", &BlockBtnTxt},     {"runbtntxt", &RunBtnTxt},         {"pushbtntxt", &PushBtnTxt},
      {"takebtntxt", &TakeBtnTxt},
  };
  struct FlagKey {
    const char* key;
    bool* flag;
  };
  const FlagKey flags[] = {
      {"cab_enabled", &Game::IS_CAB},
      {"cab_fairmode", &CAB_FAIRMODE},
      {"cab_enable_exit", &CAB_ENABLE_EXITBTN},
      {"cab_enable_jukebox", &CAB_ENABLE_JUKEBOXBTN},
      {"cab_enable_options", &CAB_ENABLE_OPTIONSBTN},
      {"cab_exit_on_backslash", &Game::CAB_EXIT_ON_BACKSLASH},
  };

  for (std::string_view line : Split(text, '\n')) {
    // The file is read in binary, so CRLF line ends keep their carriage return; left in, it would
    // make the value differ from "1" and the flag false.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto parts = Split(line, ':');
    // Lines without a colon are skipped. Anything past a second colon is ignored: "runbtntxt:A:B"
    // sets the text to A.
    if (parts.size() < 2) continue;
    const std::string key = Lower(parts[0]);
    const std::string_view value = parts[1];  // compared untrimmed, as the cabinet tools write it
    bool known = false;
    // Only an exact "1" turns a flag on; "true", or a 1 followed by a space, turns it off.
    for (const FlagKey& f : flags) {
      if (key == f.key) {
        *f.flag = value == "1";
        known = true;
      }
    }
    for (const ColorKey& c : colors) {
      if (key != c.key) continue;
      known = true;
      engine::Color parsed;
      if (TryColorFromString(value, parsed)) *c.color = parsed;
      else engine::Log::Errorf("Cabinet file: '{}' is not a colour for {}; the default colour stays", value, key);
    }
    for (const TextKey& t : texts) {
      if (key == t.key) {
        *t.text = std::string(value);
        known = true;
      }
    }
    (void)known;
  }
}

// Turns "(255, 128, 0)" into red 1, green about 0.502 and blue 0, with alpha 1. Brackets are
// dropped wherever they stand, and a fourth value is ignored. The output is written only on
// success, so callers keep their earlier colour on failure. Values aren't clamped: 510 gives 2.
bool CabConfig::TryColorFromString(std::string_view text, engine::Color& out) {
  std::string cleaned;
  for (char ch : text)
    if (ch != '(' && ch != ')') cleaned.push_back(ch);
  const auto parts = Split(cleaned, ',');
  if (parts.size() < 3) return false;
  float rgb[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    const std::string_view p = Trim(parts[static_cast<std::size_t>(i)]);
    if (p.empty()) return false;
    float v = 0;
    const auto [end, ec] = std::from_chars(p.data(), p.data() + p.size(), v);
    // The number must fill the whole part, so "12px" fails; v == v is false only for NaN, which
    // from_chars can accept.
    if (ec != std::errc() || end != p.data() + p.size() || !(v == v)) return false;
    rgb[i] = v / 255.0f;
  }
  out = engine::Color(rgb[0], rgb[1], rgb[2], 1.0f);
  return true;
}

engine::Color CabConfig::ColorFromString(std::string_view text) {
  engine::Color c(1, 1, 1, 1);
  if (!TryColorFromString(text, c)) engine::Log::Errorf("'{}' is not a colour", text);
  return c;
}

void CabConfig::GetActionCabBtn(std::string_view action, engine::Color& color, std::string& text,
                                std::string_view btnName, int idController) {
  engine::Log::Info(std::string(action) + "-" + std::string(btnName));
  color = engine::Color(1, 1, 1, 1);
  text.clear();
  // Any controller id but 0 gets the second player's colours; the texts are shared by both. An
  // action that matches no branch keeps the white colour and empty text set above.
  const bool p1 = idController == 0;
  const std::string a = Lower(action);
  if (a == "attack0") {
    color = p1 ? Attack0BtnColor_P1 : Attack0BtnColor_P2;
    text = Attack0BtnTxt;
  } else if (a == "attack1") {
    color = p1 ? Attack1BtnColor_P1 : Attack1BtnColor_P2;
    text = Attack1BtnTxt;
  } else if (a == "grab") {
    color = p1 ? GrabBtnColor_P1 : GrabBtnColor_P2;
    text = GrabBtnTxt;
  } else if (a == "block") {
    color = p1 ? BlockBtnColor_P1 : BlockBtnColor_P2;
    text = BlockBtnTxt;
  } else if (a == "run") {
    color = p1 ? RunBtnColor_P1 : RunBtnColor_P2;
    text = RunBtnTxt;
  } else if (a == "push") {
    color = p1 ? PushBtnColor_P1 : PushBtnColor_P2;
    text = PushBtnTxt;
  } else if (a == "take") {
    color = p1 ? TakeBtnColor_P1 : TakeBtnColor_P2;
    text = TakeBtnTxt;
  }
}

// Also resets the two flags held in Game. Player one's buttons become red, player two's blue, and
// the texts number the actions 1 to 7.
void CabConfig::ResetDefaults() {
  Game::IS_CAB = false;
  Game::CAB_EXIT_ON_BACKSLASH = false;
  CAB_FAIRMODE = CAB_ENABLE_EXITBTN = CAB_ENABLE_JUKEBOXBTN = CAB_ENABLE_OPTIONSBTN = false;
  const engine::Color red(1, 0, 0, 1), blue(0, 0, 1, 1);
  for (engine::Color* c : {&Attack0BtnColor_P1, &Attack1BtnColor_P1, &GrabBtnColor_P1, &BlockBtnColor_P1,
                           &RunBtnColor_P1, &PushBtnColor_P1, &TakeBtnColor_P1})
    *c = red;
  for (engine::Color* c : {&Attack0BtnColor_P2, &Attack1BtnColor_P2, &GrabBtnColor_P2, &BlockBtnColor_P2,
                           &RunBtnColor_P2, &PushBtnColor_P2, &TakeBtnColor_P2})
    *c = blue;
  Attack0BtnTxt = "1";
  Attack1BtnTxt = "2";
  GrabBtnTxt = "3";
  BlockBtnTxt = "4";
  RunBtnTxt = "5";
  PushBtnTxt = "6";
  TakeBtnTxt = "7";
}

}  // namespace qor
