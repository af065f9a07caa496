#include "kit/player/settings/settings.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <functional>

#include "kit/player/settings/ini_text.h"

namespace kit {
namespace {

constexpr std::array<std::string_view, kActionCount> kActionNames = {
    "left", "right", "up", "down", "jump", "confirm", "back", "pause"};

// Defaults, by the names the file uses.
constexpr std::array<std::string_view, kActionCount> kDefaultKeys = {
    "Left", "Right", "Up", "Down", "Space", "Return", "Backspace", "Escape, P"};
constexpr std::array<std::string_view, kActionCount> kDefaultButtons = {
    "dpleft", "dpright", "dpup", "dpdown", "a", "start", "b, back", "start"};

constexpr int kMaxDeadZone = 32767;
constexpr int kMaxVolume = 100;
// The picture at 1x at the least; larger than any screen at the most.
constexpr int kMinWindowWidth = 640;
constexpr int kMinWindowHeight = 480;
constexpr int kMaxWindowSide = 16384;

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitOnCommas(std::string_view text) {
  std::vector<std::string_view> items;
  for (;;) {
    const std::size_t comma = text.find(',');
    items.push_back(Trim(text.substr(0, comma)));
    if (comma == std::string_view::npos) return items;
    text.remove_prefix(comma + 1);
  }
}

int KeyFromName(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

int ButtonFromName(const std::string& name) {
  return static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str()));
}

using NameToCode = int (*)(const std::string&);
using Bindings = std::array<std::vector<int>, kActionCount>;

// The codes a list of names stands for, or the first name that is unknown.
struct Codes {
  std::vector<int> codes;
  std::string unknown;
};

Codes CodesOf(std::string_view list, NameToCode toCode) {
  Codes result;
  for (std::string_view item : SplitOnCommas(list)) {
    const int code = item.empty() ? -1 : toCode(std::string(item));
    if (code < 0) {
      result.unknown = item.empty() ? "(empty)" : std::string(item);
      return result;
    }
    if (std::find(result.codes.begin(), result.codes.end(), code) == result.codes.end()) {
      result.codes.push_back(code);
    }
  }
  return result;
}

// Pause and Confirm never act in the same screen, so they may share a key
// (a pad's Start does both); every other pair must not.
bool MayShare(std::size_t a, std::size_t b) {
  const auto pause = static_cast<std::size_t>(Action::Pause);
  const auto confirm = static_cast<std::size_t>(Action::Confirm);
  return (a == pause && b == confirm) || (a == confirm && b == pause);
}

// The first action, other than `self` and among those `counts` accepts, that
// holds one of `codes`; -1 if none.
int Clash(const Bindings& bound, std::size_t self, const std::vector<int>& codes,
          const std::function<bool(std::size_t)>& counts) {
  for (std::size_t other = 0; other < bound.size(); ++other) {
    if (other == self || MayShare(self, other) || !counts(other)) continue;
    for (int code : codes) {
      if (std::find(bound[other].begin(), bound[other].end(), code) != bound[other].end()) {
        return static_cast<int>(other);
      }
    }
  }
  return -1;
}

class Reader {
  struct Pending {
    ini::Line line;
    Bindings* bound;
    std::size_t index;
  };

 public:
  explicit Reader(std::string_view fileName) : fileName_(fileName) {
    loaded_.settings = DefaultSettings();
  }

  void Read(const ini::Line& line) {
    if (line.kind == ini::Line::Kind::Bad) return Warn(line, line.problem + "; line ignored");
    if (line.kind == ini::Line::Kind::Section) {
      if (!KnownSection(line.section)) Warn(line, "unknown section [" + line.section + "]");
      return;
    }
    if (line.kind != ini::Line::Kind::Entry || !KnownSection(line.section)) return;
    const std::string where = line.section + "." + line.name;
    if (std::find(seen_.begin(), seen_.end(), where) != seen_.end()) {
      return Warn(
          line, "'" + line.name + "' is set twice in [" + line.section + "]; the first one counts");
    }
    seen_.push_back(where);
    if (line.section == "sound") return ReadSound(line);
    if (line.section == "display") return ReadDisplay(line);
    if (line.section == "records") return ReadRecords(line);
    if (line.section == "keys") return ReadBinding(line, loaded_.settings.keys, KeyFromName);
    if (line.name == "stick_dead_zone") {
      return ReadNumber(line, kMaxDeadZone, loaded_.settings.stickDeadZone);
    }
    ReadBinding(line, loaded_.settings.buttons, ButtonFromName);
  }

  LoadedSettings Take() {
    ResolveClashes();
    return std::move(loaded_);
  }

 private:
  static bool KnownSection(const std::string& name) {
    return name == "keys" || name == "gamepad" || name == "sound" || name == "display" ||
           name == "records";
  }

  void Warn(const ini::Line& line, const std::string& message) {
    loaded_.warnings.push_back(fileName_ + ":" + std::to_string(line.number) + ": " + message);
  }

  // Accepts the actions whose binding was set by an earlier line of the same
  // section, or not set by the file at all.
  std::function<bool(std::size_t)> EarlierOrDefault(const Pending& entry) const {
    return [this, &entry](std::size_t other) {
      for (const Pending& p : pending_) {
        if (p.bound == entry.bound && p.index == other) return p.line.number < entry.line.number;
      }
      return true;
    };
  }

  void ReadBinding(const ini::Line& line, Bindings& bound, NameToCode toCode) {
    const auto action = std::find(kActionNames.begin(), kActionNames.end(), line.name);
    if (action == kActionNames.end()) {
      return Warn(line, "unknown name '" + line.name + "' in [" + line.section + "]");
    }
    const Codes codes = CodesOf(line.value, toCode);
    if (!codes.unknown.empty()) {
      const std::string kind = line.section == "keys" ? "key" : "button";
      return Warn(line, "unknown " + kind + " name '" + codes.unknown + "'; " + line.name +
                            " keeps its default");
    }
    const auto index = static_cast<std::size_t>(action - kActionNames.begin());
    bound[index] = codes.codes;
    pending_.push_back({line, &bound, index});
  }

  // Checked once every entry is in, so that swapping two keys works: a line
  // that takes a key another action holds (by default or from an earlier
  // line) falls back to its default.
  void ResolveClashes() {
    const Settings defaults = DefaultSettings();
    for (const Pending& entry : pending_) {
      Bindings& bound = *entry.bound;
      const int clash = Clash(bound, entry.index, bound[entry.index], EarlierOrDefault(entry));
      if (clash < 0) continue;
      const bool isKeys = entry.bound == &loaded_.settings.keys;
      bound[entry.index] = (isKeys ? defaults.keys : defaults.buttons)[entry.index];
      Warn(entry.line, "'" + entry.line.value + "' is already bound to " +
                           std::string(kActionNames[static_cast<std::size_t>(clash)]) + "; " +
                           entry.line.name + " keeps its default");
    }
  }

  // A whole number from 0 to max into target, which otherwise keeps its
  // default.
  void ReadNumber(const ini::Line& line, int max, int& target) {
    int value = 0;
    const char* end = line.value.data() + line.value.size();
    const auto [stop, error] = std::from_chars(line.value.data(), end, value);
    if (error != std::errc() || stop != end || value < 0 || value > max) {
      return Warn(line, line.name + " must be a whole number from 0 to " + std::to_string(max) +
                            "; it keeps its default");
    }
    target = value;
  }

  // One of two words (either case) sets target to the first's meaning.
  void ReadChoice(const ini::Line& line, std::string_view yes, std::string_view no, bool& target) {
    std::string value = line.value;
    std::transform(value.begin(), value.end(), value.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (value != yes && value != no) {
      return Warn(line, line.name + " must be " + std::string(yes) + " or " + std::string(no) +
                            "; it keeps its default");
    }
    target = value == yes;
  }

  void ReadSound(const ini::Line& line) {
    if (line.name == "volume") return ReadNumber(line, kMaxVolume, loaded_.settings.volume);
    if (line.name != "mute") return Warn(line, "unknown name '" + line.name + "' in [sound]");
    ReadChoice(line, "on", "off", loaded_.settings.mute);
  }

  void ReadRecords(const ini::Line& line) {
    Settings& s = loaded_.settings;
    if (line.name == "record") return ReadChoice(line, "on", "off", s.record);
    if (line.name == "timer") return ReadChoice(line, "on", "off", s.timer);
    if (line.name != "ghost") return Warn(line, "unknown name '" + line.name + "' in [records]");
    ReadChoice(line, "best", "off", s.ghost);
  }

  void ReadDisplay(const ini::Line& line) {
    Settings& s = loaded_.settings;
    if (line.name == "fullscreen") return ReadChoice(line, "on", "off", s.fullscreen);
    if (line.name == "scaling") {
      bool fit = s.scaling == Scaling::Fit;
      ReadChoice(line, "fit", "integer", fit);
      s.scaling = fit ? Scaling::Fit : Scaling::Integer;
      return;
    }
    if (line.name != "window") return Warn(line, "unknown name '" + line.name + "' in [display]");
    // WIDTHxHEIGHT, as the game writes it when the window is resized.
    int width = 0, height = 0;
    const std::string& v = line.value;
    const std::size_t x = v.find('x');
    const auto whole = [](std::string_view text, int& out) {
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), out);
      return error == std::errc() && stop == text.data() + text.size();
    };
    if (x == std::string::npos || !whole(std::string_view(v).substr(0, x), width) ||
        !whole(std::string_view(v).substr(x + 1), height) || width < kMinWindowWidth ||
        height < kMinWindowHeight || width > kMaxWindowSide || height > kMaxWindowSide) {
      return Warn(line, "window must be WIDTHxHEIGHT, at least 640x480; the game chooses its size");
    }
    s.windowWidth = width;
    s.windowHeight = height;
  }

  std::string fileName_;
  LoadedSettings loaded_;
  std::vector<std::string> seen_;
  std::vector<Pending> pending_;
};

}  // namespace

std::string_view ActionName(Action action) {
  return kActionNames[static_cast<std::size_t>(action)];
}

Settings DefaultSettings() {
  Settings settings;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    settings.keys[i] = CodesOf(kDefaultKeys[i], KeyFromName).codes;
    settings.buttons[i] = CodesOf(kDefaultButtons[i], ButtonFromName).codes;
  }
  return settings;
}

LoadedSettings ParseSettings(std::string_view text, std::string_view fileName) {
  Reader reader(fileName);
  for (const ini::Line& line : ini::ReadLines(text)) reader.Read(line);
  return reader.Take();
}

std::string DefaultSettingsText() {
  std::string text =
      "# Scroll Runner settings. Lines starting with # are comments; delete a line\n"
      "# (or the whole file) to get its default back.\n"
      "\n"
      "[keys]\n"
      "# One or more keys per action, separated by commas. Keys are named as on a\n"
      "# US keyboard and bound by their place on the keyboard, so W A S D stay\n"
      "# where they are on any layout. Examples: Z, Left Shift, Keypad 4, Return.\n";
  for (std::size_t i = 0; i < kActionCount; ++i) {
    text += std::string(kActionNames[i]) + " = " + std::string(kDefaultKeys[i]) + "\n";
  }
  text +=
      "\n"
      "[gamepad]\n"
      "# Buttons: a b x y back start leftshoulder rightshoulder leftstick\n"
      "# rightstick dpup dpdown dpleft dpright. The left stick always walks.\n";
  for (std::size_t i = 0; i < kActionCount; ++i) {
    text += std::string(kActionNames[i]) + " = " + std::string(kDefaultButtons[i]) + "\n";
  }
  text += "stick_dead_zone = " + std::to_string(Settings{}.stickDeadZone) + "\n";
  text +=
      "\n"
      "[sound]\n"
      "# volume: from 0 (silent) to 100. mute: on or off; M switches the sound off\n"
      "# and on while the game runs and writes the choice here.\n";
  text += "volume = " + std::to_string(Settings{}.volume) + "\nmute = off\n";
  text +=
      "\n"
      "[display]\n"
      "# fullscreen: on or off; F11 and Alt+Enter switch it and write the choice here.\n"
      "# scaling: integer (the largest whole factor that fits, sharp, black borders)\n"
      "# or fit (as large as the 4:3 shape allows, still sharp).\n"
      "# The game writes window = WIDTHxHEIGHT here when the window is resized.\n"
      "fullscreen = off\n"
      "scaling = integer\n";
  text +=
      "\n"
      "[records]\n"
      "# record: on or off, a record of every session in the records folder.\n"
      "# timer: on shows the round's time, and the best time at the goal.\n"
      "# ghost: best races the best run's hero, drawn half transparent; or off.\n"
      "record = on\n"
      "timer = off\n"
      "ghost = off\n";
  return text;
}

}  // namespace kit
