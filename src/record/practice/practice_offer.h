// The points "Practice from" offers: on the built-in stage the shipped
// route's, then every five seconds of the best run's round, when there is a
// best run; on any other stage only the best run's.
#pragma once

#include <optional>

#include "game/practice.h"
#include "record/best_run.h"
#include "stage/stage.h"

namespace sr {

struct PracticeChoices {
  Route bestRoute;  // the best run's points run on it
  PracticeOffer offer;
};

void OfferPractice(const std::optional<BestRun>& best, PracticeChoices& practice);
void OfferPracticeOn(const Stage& stage, const std::optional<BestRun>& best,
                     PracticeChoices& practice);

}  // namespace sr
