// Placeholder sound generator: reads content/audio/sounds/*.txt (one command per line) and writes
// <generated>/audio/sounds/<name>.wav (mono, 16-bit). Deterministic; skips sounds whose WAV is newer
// than their description.
//
//   rate 22050                    samples per second
//   length 0.3                    seconds
//   gain 0.8                      overall level
//   seed 7                        noise seed
//   tone sine 440 220 0.5         wave (sine|square|saw|triangle), start and end frequency, level
//   noise 0.4 0.8                 white noise level, smoothing 0..0.99 (a darker hiss)
//   notes square 0.25 0.3 C4 E4 - G4   wave, seconds per note, level, notes ("-" rests), repeated
//   pulse 0.5 0.08 0.6 noise 0    period, decay, level, wave or noise, frequency: drums and steps
//   tremolo 8 0.5                 rate and depth of a level wobble
//   envelope 0.01 0.1 0.6 0.1     attack, decay, sustain level, release (default: 2 ms de-click)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;

// A linear congruential generator on wrapping unsigned arithmetic. Its top 24 bits, divided by
// 2^23 and lowered by 1, give -1 up to just under 1: state 0x80000000 gives 0. The same seed gives
// the same hiss.
struct Rng {
  std::uint32_t s;
  double Next() {  // -1..1
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / static_cast<double>(1u << 23) - 1.0;
  }
};

// Phase counts cycles, not radians, and its whole part is dropped, so callers may let it grow. A
// triangle gives -1 at 0, 0 at 0.25 and 1 at 0.5. A kind other than the three tested gives a sine.
double Wave(const std::string& kind, double phase) {
  const double p = phase - std::floor(phase);
  if (kind == "square") return p < 0.5 ? 1.0 : -1.0;
  if (kind == "saw") return 2.0 * p - 1.0;
  if (kind == "triangle") return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
  return std::sin(kTau * p);
}

// Counts semitones from A4 at 440 Hz, twelve per octave: "C4" is -9, about 261.6 Hz, and "A3" is
// -12, 220 Hz. A word that is no note, "-" included, gives 0, which Render plays as silence.
double NoteFrequency(const std::string& n) {
  static const std::map<char, int> semis{{'C', -9}, {'D', -7}, {'E', -5}, {'F', -4}, {'G', -2}, {'A', 0}, {'B', 2}};
  if (n.size() < 2 || !semis.contains(n[0])) return 0.0;
  int s = semis.at(n[0]);
  std::size_t i = 1;
  if (n[i] == '#')
    ++s, ++i;
  else if (n[i] == 'b')
    --s, ++i;
  if (i >= n.size() || !std::isdigit(static_cast<unsigned char>(n[i]))) return 0.0;
  const int octave = n[i] - '0';
  return 440.0 * std::pow(2.0, (s + (octave - 4) * 12) / 12.0);
}

struct Sound {
  int rate = 22050;
  double length = 0.3;
  double gain = 0.8;
  std::uint32_t seed = 1;
  double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.002;
  double tremoloHz = 0.0, tremoloDepth = 0.0;
  // Whole word lists with the command at index 0, so arguments start at 1. Their numbers are
  // converted in Render.
  std::vector<std::vector<std::string>> voices;  // tone/noise/notes/pulse lines
};

// Fails only when the file cannot be opened. A bad number or unknown command is reported, and the
// sound is still made from the fallback values.
bool Parse(const fs::path& file, Sound& s) {
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string t; words >> t;) w.push_back(t);
    if (w.empty()) continue;
    const auto num = [&](std::size_t i, double fallback) {
      try {
        return i < w.size() ? std::stod(w[i]) : fallback;
      } catch (...) {
        std::cerr << file.string() << ":" << lineNo << ": not a number: " << w[i] << "\n";
        return fallback;
      }
    };
    const std::string& cmd = w[0];
    if (cmd == "rate")
      s.rate = std::clamp(static_cast<int>(num(1, 22050)), 8000, 48000);
    else if (cmd == "length")
      s.length = std::clamp(num(1, 0.3), 0.01, 30.0);
    else if (cmd == "gain")
      s.gain = std::clamp(num(1, 0.8), 0.0, 2.0);
    else if (cmd == "seed")
      s.seed = static_cast<std::uint32_t>(num(1, 1));
    else if (cmd == "tremolo")
      s.tremoloHz = num(1, 0), s.tremoloDepth = std::clamp(num(2, 0), 0.0, 1.0);
    else if (cmd == "envelope")
      s.attack = num(1, 0.002), s.decay = num(2, 0), s.sustain = num(3, 1), s.release = num(4, 0.002);
    else if (cmd == "tone" || cmd == "noise" || cmd == "notes" || cmd == "pulse")
      s.voices.push_back(w);
    else
      std::cerr << file.string() << ":" << lineNo << ": unknown command " << cmd << "\n";
  }
  return true;
}

// Adds the voices into one buffer, then applies envelope, tremolo and gain to the sum, so these
// shape the mix and not a single voice.
std::vector<double> Render(const Sound& s) {
  const std::size_t n = static_cast<std::size_t>(s.length * s.rate);
  std::vector<double> out(n, 0.0);
  // One generator serves all voices in line order, so a noise line put before another one changes
  // the later one's hiss.
  Rng rng{s.seed * 2654435761u + 1u};
  for (const auto& v : s.voices) {
    const auto num = [&](std::size_t i, double fallback) {
      try {
        return i < v.size() ? std::stod(v[i]) : fallback;
      } catch (...) {
        return fallback;
      }
    };
    const std::string wave = v.size() > 1 ? v[1] : "sine";
    if (v[0] == "tone") {
      const double f0 = num(2, 440), f1 = num(3, f0), amp = num(4, 0.5);
      double phase = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / n;
        // Summing the phase sample by sample keeps the wave unbroken while the frequency slides.
        // At 22050 samples per second, 441 Hz adds 0.02 of a cycle.
        phase += (f0 + (f1 - f0) * t) / s.rate;
        out[i] += amp * Wave(wave, phase);
      }
    } else if (v[0] == "noise") {
      const double amp = num(1, 0.5), smooth = std::clamp(num(2, 0), 0.0, 0.99);
      double y = 0;
      for (std::size_t i = 0; i < n; ++i) {
        y = smooth * y + (1 - smooth) * rng.Next();
        // Smoothing averages the random values and so weakens them; the factor gives back some
        // level, 2.6 times at smoothing 0.8.
        out[i] += amp * y * (1.0 + smooth * 2.0);
      }
    } else if (v[0] == "notes") {
      const double step = std::max(0.02, num(2, 0.25)), amp = num(3, 0.3);
      const std::vector<std::string> seq(v.begin() + std::min<std::size_t>(4, v.size()), v.end());
      if (seq.empty()) continue;
      double phase = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / s.rate;
        // With 0.25 s per note and four notes, t = 1.1 falls in step 4, which wraps round to note
        // 0.
        const std::size_t k = static_cast<std::size_t>(t / step) % seq.size();
        const double f = NoteFrequency(seq[k]);
        const double local = std::fmod(t, step);
        // A 5 ms rise avoids a click at the note's start, and the decay reaches exp(-3), about 5%,
        // by its end.
        const double env = std::min(1.0, local / 0.005) * std::exp(-3.0 * local / step);
        phase += f / s.rate;
        if (f > 0) out[i] += amp * env * Wave(wave, phase);
      }
    } else if (v[0] == "pulse") {
      const double period = std::max(0.02, num(1, 0.5)), decay = std::max(0.001, num(2, 0.08)), amp = num(3, 0.5);
      // Words 1 to 3 of a pulse line are numbers, so its source is word 4 and not `wave`, which
      // holds word 1.
      const std::string kind = v.size() > 4 ? v[4] : "noise";
      const double f = num(5, 80);
      for (std::size_t i = 0; i < n; ++i) {
        // Time since the latest hit. Decay and wave phase both come from it, so a pitched hit
        // starts at phase 0 each time.
        const double local = std::fmod(static_cast<double>(i) / s.rate, period);
        const double env = std::exp(-local / decay);
        const double src = kind == "noise" ? rng.Next() : Wave(kind, f * local);
        out[i] += amp * env * src;
      }
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / s.rate;
    double env = 1.0;
    // With a zero attack or decay the matching test is false for every sample, so neither division
    // meets a zero.
    if (t < s.attack)
      env = t / s.attack;
    else if (t < s.attack + s.decay)
      env = 1.0 - (1.0 - s.sustain) * (t - s.attack) / s.decay;
    else
      env = s.sustain;
    // The release multiplies whatever stage is running: with a release of 0.1 s and 0.05 s left,
    // the level is halved.
    const double left = s.length - t;
    if (left < s.release) env *= std::max(0.0, left / s.release);
    if (s.tremoloHz > 0) env *= 1.0 - s.tremoloDepth * 0.5 * (1.0 + std::sin(kTau * s.tremoloHz * t));
    // Loud sums bend towards 1 instead of passing it, which keeps WriteWav's samples within 32000
    // and so within 16 bits.
    out[i] = std::tanh(out[i] * env * s.gain);
  }
  return out;
}

// Writes the low byte first, as WAV needs, whatever the machine's own byte order.
void Put32(std::ofstream& o, std::uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  o.write(b, 4);
}
void Put16(std::ofstream& o, std::uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  o.write(b, 2);
}

// Writes under a temporary name and renames at the end, so a failed write leaves an older WAV in
// place. One second at 22050 gives 44100 data bytes and a size field of 44136.
bool WriteWav(const fs::path& file, const std::vector<double>& samples, int rate) {
  const fs::path tmp = file.string() + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o) return false;
    const std::uint32_t bytes = static_cast<std::uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    Put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    Put32(o, 16);
    Put16(o, 1);  // PCM
    Put16(o, 1);  // mono
    Put32(o, static_cast<std::uint32_t>(rate));
    Put32(o, static_cast<std::uint32_t>(rate * 2));
    Put16(o, 2);
    Put16(o, 16);
    o.write("data", 4);
    Put32(o, bytes);
    for (double x : samples) Put16(o, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32000.0))));
    if (!o) return false;
  }
  std::error_code ec;
  fs::rename(tmp, file, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: gen_audio <content dir> <generated dir>\n";
    return 2;
  }
  const fs::path src = fs::path(argv[1]) / "audio" / "sounds";
  const fs::path dst = fs::path(argv[2]) / "audio" / "sounds";
  std::error_code ec;
  fs::create_directories(dst, ec);
  if (!fs::is_directory(src)) return 0;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(src))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  // A rebuilt generator may render differently: its own time counts like the description's.
  fs::file_time_type tool{};
  if (fs::exists(argv[0], ec)) tool = fs::last_write_time(argv[0], ec);
  int made = 0, failed = 0;
  for (const fs::path& f : files) {
    const fs::path out = dst / (f.stem().string() + ".wav");
    if (fs::exists(out, ec)) {
      const auto made_at = fs::last_write_time(out, ec);
      if (made_at >= fs::last_write_time(f, ec) && made_at >= tool) continue;
    }
    Sound s;
    // Render runs only once Parse has filled the sound. A failure is counted, and the remaining
    // sounds are still made.
    if (!Parse(f, s) || !WriteWav(out, Render(s), s.rate)) {
      std::cerr << "gen_audio: cannot make " << out.string() << "\n";
      ++failed;
      continue;
    }
    ++made;
  }
  if (made) std::cout << "gen_audio: " << made << " sounds\n";
  return failed ? 1 : 0;
}
