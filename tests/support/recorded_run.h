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
#include "record/session_record.h"

namespace sr {

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One key set per pass, as bits in key-script order.
inline std::vector<int> PassKeys(const std::string& script) {
  const sr::ParsedScript parsed = sr::ParseKeyScript(script);
  EXPECT_FALSE(parsed.error.has_value());
  std::vector<int> keys;
  for (const sr::ScriptLine& line : parsed.lines) keys.insert(keys.end(), line.count, line.keys);
  return keys;
}

// Holds each pass's keys and records the session, as the game does.
class RecordedRun final : public PassObserver {
 public:
  RecordedRun(const std::string& script, RecordPlace place)
      : keys_(PassKeys(script)),
        recorder_(std::move(place), [this](const std::string& line) { logged_.push_back(line); }) {}

  void BeforePass(Game& game) override {
    if (pass_ >= keys_.size()) return kit_.CloseWindow();
    kit::KeySet held{};
    for (int i = 0; i < kit::kKeyCount; ++i) held[i] = (keys_[pass_] >> i) & 1;
    kit_.SetKeys(held);
    sceneBefore_ = game.scene;
    recorder_.BeforePass(game);
  }

  bool AfterPass(const Game& game) override {
    ++pass_;
    if (game.scene == Scene::Cleared && sceneBefore_ != Scene::Cleared && clearPass_ == 0) {
      clearPass_ = pass_;
    }
    return recorder_.AfterPass(game);
  }

  void Run() {
    RunGame(kit_, game_, this);
    recorder_.Finish(game_);
  }

  kit::HeadlessKit kit_;
  Game game_;
  std::vector<int> keys_;
  SessionRecorder recorder_;
  std::vector<std::string> logged_;
  std::size_t pass_ = 0;
  std::size_t clearPass_ = 0;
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
