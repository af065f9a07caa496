/*
 * Fills the practice choices with points of the shipped route and the best run, as far as the
 * stage and the run allow.
 */
#include "record/practice/practice_offer.h"

#include "record/practice/practice_points.h"
#include "record/practice/practice_routes.h"
#include "stage/stage_shelf.h"

namespace sr {

void OfferPractice(const std::optional<BestRun>& best, PracticeChoices& practice) {
  practice.offer = RoutePoints(ShippedRoute());
  if (!best) return;
  practice.bestRoute = BestRunRoute(best->roundKeys);
  // The points added keep the address of bestRoute, so practice must stay in place while they are
  // used.
  AddBestRunPoints(practice.offer, practice.bestRoute, best->round.time);
}

void OfferPracticeOn(const Stage& stage, const std::optional<BestRun>& best,
                     PracticeChoices& practice) {
  if (IsBuiltInStage(stage)) return OfferPractice(best, practice);
  practice = {};
  if (!best) return;
  practice.bestRoute = BestRunRoute(best->roundKeys);
  AddBestRunPoints(practice.offer, practice.bestRoute, best->round.time);
}

}  // namespace sr
