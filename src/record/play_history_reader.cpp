/*
 * Rebuilds a player's history by playing the session records of a folder again without a window.
 * ReadPlayHistory picks files newest first within its bounds, and AddRecordHistory replays each
 * one, comparing the game with the record's own checks along the way. Each record fills a separate
 * history, and these are joined oldest first at the end. The goOn callback can stop the work
 * between records or in the middle of one.
 */
#include "record/play_history_reader.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "base/readable_file.h"
#include "base/utf8_path.h"
#include "game/frame_loop.h"
#include "game/history_follow.h"
#include "kit/headless/headless_kit.h"
#include "record/key_script.h"
#include "record/record_file.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "record/script_cursor.h"
#include "record/script_player.h"
#include "record/session_record.h"
#include "stage/shipped_stage.h"
#include "stage/stage_identity.h"

namespace sr {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kKeys = ".keys";
constexpr std::uint64_t kPassesBetweenAsks = 4096;

// The folder's session records, newest first: they are named by their start
// time, and a second record of one second carries "-2" after it.
std::vector<std::string> SessionRecords(const std::string& folder) {
  std::vector<std::string> stems;
  std::error_code code;
  // A folder that cannot be listed ends the loop through code, leaving the names found so far.
  for (fs::directory_iterator it(base::PathFromUtf8(folder), code), end; !code && it != end;
       it.increment(code)) {
    const std::string name = base::Utf8FromPath(it->path().filename());
    if (!name.ends_with(kKeys) || name.starts_with(kBestRecordPrefix)) continue;
    // Sorted without the ending because '-' comes before '.': "T-2.keys" would sort below
    // "T.keys", but the stem "T-2" sorts above "T", as the later record should.
    stems.push_back(name.substr(0, name.size() - kKeys.size()));
  }
  std::sort(stems.begin(), stems.end(), std::greater<>());
  return stems;
}

}  // namespace

// The rounds gather in found and reach history only at the end, so a false return leaves history
// untouched.
bool AddRecordHistory(const RecordBytes& record, const StageFinder& findStage, PlayHistory& history,
                      const std::function<bool()>& goOn) {
  const RecordSummary summary = SummarizeRecord(*record.FromStart());
  // Without any checks nothing could show that the replay matches the session, so such a record is
  // refused.
  if (!summary.problem.empty() || summary.readFailed || summary.unvouched || summary.checks == 0) {
    return false;
  }
  const std::optional<RecordStage> named = StageLineOf(*record.FromStart());
  // A record that names no stage counts as one of the shipped stage.
  const Stage* const stage = named ? findStage(named->hash) : &ShippedStage();
  if (stage == nullptr) return false;
  const bool practice = SaysPractice(*record.FromStart());

  // Keys and checks are read from the same record through two sources, each with its own place, so
  // that they can advance in step.
  const std::unique_ptr<ByteSource> keySource = record.FromStart();
  const std::unique_ptr<ByteSource> checkSource = record.FromStart();
  KeyScriptReader keyReader(*keySource);
  ScriptCursor keys(keyReader);
  CheckCursor checks(*checkSource);
  kit::HeadlessKit kit;
  kit.SetRecording(false);
  ScriptPlayer player(keys, kit);
  Game game;
  game.stage = stage;
  if (StartUp(kit, game) != 0) return false;
  StageHistory found;
  for (;;) {
    // The pass changes the game in place, so the scene and round are copied first for NewsOfPass
    // to compare.
    const Scene sceneBefore = game.scene;
    const RoundState roundBefore = game.round;
    if (!player.PlayUnseenPass(kit, game)) break;
    AddNews(found, NewsOfPass(sceneBefore, roundBefore, game), practice);
    const std::uint64_t pass = player.passes();
    // A long record is left at a pass when the time is up.
    if (pass % kPassesBetweenAsks == 0 && goOn && !goOn()) return false;
    if (checks.HasCheck() && checks.pass() == pass) {
      // Another version of the game: its rounds would be other rounds.
      if (CheckLine(pass, game) != CheckLineText(pass, checks.hash())) return false;
      checks.Advance();
    }
  }
  // Asked after the loop, since a failed read could otherwise pass for the record's end.
  if (!record.ReadError().empty()) return false;
  static const std::string shippedHash = StageHashText(ShippedStage());
  history[named ? named->hash : shippedHash].Append(found);
  return true;
}

HistoryReading ReadPlayHistory(const std::string& folder, const StageFinder& findStage,
                               const HistoryBounds& bounds) {
  HistoryReading reading;
  if (folder.empty()) return reading;
  std::vector<std::string> stems = SessionRecords(folder);
  // The list is newest first, so shortening it drops the oldest records.
  if (stems.size() > bounds.maxRecords) {
    stems.resize(bounds.maxRecords);
    reading.stoppedShort = true;
  }
  // Read newest first; each record's rounds are put before the newer ones.
  std::vector<PlayHistory> newestFirst;
  std::uint64_t total = 0;
  for (const std::string& stem : stems) {
    if (bounds.goOn && !bounds.goOn()) {
      reading.stoppedShort = true;
      break;
    }
    // Nothing is put between folder and name, so folder must end with a slash.
    const std::string path = folder + stem + std::string(kKeys);
    // Never through a link; a pipe or a device in its place is not opened.
    if (!base::LookAtPath(path).regular) {
      ++reading.skipped;
      continue;
    }
    const base::ReadableFile file = base::OpenReadableFile(path);
    if (!file || file.size() > bounds.maxRecordBytes) {
      ++reading.skipped;
      continue;
    }
    // Stops instead of trying smaller, older files: with a bound of 100 and sizes 60, 50 and 10,
    // the first is read, 110 is too much, and the 10 is left out as well.
    if (total + file.size() > bounds.maxTotalBytes) {
      reading.stoppedShort = true;
      break;
    }
    total += file.size();
    PlayHistory one;
    if (AddRecordHistory(FileBytes(file.fd(), file.size()), findStage, one, bounds.goOn)) {
      ++reading.read;
      // A false return can mean a refused record or that time ran out, so goOn is asked again
      // below to tell a skip from a stop.
      newestFirst.push_back(std::move(one));
    } else if (bounds.goOn && !bounds.goOn()) {
      reading.stoppedShort = true;
      break;
    } else {
      ++reading.skipped;
    }
  }
  std::reverse(newestFirst.begin(), newestFirst.end());  // oldest first now
  for (const PlayHistory& record : newestFirst) {
    // Rounds are joined per stage hash, so one stage's rounds from several records end up in a
    // single entry, in order of play.
    for (const auto& [hash, stage] : record) reading.history[hash].Append(stage);
  }
  return reading;
}

}  // namespace sr
