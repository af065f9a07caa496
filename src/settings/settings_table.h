// A table of settings entries and the struct their values go into: the kit
// keeps one for its Settings, the game one for its own options. The reader,
// the default file and saving a choice all work from the rows, so an entry
// is described once.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "settings/setting_entry.h"

namespace settings {

// A section of the file and the comment written under its name in the
// default file, one line per '\n'.
struct SettingSection {
  std::string_view name;
  std::string_view notes;
};

// Where a row's value lives in a T.
template <typename T>
struct SettingField {
  std::function<void(T&, const SettingValue&)> store;
  std::function<SettingValue(const T&)> load;
  // The members the value is kept in, as places in one T, so that a row can
  // be found by its member.
  std::array<const void*, 2> places{};
};

template <typename T>
struct SettingRow {
  SettingEntry entry;
  SettingField<T> field;
};

// One entry to write into the file: `name = value` in [section].
struct SettingChange {
  std::string section;
  std::string name;
  std::string value;
};

namespace table_detail {

// One T to tell members apart by where they sit.
template <typename T>
const T& Sample() {
  static const T sample{};
  return sample;
}

template <typename M>
void Store(M& member, const SettingValue& value) {
  if constexpr (std::is_same_v<M, bool>) {
    member = std::get<int>(value) != 0;
  } else if constexpr (std::is_enum_v<M>) {
    member = static_cast<M>(std::get<int>(value));
  } else {
    member = std::get<M>(value);
  }
}

template <typename M>
SettingValue Load(const M& member) {
  if constexpr (std::is_same_v<M, bool> || std::is_enum_v<M>) {
    return static_cast<int>(member);
  } else {
    return member;
  }
}

}  // namespace table_detail

// A row whose value is one member: a bool (a choice of two words), an enum
// (a choice), an int, or a list of codes.
// `option` places it on the options screens; `notes` are its lines in the
// default file.
template <typename T, typename M>
SettingRow<T> Row(std::string_view section, std::string_view name, SettingRule rule,
                  std::string_view defaultText, M T::*member, std::string help,
                  SettingOption option = {}, std::string_view notes = {}) {
  auto store = [member](T& values, const SettingValue& value) {
    table_detail::Store(values.*member, value);
  };
  auto load = [member](const T& values) { return table_detail::Load(values.*member); };
  SettingField<T> field{store, load, {&(table_detail::Sample<T>().*member), nullptr}};
  return {{section, name, std::move(rule), defaultText, std::move(help), option, notes},
          std::move(field)};
}

// A row whose value is one element of an array member: a key list per action.
template <typename T, typename A>
SettingRow<T> ElementRow(std::string_view section, std::string_view name, SettingRule rule,
                         std::string_view defaultText, A T::*array, std::size_t index,
                         std::string help) {
  SettingField<T> field{
      [array, index](T& values, const SettingValue& value) {
        table_detail::Store((values.*array)[index], value);
      },
      [array, index](const T& values) { return table_detail::Load((values.*array)[index]); },
      {&(table_detail::Sample<T>().*array)[index], nullptr}};
  return {{section, name, std::move(rule), defaultText, std::move(help), {}, {}}, std::move(field)};
}

// A row whose size is kept in two int members.
template <typename T>
SettingRow<T> SizeRow(std::string_view section, std::string_view name, SettingRule rule,
                      std::string_view defaultText, int T::*width, int T::*height,
                      std::string help) {
  SettingField<T> field{
      [width, height](T& values, const SettingValue& value) {
        values.*width = std::get<SettingSize>(value).width;
        values.*height = std::get<SettingSize>(value).height;
      },
      [width, height](const T& values) {
        return SettingValue(SettingSize{values.*width, values.*height});
      },
      {&(table_detail::Sample<T>().*width), &(table_detail::Sample<T>().*height)}};
  return {{section, name, std::move(rule), defaultText, std::move(help), {}, {}}, std::move(field)};
}

template <typename T>
class SettingsTable {
 public:
  // A section no entry of `sections` names comes after them, where its
  // first row is, with no notes of its own.
  SettingsTable(std::vector<SettingSection> sections, std::vector<SettingRow<T>> rows)
      : sections_(std::move(sections)), rows_(std::move(rows)) {
    for (const SettingRow<T>& row : rows_) {
      const auto named = [&row](const SettingSection& s) { return s.name == row.entry.section; };
      if (std::none_of(sections_.begin(), sections_.end(), named)) {
        sections_.push_back({row.entry.section, {}});
      }
    }
  }

  const std::vector<SettingSection>& sections() const { return sections_; }
  const std::vector<SettingRow<T>>& rows() const { return rows_; }

  // Every row at its default; members no row names as in T{}.
  T Defaults() const { return With({}); }

  // Every row at values[i] where there is one, otherwise its default.
  T With(const std::vector<std::optional<SettingValue>>& values) const {
    T result{};
    for (std::size_t i = 0; i < rows_.size(); ++i) {
      const bool given = i < values.size() && values[i].has_value();
      rows_[i].field.store(result, given ? *values[i] : DefaultValue(rows_[i].entry));
    }
    return result;
  }

  // The entry that holds `member`, with its value in `values`, as text.
  template <typename M>
  SettingChange ChangeOf(const T& values, M T::*member) const {
    const void* place = &(table_detail::Sample<T>().*member);
    for (const SettingRow<T>& row : rows_) {
      if (row.field.places[0] == place || row.field.places[1] == place) {
        return {std::string(row.entry.section), std::string(row.entry.name),
                SettingText(row.entry, row.field.load(values))};
      }
    }
    return {};
  }

  // Every entry whose value differs between the two, with its value in
  // `after`, as text; in the table's order.
  std::vector<SettingChange> Changes(const T& before, const T& after) const {
    std::vector<SettingChange> changes;
    for (const SettingRow<T>& row : rows_) {
      const SettingValue value = row.field.load(after);
      if (row.field.load(before) == value) continue;
      changes.push_back({std::string(row.entry.section), std::string(row.entry.name),
                         SettingText(row.entry, value)});
    }
    return changes;
  }

 private:
  std::vector<SettingSection> sections_;
  std::vector<SettingRow<T>> rows_;
};

// A table and the struct its values go into (none for the default file's
// text alone); the reader and the default file take several, the kit's and
// the game's.
class SettingsTarget {
 public:
  // For the default file's text.
  template <typename T>
  explicit SettingsTarget(const SettingsTable<T>& table) : sections_(&table.sections()) {
    for (const SettingRow<T>& row : table.rows()) entries_.push_back(&row.entry);
  }
  // For reading: the file's values fill `into`.
  template <typename T>
  SettingsTarget(const SettingsTable<T>& table, T& into) : SettingsTarget(table) {
    fill_ = [&table, &into](const std::vector<std::optional<SettingValue>>& values) {
      into = table.With(values);
    };
  }

  const std::vector<SettingSection>& sections() const { return *sections_; }
  const std::vector<const SettingEntry*>& entries() const { return entries_; }

  // values[i] for entries()[i]; none keeps the default.
  void Fill(const std::vector<std::optional<SettingValue>>& values) const {
    if (fill_) fill_(values);
  }

 private:
  const std::vector<SettingSection>* sections_;
  std::vector<const SettingEntry*> entries_;
  std::function<void(const std::vector<std::optional<SettingValue>>&)> fill_;
};

}  // namespace settings
