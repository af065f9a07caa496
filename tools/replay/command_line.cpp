/*
 * Reads the replay tool's arguments into options, or into one line saying what is wrong with them.
 * ParseCommandLine looks for a help request first, then walks the arguments once from left to
 * right and stops at the first mistake; ParseShot takes apart the one value that has an inner
 * form. Rules that join several arguments are checked after the walk, so they hold whatever order
 * the options come in. When error is set, the options hold only what was read before it.
 */
#include "tools/replay/command_line.h"

#include <charconv>

#include "base/printable_text.h"

namespace replay {

// The extern declaration in the header gives this const array external linkage; without it the
// array would be local to this file. The option names and the words ja, en, on and off are spelled
// again in ParseCommandLine, so both places must change together.
const char kUsage[] =
    "usage: scroll-runner-replay SCRIPT [--trace PATH] [--calls PATH] [--sounds PATH]\n"
    "                            [--music PATH] [--shot N:PATH]... [--assets DIR]\n"
    "                            [--language ja|en] [--motion on|off] [--stage FILE]\n"
    "       scroll-runner-replay RECORD --verify [--stage FILE]\n"
    "\n"
    "Plays Scroll Runner without a window and as fast as the machine goes, one pass\n"
    "per script pass, holding the keys the script names.\n"
    "\n"
    "  --trace PATH    write one line of game state per pass\n"
    "  --calls PATH    write the drawing calls of every pass\n"
    "  --sounds PATH   write one line per sound effect the game asks for: PASS NAME\n"
    "                  (nothing is played)\n"
    "  --music PATH    write one line per music call the game makes: PASS play NAME,\n"
    "                  PASS stop, PASS pause or PASS resume (nothing is played)\n"
    "  --shot N:PATH   save the picture drawn in pass N as a 640x480 PNG (repeatable)\n"
    "  --assets DIR    load the images from DIR (default: the working directory,\n"
    "                  then the assets folder beside this program)\n"
    "  --language L    draw the texts in Japanese (ja, the default) or English (en)\n"
    "  --motion M      draw with motion on (on) or off (off, the default): the hero's\n"
    "                  run cycle, poses and facing, a beat on each loss, fades between\n"
    "                  screens. A loss's beat holds the game for 30 passes, as the\n"
    "                  window holds it: they are passes of the script, so that --shot\n"
    "                  shows them, and the game reads none of their keys\n"
    "  --stage FILE    play the stage in FILE, a stage file (docs/stages.md), instead\n"
    "                  of the shipped stage; with --verify, one more stage a record\n"
    "                  may name\n"
    "  --verify        play RECORD, a record the game wrote of a session, and compare\n"
    "                  each of its check lines with this build's run: exit 0 and\n"
    "                  \"RECORD: N passes, K checks, result ...\" when all match,\n"
    "                  3 and the first check that differs when one does not, or\n"
    "                  what the record lacks (a check line, # passes, # result).\n"
    "                  The record is played on the stage its \"# stage\" line names,\n"
    "                  found among the stages the game knows: its own, the player's\n"
    "                  (~/.local/share/scroll-runner/stages/) and the --stage FILE\n"
    "  --help          show this text\n"
    "A PATH of - means standard output. A file is written beside PATH and takes\n"
    "its place only when the whole run succeeded; standard output, devices and\n"
    "pipes are written as the run goes. No output may be the script or the file\n"
    "of another output; outputs to one stream (- and /dev/stdout) share it in order.\n"
    "\n"
    "SCRIPT is UTF-8 text; each line is COUNT KEY...: COUNT passes (1 to 1000000000)\n"
    "in which exactly the named keys are held. Keys: left right up down space enter\n"
    "backspace retry, each at most once per line. # starts a comment; blank lines are\n"
    "ignored; a line holds at most 4096 bytes; a byte-order mark at the start is\n"
    "skipped. The run stops after the last line, or when the game leaves its loop.\n"
    "\n"
    "  60             # idle on the menu for a second\n"
    "  1 enter        # start a round\n"
    "  100 right      # walk right\n"
    "  1 right space  # and jump\n"
    "\n"
    "Exit status: 0 when the script ran, 2 for a bad command line, script or record,\n"
    "3 when a record's check differs or the record is incomplete, 4 when it names\n"
    "a stage that is not here,\n"
    "1 for any other failure, 130 or 143 when Ctrl-C or SIGTERM stopped the run.\n";

namespace {

// Returns the error text, or nullopt on success, and writes to shot only on success. The first
// colon splits the value, so the path may hold more of them: "12:a:b.png" has its colon at index 2
// and gives pass 12 and path "a:b.png".
std::optional<std::string> ParseShot(const std::string& value, ShotRequest& shot) {
  const std::size_t colon = value.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == value.size()) {
    return "--shot wants N:PATH, got \"" + base::Excerpt(value) + "\"";
  }
  const char* first = value.data();
  const char* last = first + colon;
  std::uint64_t pass = 0;
  // A sign or a space before the digits is not accepted, and a number too big for 64 bits sets ec
  // instead of wrapping round. "12x:a.png" reads as 12 with ec clear, but ptr then stops one short
  // of last.
  const auto result = std::from_chars(first, last, pass);
  // from_chars stops at the first non-digit: the whole number must be read.
  if (result.ec != std::errc() || result.ptr != last || pass == 0) {
    return "--shot wants a pass number from 1 up before the colon, got \"" + base::Excerpt(value) +
           "\"";
  }
  shot.pass = pass;
  shot.path = value.substr(colon + 1);
  return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  ParsedCommandLine parsed;
  ReplayOptions& options = parsed.options;
  bool haveScript = false;
  bool onlyNames = false;  // after "--"
  // parsed is captured by reference but returned by copy, so a single return statement at the
  // point of the mistake both sets the error and hands it back.
  auto fail = [&parsed](std::string why) {
    parsed.error = std::move(why);
    return parsed;
  };

  // Asking for help beats any mistake on the same line.
  for (const std::string& arg : args) {
    // After -- a --help is a script name, so the scan ends there. Before it, --help counts even
    // where an option's value would stand, as in --trace --help.
    if (arg == "--") break;
    if (arg == "--help") {
      options.help = true;
      return parsed;
    }
  }
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Once onlyNames is set, another -- is taken as a script name.
    if (!onlyNames && arg == "--") {
      onlyNames = true;
      continue;
    }
    if (!onlyNames && arg == "--verify") {
      options.verify = true;
      continue;
    }
    // The size test lets a lone - through to become the script path; an empty argument gets
    // through too and is refused further down.
    if (!onlyNames && arg.size() > 1 && arg[0] == '-') {
      // Tested before the value is looked for, so a misspelt last option is reported as unknown
      // and not as lacking a value. The final else below relies on this list: a name added here
      // without a branch of its own would be parsed as --shot.
      const bool known = arg == "--trace" || arg == "--calls" || arg == "--sounds" ||
                         arg == "--music" || arg == "--shot" || arg == "--assets" ||
                         arg == "--language" || arg == "--motion" || arg == "--stage";
      if (!known) return fail("unknown option " + base::Excerpt(arg));
      if (i + 1 >= args.size() || args[i + 1].empty()) return fail(arg + " needs a value");
      // Stepping i past the value keeps the loop from reading it as an argument. The value may
      // begin with a dash: --trace --calls names a trace file called --calls.
      const std::string& value = args[++i];
      if (arg == "--trace" || arg == "--calls" || arg == "--sounds" || arg == "--music") {
        // A reference to the chosen field lets the repeat test and the store below serve all four
        // options; --music is what remains after the other three.
        std::optional<std::string>& path = arg == "--trace"    ? options.tracePath
                                           : arg == "--calls"  ? options.callsPath
                                           : arg == "--sounds" ? options.soundsPath
                                                               : options.musicPath;
        if (path) return fail(arg + " given twice");
        path = value;
      } else if (arg == "--language") {
        if (options.language) return fail("--language given twice");
        if (value != "ja" && value != "en") return fail("--language takes ja or en");
        options.language = value == "en" ? sr::Language::English : sr::Language::Japanese;
      } else if (arg == "--motion") {
        if (options.motion) return fail("--motion given twice");
        if (value != "on" && value != "off") return fail("--motion takes on or off");
        options.motion = value == "on";
      } else if (arg == "--stage") {
        if (options.stagePath) return fail("--stage given twice");
        options.stagePath = value;
      } else if (arg == "--assets") {
        if (options.assetsDir) return fail("--assets given twice");
        options.assetsDir = value;
      } else {
        ShotRequest shot;
        if (std::optional<std::string> why = ParseShot(value, shot)) return fail(*why);
        // Repeats are not refused here: two shots of the same pass are both kept.
        options.shots.push_back(std::move(shot));
      }
      continue;
    }
    if (haveScript)
      return fail("more than one script: " + base::Excerpt(options.scriptPath) + " and " +
                  base::Excerpt(arg));
    if (arg.empty()) return fail("the script path is empty");
    options.scriptPath = arg;
    haveScript = true;
  }
  if (!haveScript) return fail("no script given");
  // Each optional is tested for presence, not for its value, so --motion off is refused here
  // although off is the default. --stage stays allowed, since a record may name that stage.
  if (options.verify &&
      (options.tracePath || options.callsPath || options.soundsPath || options.musicPath ||
       !options.shots.empty() || options.assetsDir || options.language || options.motion)) {
    return fail("--verify writes no outputs and loads no images");
  }
  return parsed;
}

}  // namespace replay
