#include "settings/setting_entry.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <charconv>
#include <optional>

#include "base/host_port.h"
#include "base/printable_text.h"

namespace settings {
namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool IsKeyName(std::string_view name);

constexpr std::size_t kNone = std::string_view::npos;

// One item of a list: its name, and where the comma after it is (or the
// list's end).
struct ListItem {
  std::string_view name;
  std::size_t end;
};

// Where the item that ends at `at` is followed by a comma or nothing: the
// comma's place, or rest's size; kNone when something else follows.
std::size_t NextComma(std::string_view rest, std::size_t at) {
  const std::size_t next = rest.find_first_not_of(" \t", at);
  if (next == kNone) return rest.size();
  return rest[next] == ',' ? next : kNone;
}

// A name in double quotes at the start of rest.
std::optional<ListItem> QuotedName(std::string_view rest) {
  if (rest.empty() || rest.front() != '"') return std::nullopt;
  const std::size_t close = rest.find('"', 1);
  if (close == kNone) return std::nullopt;
  const std::size_t end = NextComma(rest, close + 1);
  if (end == kNone) return std::nullopt;
  return ListItem{rest.substr(1, close - 1), end};
}

// A bare key name that ends with the comma at `comma`.
std::optional<ListItem> NameEndingInAComma(std::string_view rest, std::size_t comma) {
  if (comma == kNone) return std::nullopt;
  const std::string_view name = Trim(rest.substr(0, comma + 1));
  if (!IsKeyName(name)) return std::nullopt;
  const std::size_t end = NextComma(rest, comma + 1);
  if (end == kNone) return std::nullopt;  // the comma parts two names
  return ListItem{name, end};
}

// The items of a list, split on the commas between them. A name that holds
// a comma ("," itself, "Keypad ,") is written in double quotes, which no
// key's or button's name holds; written bare, as an older file may have it,
// a comma that ends a key's name belongs to it. An item that is neither is
// given back as it stands, to be named in the warning.
std::vector<std::string_view> SplitList(std::string_view text, bool keys) {
  std::vector<std::string_view> items;
  std::string_view rest = Trim(text);
  for (;;) {
    const std::size_t comma = rest.find(',');
    ListItem item{Trim(rest.substr(0, comma)), comma == kNone ? rest.size() : comma};
    if (const std::optional<ListItem> quoted = QuotedName(rest)) {
      item = *quoted;
    } else if (const std::optional<ListItem> named =
                   keys ? NameEndingInAComma(rest, comma) : std::nullopt) {
      item = *named;
    }
    items.push_back(item.name);
    if (item.end >= rest.size()) return items;
    rest = Trim(rest.substr(item.end + 1));
  }
}

bool WholeNumber(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, out);
  return error == std::errc() && stop == end;
}

int KeyFromName(const std::string& name) {
  const SDL_Scancode code = SDL_GetScancodeFromName(name.c_str());
  return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

bool IsKeyName(std::string_view name) { return KeyFromName(std::string(name)) >= 0; }

// A name as a list in the file holds it: in double quotes when it holds a
// comma, which would otherwise part it.
std::string AsListItem(const std::string& name) {
  return name.find(',') == std::string::npos ? name : '"' + name + '"';
}

int ButtonFromName(const std::string& name) {
  return static_cast<int>(SDL_GameControllerGetButtonFromString(name.c_str()));
}

std::string KeyName(int code) { return SDL_GetScancodeName(static_cast<SDL_Scancode>(code)); }

std::string ButtonName(int code) {
  const char* name =
      SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(code));
  return name != nullptr ? name : "";
}

std::string KeepsItsDefault(const SettingEntry& entry) {
  return std::string(entry.name) + " keeps its default";
}

SettingRead ReadCodes(const SettingEntry& entry, std::string_view text) {
  const bool keys = entry.rule.kind == SettingKind::KeyList;
  std::vector<int> codes;
  // Nothing at all binds nothing; an empty item among others is a slip.
  if (Trim(text).empty()) return {codes, {}};
  for (std::string_view item : SplitList(text, keys)) {
    const int code = item.empty() ? -1 : (keys ? KeyFromName : ButtonFromName)(std::string(item));
    if (code < 0) {
      const std::string shown = item.empty() ? "(empty)" : base::Excerpt(item);
      return {std::nullopt, std::string("unknown ") + (keys ? "key" : "button") + " name '" +
                                shown + "'; " + KeepsItsDefault(entry)};
    }
    if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
  }
  return {codes, {}};
}

SettingRead ReadChoice(const SettingEntry& entry, std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  const std::vector<ChoiceWord>& words = entry.rule.words;
  for (const ChoiceWord& word : words) {
    if (lower == word.word) return {word.value, {}};
  }
  std::string listed;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) listed += i + 1 == words.size() ? " or " : ", ";
    listed += words[i].word;
  }
  return {std::nullopt, std::string(entry.name) + " must be " + listed + "; it keeps its default"};
}

SettingRead ReadNumber(const SettingEntry& entry, std::string_view text) {
  const SettingRule& rule = entry.rule;
  int value = 0;
  if (WholeNumber(text, value) && value >= rule.min && value <= rule.max) return {value, {}};
  return {std::nullopt, std::string(entry.name) + " must be a whole number from " +
                            std::to_string(rule.min) + " to " + std::to_string(rule.max) +
                            "; it keeps its default"};
}

SettingRead ReadSize(const SettingEntry& entry, std::string_view text) {
  const SettingRule& rule = entry.rule;
  const std::size_t x = text.find('x');
  SettingSize size;
  if (x != std::string_view::npos && WholeNumber(text.substr(0, x), size.width) &&
      WholeNumber(text.substr(x + 1), size.height) && size.width >= rule.smallest.width &&
      size.height >= rule.smallest.height && size.width <= rule.largest.width &&
      size.height <= rule.largest.height) {
    return {size, {}};
  }
  return {std::nullopt, std::string(entry.name) + " must be WIDTHxHEIGHT, at least " +
                            std::to_string(rule.smallest.width) + "x" +
                            std::to_string(rule.smallest.height) + "; the game chooses its size"};
}

// Nothing is none (off); anything else must be a whole HOST:PORT.
SettingRead ReadAddress(const SettingEntry& entry, std::string_view text) {
  text = Trim(text);
  if (text.empty() || base::ParseHostPort(text)) return {std::string(text), {}};
  return {std::nullopt, std::string(entry.name) + " must be HOST:PORT (127.0.0.1:16834, " +
                            "[::1]:16834) or nothing, not '" + base::Excerpt(text) +
                            "'; it stays off"};
}

}  // namespace

SettingRule OnOff() { return Choice({{"on", 1}, {"off", 0}}); }

SettingRule Choice(std::vector<ChoiceWord> words) {
  SettingRule rule;
  rule.kind = SettingKind::Choice;
  rule.words = std::move(words);
  return rule;
}

SettingRule Number(int min, int max) {
  SettingRule rule;
  rule.kind = SettingKind::Number;
  rule.min = min;
  rule.max = max;
  return rule;
}

SettingRule KeyList(std::string_view sharesWith) {
  SettingRule rule;
  rule.kind = SettingKind::KeyList;
  rule.sharesWith = sharesWith;
  return rule;
}

SettingRule ButtonList(std::string_view sharesWith) {
  SettingRule rule = KeyList(sharesWith);
  rule.kind = SettingKind::ButtonList;
  return rule;
}

SettingRule Size(SettingSize smallest, SettingSize largest) {
  SettingRule rule;
  rule.kind = SettingKind::Size;
  rule.smallest = smallest;
  rule.largest = largest;
  return rule;
}

SettingRule Address() {
  SettingRule rule;
  rule.kind = SettingKind::Address;
  return rule;
}

SettingRead ReadSettingText(const SettingEntry& entry, std::string_view text) {
  switch (entry.rule.kind) {
    case SettingKind::Choice:
      return ReadChoice(entry, text);
    case SettingKind::Number:
      return ReadNumber(entry, text);
    case SettingKind::KeyList:
    case SettingKind::ButtonList:
      return ReadCodes(entry, text);
    case SettingKind::Size:
      return ReadSize(entry, text);
    case SettingKind::Address:
      return ReadAddress(entry, text);
  }
  return {};
}

std::string SettingText(const SettingEntry& entry, const SettingValue& value) {
  switch (entry.rule.kind) {
    case SettingKind::Choice:
      for (const ChoiceWord& word : entry.rule.words) {
        if (word.value == std::get<int>(value)) return std::string(word.word);
      }
      return {};
    case SettingKind::Number:
      return std::to_string(std::get<int>(value));
    case SettingKind::KeyList:
    case SettingKind::ButtonList: {
      std::string text;
      for (int code : std::get<std::vector<int>>(value)) {
        if (!text.empty()) text += ", ";
        text +=
            AsListItem(entry.rule.kind == SettingKind::KeyList ? KeyName(code) : ButtonName(code));
      }
      return text;
    }
    case SettingKind::Size: {
      const auto& size = std::get<SettingSize>(value);
      return std::to_string(size.width) + "x" + std::to_string(size.height);
    }
    case SettingKind::Address:
      return std::get<std::string>(value);
  }
  return {};
}

SettingValue DefaultValue(const SettingEntry& entry) {
  if (!entry.defaultText.empty()) {
    SettingRead read = ReadSettingText(entry, entry.defaultText);
    if (read.value) return std::move(*read.value);
  }
  switch (entry.rule.kind) {
    case SettingKind::KeyList:
    case SettingKind::ButtonList:
      return std::vector<int>{};
    case SettingKind::Size:
      return SettingSize{};
    case SettingKind::Address:
      return std::string();
    default:
      return 0;
  }
}

}  // namespace settings
