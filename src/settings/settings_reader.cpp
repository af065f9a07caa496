#include "settings/settings_reader.h"

#include <algorithm>
#include <optional>

#include "base/printable_text.h"
#include "settings/ini_text.h"

namespace settings {
namespace {

constexpr std::string_view kFileHeader =
    "# Scroll Runner settings. Lines starting with # are comments; delete a line\n"
    "# (or the whole file) to get its default back.\n";

bool IsList(const SettingEntry& entry) {
  return entry.rule.kind == SettingKind::KeyList || entry.rule.kind == SettingKind::ButtonList;
}

// Two entries that never act on the same screen may hold the same code (a
// pad's Start both confirms and pauses); no other pair may.
bool MayShare(const SettingEntry& a, const SettingEntry& b) {
  return a.rule.sharesWith == b.name || b.rule.sharesWith == a.name;
}

// A section's notes as comment lines.
std::string Notes(std::string_view notes) {
  std::string text;
  while (!notes.empty()) {
    const std::size_t end = notes.find('\n');
    text += "# " + std::string(notes.substr(0, end)) + "\n";
    notes.remove_prefix(end == std::string_view::npos ? notes.size() : end + 1);
  }
  return text;
}

class Reader {
  // One entry of one target, and what the file set it to.
  struct Slot {
    const SettingEntry* entry;
    std::optional<SettingValue>* value;
  };
  // A key or button list the file set, checked for clashes once every
  // entry is in.
  struct Pending {
    ini::Line line;
    std::size_t slot;
  };

 public:
  Reader(std::string_view fileName, std::span<const SettingsTarget> targets)
      : fileName_(base::Printable(fileName)), targets_(targets), values_(targets.size()) {
    for (std::size_t p = 0; p < targets.size(); ++p) {
      const std::vector<const SettingEntry*>& entries = targets[p].entries();
      values_[p].resize(entries.size());
      for (std::size_t i = 0; i < entries.size(); ++i) {
        slots_.push_back({entries[i], &values_[p][i]});
      }
      for (const SettingSection& section : targets[p].sections()) sections_.push_back(section.name);
    }
  }

  void Read(const ini::Line& line) {
    if (line.kind == ini::Line::Kind::Bad) return Warn(line, line.problem + "; line ignored");
    if (line.kind == ini::Line::Kind::Section) {
      if (!KnownSection(line.section)) {
        Warn(line, "unknown section [" + base::Excerpt(line.section) + "]");
      }
      return;
    }
    if (line.kind != ini::Line::Kind::Entry) return;
    if (line.section.empty()) return Warn(line, OutsideAnySection(line.name));
    if (!KnownSection(line.section)) return;
    const std::string where = line.section + "." + line.name;
    if (std::find(seen_.begin(), seen_.end(), where) != seen_.end()) {
      return Warn(line, "'" + base::Excerpt(line.name) + "' is set twice in [" + line.section +
                            "]; the first one counts");
    }
    seen_.push_back(where);
    const std::optional<std::size_t> slot = Find(line.section, line.name);
    if (!slot) {
      return Warn(line,
                  "unknown name '" + base::Excerpt(line.name) + "' in [" + line.section + "]");
    }
    const SettingEntry& entry = *slots_[*slot].entry;
    SettingRead read = ReadSettingText(entry, line.value);
    if (!read.value) return Warn(line, read.problem);
    *slots_[*slot].value = std::move(read.value);
    if (IsList(entry)) pending_.push_back({line, *slot});
  }

  std::vector<std::string> Finish() {
    ResolveClashes();
    GiveWayDefaults();
    for (std::size_t p = 0; p < targets_.size(); ++p) targets_[p].Fill(values_[p]);
    return std::move(warnings_);
  }

 private:
  bool KnownSection(const std::string& name) const {
    return std::find(sections_.begin(), sections_.end(), name) != sections_.end();
  }

  // An entry above the first section line belongs to none: where it would
  // count, if anywhere.
  std::string OutsideAnySection(const std::string& name) const {
    std::string sections;
    for (const Slot& slot : slots_) {
      if (slot.entry->name != name) continue;
      sections += (sections.empty() ? "" : " or ") + ("[" + std::string(slot.entry->section) + "]");
    }
    const std::string what =
        "'" + base::Excerpt(name) + "' is above the first section; line ignored";
    return sections.empty() ? what : what + " (it belongs in " + sections + ")";
  }

  std::optional<std::size_t> Find(const std::string& section, const std::string& name) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i].entry->section == section && slots_[i].entry->name == name) return i;
    }
    return std::nullopt;
  }

  void Warn(const ini::Line& line, const std::string& message) {
    warnings_.push_back(fileName_ + ":" + std::to_string(line.number) + ": " + message);
  }

  // Whether `other` takes target in the check of `entry`: set by an earlier
  // line, or not set by the file at all.
  bool EarlierOrDefault(std::size_t other, const Pending& entry) const {
    for (const Pending& p : pending_) {
      if (p.slot == other) return p.line.number < entry.line.number;
    }
    return true;
  }

  std::vector<int> Codes(const Slot& slot) const {
    return std::get<std::vector<int>>(slot.value->has_value() ? **slot.value
                                                              : DefaultValue(*slot.entry));
  }

  // Another entry holding one of the codes an entry sets, and that code.
  struct Taken {
    std::size_t slot;
    int code;
  };

  // The first entry of the same section and kind that holds one of the
  // codes `entry` sets, among those that count; none when there is none.
  std::optional<Taken> Clash(const Pending& entry) const {
    const SettingEntry& self = *slots_[entry.slot].entry;
    const std::vector<int> codes = Codes(slots_[entry.slot]);
    for (std::size_t other = 0; other < slots_.size(); ++other) {
      const SettingEntry& them = *slots_[other].entry;
      if (other == entry.slot || them.section != self.section || them.rule.kind != self.rule.kind ||
          MayShare(self, them) || !EarlierOrDefault(other, entry) || GivesWay(other)) {
        continue;
      }
      const std::vector<int> bound = Codes(slots_[other]);
      for (int code : codes) {
        if (std::find(bound.begin(), bound.end(), code) != bound.end()) return Taken{other, code};
      }
    }
    return std::nullopt;
  }

  // Checked once every entry is in, so that swapping two keys works: a line
  // that takes a key another action holds (by default or from an earlier
  // line) falls back to its default.
  void ResolveClashes() {
    for (const Pending& entry : pending_) {
      const std::optional<Taken> clash = Clash(entry);
      if (!clash) continue;
      // Named as the game writes it, the one key of the list that clashes:
      // the player sees which to change without searching the whole list.
      const SettingEntry& self = *slots_[entry.slot].entry;
      const std::string key = SettingText(self, std::vector<int>{clash->code});
      slots_[entry.slot].value->reset();
      Warn(entry.line, "'" + base::Excerpt(key) + "' is already bound to " +
                           std::string(slots_[clash->slot].entry->name) + "; " + entry.line.name +
                           " keeps its default");
    }
  }

  // At its default, and that default goes to any line that takes one of
  // its codes.
  bool GivesWay(std::size_t slot) const {
    return slots_[slot].entry->rule.defaultGivesWay && !slots_[slot].value->has_value();
  }

  // Once the lines are settled: a default that gives way loses each code a
  // line of its section took, and keeps the rest.
  void GiveWayDefaults() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!GivesWay(i)) continue;
      const SettingEntry& self = *slots_[i].entry;
      std::vector<int> kept = Codes(slots_[i]);
      const std::size_t before = kept.size();
      for (const Pending& taker : pending_) {
        const Slot& them = slots_[taker.slot];
        if (!them.value->has_value() || them.entry->section != self.section ||
            them.entry->rule.kind != self.rule.kind || MayShare(self, *them.entry)) {
          continue;
        }
        for (int code : Codes(them)) {
          const auto at = std::find(kept.begin(), kept.end(), code);
          if (at == kept.end()) continue;
          kept.erase(at);
          const std::string left = kept.empty() ? "none" : SettingText(self, kept);
          Warn(taker.line, "'" + SettingText(self, std::vector<int>{code}) + "' goes to " +
                               taker.line.name + "; " + std::string(self.name) +
                               ", whose default it is, is left with " + left);
        }
      }
      if (kept.size() != before) *slots_[i].value = kept;
    }
  }

  std::string fileName_;
  std::span<const SettingsTarget> targets_;
  std::vector<std::vector<std::optional<SettingValue>>> values_;  // per target, per entry
  std::vector<Slot> slots_;
  std::vector<std::string_view> sections_;
  std::vector<std::string> seen_;
  std::vector<Pending> pending_;
  std::vector<std::string> warnings_;
};

}  // namespace

std::vector<std::string> ReadSettings(std::string_view text, std::string_view fileName,
                                      std::span<const SettingsTarget> targets) {
  Reader reader(fileName, targets);
  for (const ini::Line& line : ini::ReadLines(text)) reader.Read(line);
  return reader.Finish();
}

std::string DefaultSettingsText(std::span<const SettingsTarget> targets) {
  std::string text(kFileHeader);
  std::vector<std::string_view> written;
  for (const SettingsTarget& target : targets) {
    for (const SettingSection& section : target.sections()) {
      if (std::find(written.begin(), written.end(), section.name) != written.end()) continue;
      written.push_back(section.name);
      text += "\n[" + std::string(section.name) + "]\n";
      // A section several tables share holds each one's notes and entries in turn.
      for (const SettingsTarget& part : targets) {
        for (const SettingSection& notes : part.sections()) {
          if (notes.name == section.name) text += Notes(notes.notes);
        }
        for (const SettingEntry* entry : part.entries()) {
          if (entry->section == section.name) text += Notes(entry->notes);
        }
        for (const SettingEntry* entry : part.entries()) {
          if (entry->section != section.name || entry->defaultText.empty()) continue;
          text += std::string(entry->name) + " = " + std::string(entry->defaultText) + "\n";
        }
      }
    }
  }
  return text;
}

}  // namespace settings
