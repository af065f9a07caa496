/*
 * Turns the program's arguments into options, or into one line that says why they cannot be used.
 * The work has three steps: a look for --help and --version, which ends it at once; one pass from
 * left to right that fills the options and stops at the first mistake; then the checks on options
 * that do not go together. No path is opened here, so a file that is absent goes unnoticed until
 * the caller uses it.
 */
#include "main/command_line.h"

#include "base/printable_text.h"

namespace sr {

// This text and the loop in ParseGameCommandLine describe the same options, so a change to one
// needs the same change in the other. RunGameProgram also prints it after the error for a bad
// command line.
const char kGameUsage[] =
    "usage: scroll-runner [--settings PATH] [--fullscreen | --window] [--mute]\n"
    "                     [--record PATH | --no-record] [--stage FILE]\n"
    "                     [--version] [--help]\n"
    "       scroll-runner [--watch] RECORD [--speed S] [--settings PATH]\n"
    "                     [--fullscreen | --window] [--mute]\n"
    "\n"
    "Plays Scroll Runner in a window, or shows a recorded session again.\n"
    "\n"
    "  --settings PATH  read the settings from PATH instead of the per-user file\n"
    "                   (~/.config/scroll-runner/settings.ini, or under\n"
    "                   $XDG_CONFIG_HOME)\n"
    "  --fullscreen     start full screen (F11 or Alt+Enter switches)\n"
    "  --window         start in a window\n"
    "  --mute           start with the sound off (M switches it on again)\n"
    "  --record PATH    write this session's record to PATH (by default records go\n"
    "                   to ~/.local/share/scroll-runner/records/, or under\n"
    "                   $XDG_DATA_HOME; scroll-runner-replay plays them back);\n"
    "                   a regular file there is replaced when the session ends,\n"
    "                   a link, device or folder never; later records of the\n"
    "                   session go beside it under free names (NAME-2.keys...)\n"
    "  --no-record      keep no record of this session\n"
    "  --stage FILE     play the stage in FILE, a stage file, at once (a NAME.stage\n"
    "                   named alone is played too); with --watch, the stage the\n"
    "                   record was played on. The stage select (S) offers the\n"
    "                   game's stages and the player's own, read at start from\n"
    "                   ~/.local/share/scroll-runner/stages/ (or under\n"
    "                   $XDG_DATA_HOME)\n"
    "  FILE.srstage     a shared stage: installed among the player's stages once\n"
    "                   the author's winning record in it wins on that very stage,\n"
    "                   then played at once\n"
    "  --watch RECORD   play RECORD back in the window, keys and all (the pause keys\n"
    "                   pause, Esc stops); watching writes no record. A RECORD\n"
    "                   named alone, as a file manager opens it, is watched too\n"
    "  --speed S        watch at 0.5, 1 (the default), 2 or 4 times the game's speed\n"
    "  --version        show the version\n"
    "  --help           show this text\n"
    "\n"
    "Exit status: 0 when the game ended normally, 1 when it could not start,\n"
    "2 for a bad command line, a RECORD that cannot be watched or a stage that\n"
    "cannot be played or installed.\n";

// SCROLL_RUNNER_VERSION has to be a macro for a string literal, because it is joined to its
// neighbours at compile time.
const char kGameVersion[] = "scroll-runner " SCROLL_RUNNER_VERSION "\n";

ParsedGameCommandLine ParseGameCommandLine(const std::vector<std::string>& args) {
  ParsedGameCommandLine parsed;
  GameOptions& options = parsed.options;
  // The copy returned still carries the options read before the mistake, so a caller has to look
  // at error first.
  auto fail = [&parsed](std::string why) {
    parsed.error = std::move(why);
    return parsed;
  };
  // Asking for help or the version beats any mistake on the same line.
  for (const std::string& arg : args) {
    // Values are looked at as well as options: in `--record --help` the second word asks for help
    // and is no path.
    if (arg == "--help") options.help = true;
    if (arg == "--version") options.version = true;
  }
  if (options.help || options.version) return parsed;

  // options.speed starts at Normal, so it cannot tell whether --speed was given at all; this flag
  // can.
  bool speedGiven = false;
  bool bareRecord = false;  // the record named alone, without --watch
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--settings") {
      // An empty value counts as missing, but one that begins with a dash is taken as it stands:
      // `--settings --mute` names a settings file called --mute and leaves the sound on. The other
      // options that take a path do the same.
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      if (options.settingsPath) return fail(arg + " given twice");
      options.settingsPath = args[++i];
    } else if (arg == "--fullscreen" || arg == "--window") {
      const bool wanted = arg == "--fullscreen";
      // Giving the same one twice is accepted; only the opposite wish is an error.
      if (options.fullscreen && *options.fullscreen != wanted) {
        return fail("--fullscreen and --window contradict each other");
      }
      options.fullscreen = wanted;
    } else if (arg == "--record") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      if (options.recordPath) return fail(arg + " given twice");
      options.recordPath = args[++i];
    } else if (arg == "--watch") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      if (options.watchPath) {
        // watchPath may come from a record named alone, and then --watch itself was given just
        // once, so the message differs.
        return fail(bareRecord ? "one record to watch at a time: " + base::Excerpt(args[i + 1])
                               : arg + " given twice");
      }
      options.watchPath = args[++i];
    } else if (arg == "--speed") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      if (speedGiven) return fail(arg + " given twice");
      const std::optional<WatchSpeed> speed = ParseWatchSpeed(args[++i]);
      // The ++i above has moved i on to the value, so args[i] is what followed --speed.
      if (!speed) return fail("--speed is 0.5, 1, 2 or 4, not " + base::Excerpt(args[i]));
      options.speed = *speed;
      speedGiven = true;
    } else if (arg == "--stage") {
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      if (options.stagePath) return fail(arg + " given twice");
      options.stagePath = args[++i];
    } else if (arg == "--no-record") {
      options.noRecord = true;
    } else if (arg == "--mute") {
      options.mute = true;
    } else if (arg.starts_with("-")) {
      // A lone dash ends here too. A record whose name begins with a dash needs --watch before it,
      // or ./ in front.
      return fail("unknown option " + base::Excerpt(arg));
    } else if (arg.empty()) {
      // Without this branch an empty argument would become the record to watch.
      return fail("unexpected argument " + base::Excerpt(arg));
    } else if (arg.size() > 8 && arg.ends_with(".srstage")) {
      // The ending has 8 characters, so the size test asks for something before it: `.srstage`
      // alone falls through and is taken for a record. The 6 of `.stage` below works the same way.
      if (options.stagePath || options.sharedStagePath) {
        return fail("one stage at a time: " + base::Excerpt(arg));
      }
      options.sharedStagePath = arg;
    } else if (arg.size() > 6 && arg.ends_with(".stage")) {
      if (options.stagePath || options.sharedStagePath) {
        return fail("one stage at a time: " + base::Excerpt(arg));
      }
      options.stagePath = arg;
    } else if (options.watchPath) {
      return fail("one record to watch at a time: " + base::Excerpt(arg));
    } else {
      // A file manager opens a record as `scroll-runner FILE`: a watch.
      options.watchPath = arg;
      bareRecord = true;
    }
  }
  if (options.recordPath && options.noRecord) {
    return fail("--record and --no-record contradict each other");
  }
  // Tested after the loop, so that `--speed 2 FILE` works although the record comes second.
  if (speedGiven && !options.watchPath) return fail("--speed goes with --watch");
  // This also catches a --stage that follows the shared stage, which the loop lets pass because it
  // compares --stage with stagePath alone.
  if (options.sharedStagePath && (options.watchPath || options.stagePath)) {
    return fail("a shared stage is opened alone: " + base::Excerpt(*options.sharedStagePath));
  }
  // A watch is not a session: there is nothing to record.
  if (options.watchPath && options.recordPath) return fail("--watch writes no record: no --record");
  if (options.watchPath && options.noRecord) {
    return fail("--watch writes no record: no --no-record");
  }
  return parsed;
}

}  // namespace sr
