/*
 * Decides whether the opening passes of a practice record are those its practice line promises.
 * PracticeProblem reads that line, checks the named pass against the points on offer, then walks
 * the record's keys pass by pass, up to and including that pass. The route's hash picks the
 * yardstick: the shipped route is compared key for key, while for another hash only the shape of a
 * best run's route can be tested. The first mismatch found is returned as a message.
 */
#include "record/practice/practice_check.h"

#include <memory>
#include <optional>

#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "record/record_format.h"
#include "record/record_reader.h"
#include "record/script_cursor.h"

namespace sr {
namespace {

// "\"# practice from P of HASH\"", as the record says it.
std::string Named(const PracticeFrom& from) {
  std::string line = PracticeLineText(from.pass, from.routeHash);
  line.pop_back();  // its line end
  return "\"" + line + "\"";
}

// Why the keys of a pass cannot be a best run route's pass, or "".
std::string NotABestRunPass(std::uint64_t pass, const kit::KeySet& keys) {
  kit::KeySet others = keys;
  for (const Key key : {Key::Left, Key::Right, Key::Space}) others[kit::Index(key)] = false;
  // Enter is looked up before it is cleared, because the second test must still know it was held
  // after the first has let it through.
  const bool enter = others[kit::Index(Key::Enter)];
  if (pass == kRouteRoundStart) others[kit::Index(Key::Enter)] = false;
  // The title pass is compared whole, so even Left is refused in pass 1; later passes ignore the
  // round's three keys.
  if (pass == 1 ? keys != kit::KeySet{} : others != kit::KeySet{}) {
    return "pass " + std::to_string(pass) + " holds keys no route from the title holds there";
  }
  if (pass == kRouteRoundStart && !enter) {
    return "pass " + std::to_string(kRouteRoundStart) + " does not start the round";
  }
  return "";
}

// The points the menus offer: the shipped route's places, and every five
// seconds of a best run's round.
bool IsOffered(const PracticeFrom& from, bool onShipped) {
  if (!onShipped) {
    // A step is 5 x 60 = 300 passes after the title pass, so passes 301 and 601 are offered and
    // 300 is not.
    const std::uint64_t step = kBestRunStepSeconds * 60;
    return from.pass > 1 && (from.pass - 1) % step == 0;
  }
  static const PracticeOffer shippedPoints = RoutePoints(ShippedRoute());
  for (const PracticePoint& point : shippedPoints) {
    if (point.pass == from.pass) return true;
  }
  return false;
}

}  // namespace

std::string PracticeProblem(const RecordBytes& record) {
  if (!SaysPractice(*record.FromStart())) return "";
  const std::optional<PracticeFrom> from = PracticeLineOf(*record.FromStart());
  if (!from) {
    return "a practice line is \"# practice from PASS of HASH\", before the first key line";
  }
  const std::string said = Named(*from);
  if (from->pass < kRouteRoundStart) return said + " starts before the round";
  const Route& shipped = ShippedRoute();
  const bool onShipped = from->routeHash == RouteHash(shipped);
  if (!IsOffered(*from, onShipped)) {
    return said + " names no point the game offers on " +
           (onShipped ? "the shipped route" : "a best run's route");
  }
  const std::unique_ptr<ByteSource> source = record.FromStart();
  KeyScriptReader reader(*source);
  ScriptCursor keys(reader);
  for (std::uint64_t pass = 1; pass <= from->pass; ++pass, keys.Advance()) {
    if (!keys.HasPass()) {
      // In a record of 200 passes the cursor runs out at pass 201, hence the minus one.
      return said + " is past the record's " + std::to_string(pass - 1) + " passes";
    }
    std::string problem;
    if (onShipped) {
      if (keys.keys() != RouteKeys(shipped, pass)) {
        problem = "pass " + std::to_string(pass) + " is not the shipped route's";
      }
    } else {
      problem = NotABestRunPass(pass, keys.keys());
    }
    if (!problem.empty()) {
      std::string line = said + ", but ";
      line += problem;
      return line;
    }
  }
  return "";
}

}  // namespace sr
