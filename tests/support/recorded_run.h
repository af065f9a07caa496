// Records made the way the game makes them: a key script played through the
// frame loop on the recording kit with the session recorder attached.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/script_cursor.h"
#include "record/script_reader.h"
#include "record/session_record.h"

namespace sr {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline ParsedScript ParsedOrFail(const std::string& script) {
  ParsedScript parsed = ParseKeyScript(script);
  EXPECT_FALSE(parsed.error.has_value()) << parsed.error->message;
  return parsed;
}

// One key set per pass, as bits in key-script order.
inline std::vector<KeyMask> PassKeys(const std::string& script) {
  const ParsedScript parsed = ParsedOrFail(script);
  std::vector<KeyMask> keys;
  for (ScriptCursor cursor(parsed.lines); cursor.HasPass(); cursor.Advance()) {
    keys.push_back(cursor.mask());
  }
  return keys;
}

// Holds each pass's keys and records the session, as the game does.
class RecordedRun final : public PassObserver {
 public:
  RecordedRun(const std::string& script, RecordPlace place)
      : script_(ParsedOrFail(script)),
        cursor_(script_.lines),
        recorder_(std::move(place), [this](const std::string& line) { logged_.push_back(line); }) {}

  void BeforePass(Game& game) override {
    if (!cursor_.HasPass()) return kit_.CloseWindow();
    kit_.SetKeys(cursor_.keys());
    sceneBefore_ = game.scene;
    recorder_.BeforePass(game);
  }

  bool AfterPass(const Game& game) override {
    cursor_.Advance();
    if (game.scene == Scene::Cleared && sceneBefore_ != Scene::Cleared && clearPass_ == 0) {
      clearPass_ = cursor_.passes();
    }
    return recorder_.AfterPass(game);
  }

  void Run() {
    RunGame(kit_, game_, this);
    recorder_.Finish(game_);
  }

  // The script's passes played.
  std::uint64_t passes() const { return cursor_.passes(); }

  kit::HeadlessKit kit_;
  Game game_;
  ParsedScript script_;
  ScriptCursor cursor_;
  SessionRecorder recorder_;
  std::vector<std::string> logged_;
  std::uint64_t clearPass_ = 0;
  Scene sceneBefore_ = Scene::Menu;
};

// The record's text with the key line holding pass `pass` given other keys.
inline std::string WithKeysChangedAt(const std::string& record, std::uint64_t pass) {
  std::istringstream in(record);
  std::string out, line;
  std::uint64_t passes = 0;
  bool changed = false;
  while (std::getline(in, line)) {
    if (!changed && !line.empty() && line[0] != '#') {
      passes += std::stoull(line);
      if (passes >= pass) {
        line = line.substr(0, line.find(' ')) +
               (line.find("left") == std::string::npos ? " left" : " right");
        changed = true;
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace sr
