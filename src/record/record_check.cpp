/*
 * Judges a session record by playing its key lines again on a headless kit and comparing the
 * outcome with what the record claims. SummarizeRecord reads the record first, so that some can be
 * refused before they are played; then the stage is found, ReplayRecord runs the game, and
 * RecordChecks, called around each pass, compares checks and collects the result and the winning
 * round. Verify turns this into a verdict, with the stage lookup handed in by its callers, and
 * ClosingLines uses the same replay to finish a record that was cut off.
 */
#include "record/record_check.h"

#include <functional>
#include <memory>

#include "game/frame_loop.h"
#include "kit/headless/headless_kit.h"
#include "record/practice/practice_check.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "record/script_cursor.h"
#include "record/script_player.h"
#include "record/session_record.h"
#include "stage/stage_identity.h"
#include "stage/stage_shelf.h"

namespace sr {
namespace {

// Follows the key lines played and compares each check as its pass ends.
class RecordChecks final : public ScriptListener {
 public:
  explicit RecordChecks(CheckCursor& checks) : checks_(checks) {}

  void BeforeScriptPass(Game& game, std::uint64_t pass, const kit::KeySet& keys) override {
    // Kept for AfterScriptPass, which can see a change of scene only against the scene before the
    // pass.
    sceneBefore_ = game.scene;
    // The last pass that may start a round before GAME CLEAR is the winning
    // round's first.
    if (!replay_.win && MayStartRound(game, keys)) roundStart_ = {0, pass, game};
  }

  bool AfterScriptPass(const Game& game, std::uint64_t pass) override {
    replay_.passes = pass;
    result_.Note(pass, sceneBefore_, game.scene);
    // Only the step into Cleared counts, and only the first one: passes that stay there, or a
    // second win, leave the stored round alone.
    if (game.scene == Scene::Cleared && sceneBefore_ != Scene::Cleared && !replay_.win) {
      replay_.win = roundStart_;
      replay_.win->time = game.roundPasses;
    }
    if (checks_.HasCheck() && checks_.pass() == pass) {
      if (CheckLine(pass, game) != CheckLineText(pass, checks_.hash())) {
        replay_.differingCheck = pass;
        // False ends the replay here, with the cursor still on the check that differed.
        return false;
      }
      checks_.Advance();
    }
    return true;
  }

  void AfterLastPass(const Game& game, std::uint64_t pass) override {
    replay_.lastCheckLine = CheckLine(pass, game);
  }

  RecordReplay Replay() {
    replay_.result = result_.Text();
    // After a differing check the cursor still stands on it, so it must not be reported as
    // unreached too. Otherwise a check left over was never met: one at pass 600 in a run of 550
    // passes gives 600.
    if (replay_.differingCheck == 0 && checks_.HasCheck()) replay_.unreachedCheck = checks_.pass();
    return replay_;
  }

 private:
  CheckCursor& checks_;
  SessionResult result_;
  Scene sceneBefore_ = Scene::Menu;
  WinningRound roundStart_;
  RecordReplay replay_;
};

RecordVerdict Refused(int status, std::string message) {
  RecordVerdict verdict;
  verdict.status = status;
  verdict.message = std::move(message);
  return verdict;
}

// "" when the record has all its closing lines.
std::string Missing(const RecordSummary& summary, bool checks) {
  std::string missing;
  const auto add = [&missing](const char* what) {
    missing += (missing.empty() ? "" : ", ") + std::string(what);
  };
  // A record without checks gets everything it lacks listed in one message; after the replay the
  // checks are known to be there and are not asked about.
  if (checks && summary.checks == 0) add("no check line");
  if (!summary.passes) add("no \"# passes\" line");
  if (!summary.result) add("no \"# result\" line");
  return missing.empty() ? missing : "incomplete record: " + missing;
}

// The replay's answer for a record with key lines that do not replay as
// recorded, or "".
std::string Disagreement(const RecordReplay& replay) {
  if (replay.differingCheck != 0) {
    return "check at pass " + std::to_string(replay.differingCheck) + " differs";
  }
  if (replay.unreachedCheck != 0) {
    return "check at pass " + std::to_string(replay.unreachedCheck) +
           " differs (the run ended after pass " + std::to_string(replay.passes) + ")";
  }
  return "";
}

// Where a record read without a problem is told apart from one that read
// badly; "" for a record that can be played.
std::string ReadProblem(const RecordBytes& record, const RecordSummary& summary) {
  if (summary.readFailed) return "cannot read the record: " + record.ReadError();
  return summary.problem;
}

}  // namespace

const Stage* StageOfRecord(const RecordBytes& record, std::string* missing) {
  const std::optional<RecordStage> named = StageLineOf(*record.FromStart());
  if (!named) return &ShippedStage();
  if (const Stage* stage = KnownStages().Find(named->hash)) return stage;
  if (missing != nullptr) {
    *missing = "the record's stage \"" + named->name + "\" (" + named->hash + ") is not here";
  }
  return nullptr;
}

RecordReplay ReplayRecord(const RecordBytes& record, const Stage& stage) {
  // The sources are declared before the readers that refer to them, so they are destroyed after
  // them.
  const std::unique_ptr<ByteSource> keySource = record.FromStart();
  const std::unique_ptr<ByteSource> checkSource = record.FromStart();
  KeyScriptReader keyReader(*keySource);
  ScriptCursor keys(keyReader);
  CheckCursor checks(*checkSource);
  kit::HeadlessKit kit;
  kit.SetRecording(false);
  RecordChecks compared(checks);
  ScriptPlayer player(keys, kit, &compared);
  Game game;
  game.stage = &stage;
  RunGame(kit, game, &player);
  return compared.Replay();
}

RecordVerdict VerifyRecordText(std::string_view text) { return VerifyRecord(TextBytes(text)); }

namespace {

// The stage a record is played on, or nullptr and why not in one line.
using StageFinder = std::function<const Stage*(const RecordBytes&, std::string&)>;

// Each step relies on those before it: a readable summary, checks to compare, a stage, an agreed
// practice start, and only then the replay. Only a record that passes them all gets its win,
// passes and stage filled in.
RecordVerdict Verify(const RecordBytes& record, const StageFinder& findStage) {
  const RecordSummary summary = SummarizeRecord(*record.FromStart());
  if (const std::string problem = ReadProblem(record, summary); !problem.empty()) {
    return Refused(2, problem);
  }
  // Nothing to compare: the record is not played.
  if (summary.checks == 0) return Refused(kExitDiffers, Missing(summary, true));
  if (summary.unvouched) return Refused(kExitDiffers, *summary.unvouched);
  std::string missingStage;
  const Stage* const stage = findStage(record, missingStage);
  if (stage == nullptr) return Refused(kExitNoStage, missingStage);
  if (std::string practice = PracticeProblem(record); !practice.empty()) {
    return Refused(kExitDiffers, std::move(practice));
  }
  const RecordReplay replay = ReplayRecord(record, *stage);
  // Asked before the comparison, since a read that fails midway could otherwise pass for a run
  // that ended too early.
  if (!record.ReadError().empty())
    return Refused(2, "cannot read the record: " + record.ReadError());
  if (const std::string differs = Disagreement(replay); !differs.empty()) {
    return Refused(kExitDiffers, differs);
  }
  // Must come before the two comparisons below, which dereference the passes and the result.
  if (const std::string missing = Missing(summary, false); !missing.empty()) {
    return Refused(kExitDiffers, missing);
  }
  if (*summary.passes != replay.passes) {
    return Refused(kExitDiffers, "the record says " + std::to_string(*summary.passes) +
                                     " passes, the run had " + std::to_string(replay.passes));
  }
  if (*summary.result != replay.result) {
    return Refused(kExitDiffers,
                   "result differs: recorded " + *summary.result + ", replayed " + replay.result);
  }
  RecordVerdict verdict;
  verdict.message = std::to_string(replay.passes) + " passes, " + std::to_string(summary.checks) +
                    " checks, result " + replay.result;
  verdict.win = replay.win;
  verdict.passes = replay.passes;
  verdict.result = replay.result;
  verdict.slowestSpeed = summary.slowestSpeed;
  verdict.stage = stage;
  return verdict;
}

}  // namespace

RecordVerdict VerifyRecord(const RecordBytes& record) {
  return Verify(record, [](const RecordBytes& bytes, std::string& missing) {
    return StageOfRecord(bytes, &missing);
  });
}

RecordVerdict VerifyRecordOn(const RecordBytes& record, const Stage& stage) {
  return Verify(record, [&stage](const RecordBytes& bytes, std::string& other) -> const Stage* {
    const std::optional<RecordStage> named = StageLineOf(*bytes.FromStart());
    // A record with no stage line matches the built-in stage, so both get the same text here;
    // another stage is matched by its hash alone, whatever name the record gives it.
    const std::string hash = IsBuiltInStage(stage) ? "" : StageHashText(stage);
    if ((named ? named->hash : "") == hash) return &stage;
    other = named
                ? "the record was played on the stage \"" + named->name + "\" (" + named->hash + ")"
                : "the record was played on the first stage";
    return nullptr;
  });
}

std::string ClosingLines(const RecordBytes& wholeLines) {
  const auto none = [] { return ResultLine(ResultWords(SessionEnd::None, 0)); };
  const RecordSummary summary = SummarizeRecord(*wholeLines.FromStart());
  if (!ReadProblem(wholeLines, summary).empty() || summary.unvouched) return none();
  const Stage* const stage = StageOfRecord(wholeLines);
  if (stage == nullptr) return none();
  const RecordReplay replay = ReplayRecord(wholeLines, *stage);
  // Closing lines the record already has must agree with the replay; absent ones are not held
  // against it, as they are what is being written.
  if (!Disagreement(replay).empty() || (summary.passes && *summary.passes != replay.passes) ||
      (summary.result && *summary.result != replay.result)) {
    return none();
  }
  // Verify refuses a record with no check line, so such a record gets the one of its last pass:
  // 300 passes without a check are closed with the line for pass 300.
  const std::string lastCheck = summary.checks == 0 ? replay.lastCheckLine : "";
  return lastCheck + PassesAndResultLines(replay.passes, replay.result);
}

}  // namespace sr
