// The text of key scripts and session records: the key names, the lines a
// record carries besides its key lines, and how large a file may be. Writing
// and reading both go through here, so that the two cannot drift apart.
//
//   kRecordHeader                         always the first line
//   # recorded 2026-12-15T10:00:00Z       when the session started (UTC)
//   # assist speed 70                     the game speed of the passes after it
//   120 right space                       passes and the keys held in them
//   # check 600 0123456789abcdef          FNV-1a of pass 600's trace line
//   # passes 2501                         how many passes the record holds
//   # result clear 2499                   or "over P" (the first GAME OVER), "none"
//
// A practice session's record also says, after its "# recorded" line, where
// its player took over: "# practice from 1520 of 0123456789abcdef", the last
// pass of the route played unseen from the title, and the FNV-1a of that
// route's key lines. Replays pass over it like any comment.
//
// A record played on any stage but the built-in first one names its stage
// after its "# recorded" line: "# stage 0123456789abcdef Stage name", the
// stage's hash (stage/stage_identity.h) and its English name. A record
// without one was played on the built-in first stage.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/kit.h"

namespace sr {

inline constexpr std::string_view kRecordHeader = "# scroll-runner record 1";

// ---- How much of a record the game and the replay tool believe.
//
// A record is at most kMaxRecordBytes long: years of play at 1.4 KB a minute.
// It is read a line at a time, never held whole, so the limit bounds time,
// not memory.
inline constexpr std::size_t kMaxRecordBytes = std::size_t{64} * 1024 * 1024;

// A session writes a check line every kCheckEvery passes and cuts its runs of
// identical passes into key lines every kFlushEvery passes (a killed session
// loses at most that, a second), and it writes each check line after the key
// lines that reach its pass. So, read in order, a record the game wrote never
// has key lines more than kCheckEvery passes past its last check line so far.
// kUnvouchedPasses allows one flush more. Key lines past that are no
// session's: every replay of a record (closing a killed session's .partial,
// checking best.keys, --verify) stops there without playing them: a .partial
// is kept with "# result none", best.keys and --verify refuse the record.
// A replay thus plays at most kUnvouchedPasses passes per check line, and a
// check line that differs ends it: a 47-byte file cannot claim a billion
// passes.
inline constexpr std::uint64_t kCheckEvery = 600;
inline constexpr std::uint64_t kFlushEvery = 60;
inline constexpr std::uint64_t kUnvouchedPasses = kCheckEvery + kFlushEvery;

// The longest winning round the best run is taken from: an hour. The ghost
// keeps that round's key lines in memory, at most one per pass.
inline constexpr std::uint64_t kMaxRoundPasses = std::uint64_t{60} * 60 * 60;

struct ScriptKey {
  std::string_view name;
  kit::Key key;
};

// Bit i of a KeyMask stands for kScriptKeys[i]; key lines name the keys in
// this order.
inline constexpr std::array<ScriptKey, 8> kScriptKeys = {{
    {"left", kit::Key::Left},
    {"right", kit::Key::Right},
    {"up", kit::Key::Up},
    {"down", kit::Key::Down},
    {"space", kit::Key::Space},
    {"enter", kit::Key::Enter},
    {"backspace", kit::Key::Backspace},
    {"retry", kit::Key::Retry},
}};

using KeyMask = std::uint8_t;

// The game's keys that a mask holds down, and the mask of held keys.
kit::KeySet KeysOf(KeyMask mask);
KeyMask MaskOf(const kit::KeySet& keys);

// How a session ended, as the words after "# result ".
enum class SessionEnd { None, Clear, Over };

// ---- Writing: each function gives whole lines, line feeds included.

// The header and the "# recorded" line; recordedAt is a UTC time as
// YYYY-MM-DDTHH:MM:SSZ.
std::string HeaderLines(std::string_view recordedAt);
// "COUNT KEY..." for count passes with keys held, appended to out.
void AppendKeyLine(std::string& out, std::uint64_t count, KeyMask keys);
// "# check PASS HASH", the hash as 16 lowercase hex digits.
std::string CheckLineText(std::uint64_t pass, std::uint64_t hash);
// "clear P", "over P" or "none"; pass counts from 1 and is ignored for None.
std::string ResultWords(SessionEnd end, std::uint64_t pass);
// "# result WORDS".
std::string ResultLine(std::string_view words);
// "# assist speed PERCENT": the passes after it were played at that game
// speed, until the next such line. A session at full speed writes none until
// its speed changes; a replay plays the passes the same at any speed.
std::string AssistSpeedLine(int percent);
// "# passes N" and "# result WORDS": how a record closes.
std::string PassesAndResultLines(std::uint64_t passes, std::string_view words);
// 64-bit FNV-1a: the hash of check lines and practice routes.
std::uint64_t Fnv1a(std::string_view bytes);
// "# practice from PASS of HASH", the hash as 16 lowercase hex digits.
std::string PracticeLineText(std::uint64_t pass, std::uint64_t routeHash);

// ---- Reading one line, without its line end (LF or CR LF).

inline constexpr std::string_view kCheckLineRule =
    "a check line is \"# check PASS HASH\", passes rising";

// What a line that holds no passes says in a record.
struct FormatLine {
  enum class Kind { Other, Check, Passes, Result, Malformed };
  Kind kind = Kind::Other;
  std::uint64_t number = 0;  // Check: its pass; Passes: the count
  std::uint64_t hash = 0;    // Check
  std::string_view words;    // Result: "clear P", "over P" or "none"
  std::string_view problem;  // Malformed: what a line of its kind looks like
};

// Lines that start "# check", "# passes" or "# result" must be well formed;
// any other line is Other (comments, the header, the "# recorded" line).
FormatLine ParseFormatLine(std::string_view line);

// How a check line starts, and a result line naming GAME CLEAR.
inline constexpr std::string_view kCheckLineStart = "# check ";
inline constexpr std::string_view kClearResultStart = "# result clear ";

// The full game speed, in percent.
inline constexpr int kFullSpeed = 100;

// The speed an "# assist speed" line names; nullopt for any other line. Such
// a line that names no whole percent from 1 to 100 gives 0: a speed this game
// cannot tell, below full speed all the same.
std::optional<int> ParseAssistSpeed(std::string_view line);

// Any line that starts so marks a practice session's record.
inline constexpr std::string_view kPracticeLineStart = "# practice from ";

// Where a practice session's player took over, and on which route.
struct PracticeFrom {
  std::uint64_t pass = 0;
  std::uint64_t routeHash = 0;
};

// A well-formed "# practice from PASS of HASH" line (PASS from 1), without
// its line end; nullopt for any other line.
std::optional<PracticeFrom> ParsePracticeLine(std::string_view line);

// Which stage a record was played on.
inline constexpr std::string_view kStageLineStart = "# stage ";

struct RecordStage {
  std::string hash;  // 16 lowercase hex digits
  std::string name;  // as the stage calls itself in English
};

// "# stage HASH NAME"; the name is shown, the hash finds the stage.
std::string StageLineText(std::string_view hash, std::string_view name);
// A well-formed stage line, without its line end; nullopt for any other.
std::optional<RecordStage> ParseStageLine(std::string_view line);

// "clear P", "over P" (P from 1) or "none", into end and pass.
bool ParseResultWords(std::string_view words, SessionEnd& end, std::uint64_t& pass);

}  // namespace sr
